/*
 * Runs the linked tests under a QCoreApplication, without widgets, each in a fresh context.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "support/FreshContext.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  testenv::InstallFreshContextPerTest();
  return RUN_ALL_TESTS();
}

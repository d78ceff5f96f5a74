#include <gtest/gtest.h>

#include <QApplication>

#include "support/FreshContext.h"

int main(int argc, char** argv) {
  // Expected texts are written for the C locale: the user's own (a decimal
  // comma, other digits) must not change what a test sees.
  qputenv("LC_ALL", "C.UTF-8");
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  testenv::InstallFreshContextPerTest();
  return RUN_ALL_TESTS();
}

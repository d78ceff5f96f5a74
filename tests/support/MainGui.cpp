#include <gtest/gtest.h>

#include <QApplication>

#include "support/FreshContext.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  testenv::InstallFreshContextPerTest();
  return RUN_ALL_TESTS();
}

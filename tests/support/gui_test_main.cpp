// Test entry point for tests that need a QApplication (and a display: Xvfb under the test command).
#include <gtest/gtest.h>
#include <QApplication>
#include <QSurfaceFormat>

#include "TestFolder.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  homara::test::EnterPrivateFolder();
  QSurfaceFormat format;
  format.setProfile(QSurfaceFormat::CompatibilityProfile);
  format.setVersion(2, 1);
  QSurfaceFormat::setDefaultFormat(format);
  int result = 0;
  {
    QApplication app(argc, argv);
    result = RUN_ALL_TESTS();
  }
  homara::test::LeavePrivateFolder();
  return result;
}

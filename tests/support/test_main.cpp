// Test entry point for headless tests.
#include <gtest/gtest.h>
#include <cstdlib>

#include "TestFolder.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  homara::test::EnterPrivateFolder();
  const int result = RUN_ALL_TESTS();
  homara::test::LeavePrivateFolder();
  return result;
}

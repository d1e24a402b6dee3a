// Where the program's own files go: HOMARA_HOME, the executable's folder, the XDG data folder.
#include "foundation/ProgramFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "../support/TestFolder.h"

namespace homara {
namespace {

// Checks the order in which the program and data folders are chosen, changing the environment
// variables step by step. The first expectations need HOMARA_HOME and XDG_DATA_HOME to point into
// the test's private folder already. The changes hold for the whole process, so the order of the
// steps matters.
TEST(ProgramFolder, HomaraHomeOverridesThenExecutableFolder) {
  EXPECT_EQ(ProgramFolder(), test::PrivateFolder() + "/homara");
  EXPECT_EQ(ProgramFilePath("run.ini"), test::PrivateFolder() + "/homara/run.ini");
  unsetenv("HOMARA_HOME");
  // The test program's build folder is writable.
  EXPECT_EQ(ProgramFolder(), ExecutableFolder());
  EXPECT_TRUE(std::filesystem::is_directory(ExecutableFolder()));
}

TEST(ProgramFolder, DataFolderFollowsXdgThenHome) {
  EXPECT_EQ(DataFolder(), test::PrivateFolder() + "/data/Homara");
  unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(DataFolder(), test::PrivateFolder() + "/home/.local/share/Homara");
  // The XDG rules demand an absolute path, so a relative one counts as unset and the folder under
  // home is used.
  setenv("XDG_DATA_HOME", "relative/ignored", 1);
  EXPECT_EQ(DataFolder(), test::PrivateFolder() + "/home/.local/share/Homara");
}

TEST(ProgramFolder, ResourcesAreFoundInProgramThenDataFolder) {
  EXPECT_EQ(FindResourceFolder("纹理"), "");
  std::filesystem::create_directories(DataFolder() + "/纹理");
  EXPECT_EQ(FindResourceFolder("纹理"), DataFolder() + "/纹理");
  // Both folders now exist, so this shows that the program folder wins over the data folder.
  std::filesystem::create_directories(ProgramFolder() + "/纹理");
  EXPECT_EQ(FindResourceFolder("纹理"), ProgramFolder() + "/纹理");
}

}  // namespace
}  // namespace homara

// The run log: title on first write, one entry per event, the diagnostic code, and best effort.
#include "foundation/RunLog.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>

#include "FakeUI.h"
#include "foundation/Gbk.h"
#include "foundation/ProgramFolder.h"
#include "foundation/UIBridge.h"

namespace homara {
namespace {

// The main window's part: the diagnostic stamp, or a failing window.
struct TStampBridge : TFakeUI {
  TStampBridge() {
    Answer(kRunLogStampRequest, [this](void* data) {
      if (throwOnRequest) throw std::runtime_error("bridge failed");
      *static_cast<TRunLogStamp*>(data) = stamp;
      return true;
    });
  }
  TRunLogStamp stamp;
  bool throwOnRequest = false;
};

class RunLogTest : public ::testing::Test {
 protected:
  TStampBridge bridge;
};

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(RunLogCode, IsModeCommandFatalAndSubCodeBytes) {
  EXPECT_EQ(DiagnosticCode({5, 9, 5}, 0), 329989);
  EXPECT_EQ(DiagnosticCode({0, 0, 0}, 6), 6 * 16777216);
  EXPECT_EQ(DiagnosticCode({1, 0, 0}, 0x80), std::int32_t(0x80000001u));
}

TEST(RunLogCode, EntryLineFormat) {
  std::tm when{};
  when.tm_year = 124;
  when.tm_mon = 2;
  when.tm_mday = 7;
  when.tm_hour = 9;
  when.tm_min = 5;
  when.tm_sec = 3;
  EXPECT_EQ(RunLogEntry(when, 329989), "2024-03-07 09:05:03  " + Gbk("诊断码") + " : 329989\r\n");
  EXPECT_EQ(RunLogTitle(), Gbk("Orvane运行时诊断记录") + "\r\n");
}

TEST_F(RunLogTest, FirstEntryCreatesTitleLaterOnesAppend) {
  bridge.stamp = {5, 9, 5};
  ASSERT_TRUE(WriteRunLog(0));
  bridge.stamp = {1, 2, 3};
  ASSERT_TRUE(WriteRunLog(4));
  const std::string text = ReadAll(ProgramFilePath("Run.Log"));
  const std::string code = Gbk("诊断码");
  const std::regex expected(Gbk("Orvane运行时诊断记录") +
                            "\r\n"
                            "\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d  " +
                            code +
                            " : 329989\r\n"
                            "\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d  " +
                            code + " : 67305985\r\n");
  EXPECT_TRUE(std::regex_match(text, expected)) << text;
}

TEST(RunLogNoBridge, WritesNothing) {
  InstallUIBridge(nullptr);
  EXPECT_FALSE(WriteRunLog(0));
  EXPECT_FALSE(std::ifstream(ProgramFilePath("Run.Log")).good());
}

// A log that cannot be written where the program folder says must not stop the fatal path: the
// entry goes to the data folder instead, and nothing is thrown.
TEST_F(RunLogTest, UnwritableProgramFolderFallsBackToDataFolder) {
  std::ofstream("blocker") << "a file, not a folder";
  setenv("HOMARA_HOME", "blocker/sub", 1);
  bridge.stamp = {5, 9, 5};
  EXPECT_NO_THROW(EXPECT_TRUE(WriteRunLog(0)));
  EXPECT_NE(ReadAll(DataFolder() + "/Run.Log").find(" : 329989\r\n"), std::string::npos);
}

TEST_F(RunLogTest, NothingEscapesWhenEverythingFails) {
  std::ofstream("blocker") << "x";
  setenv("HOMARA_HOME", "blocker/sub", 1);
  setenv("XDG_DATA_HOME", "/proc/homara-none", 1);
  EXPECT_NO_THROW(EXPECT_FALSE(WriteRunLog(0)));
  bridge.throwOnRequest = true;
  EXPECT_NO_THROW(EXPECT_FALSE(WriteRunLog(0)));
}

}  // namespace
}  // namespace homara

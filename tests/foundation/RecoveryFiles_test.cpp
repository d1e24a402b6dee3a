// The recovery folder: names of their own for programs running at once, copies of a program that
// was killed found and offered, the clean-close stamp, and the leftovers of dead programs.
#include "foundation/RecoveryFiles.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace homara {
namespace {
namespace fs = std::filesystem;

const std::string kFolder = "恢复";

void Put(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::string Text(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> Paths(const std::vector<TLeftCopy>& copies) {
  std::vector<std::string> paths;
  for (const TLeftCopy& copy : copies) paths.push_back(copy.Path());
  return paths;
}

// Sets the file's time to ms before now.
void Age(const fs::path& path, std::chrono::milliseconds ago) {
  fs::last_write_time(path, fs::file_time_type::clock::now() - ago);
}

TEST(RecoveryFiles, TwoProgramsKeepTheirOwnCopiesAndOnlyALeftCopyIsOffered) {
  auto first = std::make_unique<TRecoverySession>(kFolder);
  TRecoverySession second(kFolder);
  ASSERT_TRUE(first->Claim());
  ASSERT_TRUE(second.Claim());
  EXPECT_NE(first->CopyPath(), second.CopyPath());
  Put(first->CopyPath(), "first's work");
  Put(second.CopyPath(), "second's work");
  // Both still run: neither copy is anyone else's to offer.
  EXPECT_TRUE(TakeLeftCopies(kFolder).empty());

  const std::string left = first->CopyPath();
  first.reset();  // ends without a clean close
  std::vector<TLeftCopy> copies = TakeLeftCopies(kFolder);
  EXPECT_EQ(Paths(copies), std::vector<std::string>{left});
  // While one program holds it, a third does not see it.
  EXPECT_TRUE(TakeLeftCopies(kFolder).empty());
  copies.clear();  // kept for later: offered again
  EXPECT_EQ(Paths(TakeLeftCopies(kFolder)), std::vector<std::string>{left});
  EXPECT_EQ(Text(second.CopyPath()), "second's work");
}

// A program killed outright runs no clean-up at all; its copy must still be found.
TEST(RecoveryFiles, TheCopyOfAKilledProgramIsOfferedAndNotBefore) {
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    TRecoverySession session(kFolder);
    const bool ok = session.Claim();
    if (ok) Put(session.CopyPath(), "unsaved work");
    const char answer = ok ? '1' : '0';
    (void)!write(ready[1], &answer, 1);
    for (;;) pause();
  }
  char answer = 0;
  ASSERT_EQ(read(ready[0], &answer, 1), 1);
  ASSERT_EQ(answer, '1');
  EXPECT_TRUE(TakeLeftCopies(kFolder).empty());
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  const std::vector<TLeftCopy> copies = TakeLeftCopies(kFolder);
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(Text(copies[0].Path()), "unsaved work");
  close(ready[0]);
  close(ready[1]);
}

TEST(RecoveryFiles, ACleanCloseRemovesTheCopyAndItsLockAndHidesOnlyItsOwnStaleCopy) {
  struct TCase {
    const char* name;
    bool own;                       // the closing program's copy (its removal failed)
    std::chrono::milliseconds age;  // written this long before the close
    bool offered;
  };
  using std::chrono::milliseconds;
  const TCase cases[] = {
      {"own copy left by a failed removal", true, milliseconds(60000), false},
      {"another program's copy, kept for later", false, milliseconds(60000), true},
      {"another program's copy written just before", false, milliseconds(5), true},
  };
  for (const TCase& c : cases) {
    fs::remove_all(kFolder);
    fs::create_directory(kFolder);
    const fs::path copy = fs::path(kFolder) / "20240101-120000-7.lit";
    Put(copy, "work");
    Age(copy, c.age);
    const std::optional<std::int64_t> written = FileWrittenMs(copy.string());
    ASSERT_TRUE(written);
    WriteCleanCloseStamp(kFolder, c.own ? copy.string() : (fs::path(kFolder) / "mine.lit").string(),
                         *written + c.age.count());
    EXPECT_EQ(TakeLeftCopies(kFolder).size(), c.offered ? 1u : 0u) << c.name;
    EXPECT_TRUE(fs::exists(copy)) << c.name;
  }

  fs::remove_all(kFolder);
  TRecoverySession session(kFolder);
  ASSERT_TRUE(session.Claim());
  Put(session.CopyPath(), "work");
  session.CloseCleanly();
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(kFolder)) names.push_back(entry.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"正常关闭"});
  EXPECT_TRUE(ReadCleanCloseStamp(kFolder).has_value());
}

// The stamp is outside data: anything but one number counts as no clean close, so every left copy
// is offered rather than hidden.
TEST(RecoveryFiles, AStampThatIsNotOneNumberHidesNothing) {
  struct TCase {
    const char* text;
    std::optional<std::int64_t> stamp;
  };
  const TCase cases[] = {
      {"1700000000000\n", 1700000000000},
      {"1700000000000", 1700000000000},
      {"", std::nullopt},
      {"soon\n", std::nullopt},
      {"17000x\n", std::nullopt},
      {"99999999999999999999999999\n", std::nullopt},
      {"123456789012345678901234567890123456789\n", std::nullopt},
  };
  fs::create_directory(kFolder);
  for (const TCase& c : cases) {
    Put(fs::path(kFolder) / "正常关闭", c.text);
    EXPECT_EQ(ReadCleanCloseStamp(kFolder), c.stamp) << c.text;
  }
  EXPECT_TRUE(NewerThanCleanClose(5, std::nullopt));
  EXPECT_TRUE(NewerThanCleanClose(5, 4));
  EXPECT_FALSE(NewerThanCleanClose(5, 5));
}

TEST(RecoveryFiles, ALeftCopyIsDiscardedOrTakenOverWithItsLockAndLeftoversGone) {
  fs::create_directory(kFolder);
  const fs::path folder(kFolder);
  Put(folder / "a.lit", "a");
  Put(folder / "a.lock", "");
  Put(folder / ".a.lit.99-0.tmp", "half a copy");
  Put(folder / "b.lit", "b");
  Put(folder / "c.lock", "");  // a program that wrote no copy
  Put(folder / ".c.lit.98-3.tmp", "");
  Age(folder / "a.lit", std::chrono::milliseconds(10000));
  std::vector<TLeftCopy> copies = TakeLeftCopies(kFolder);
  ASSERT_EQ(Paths(copies),
            (std::vector<std::string>{(folder / "b.lit").string(), (folder / "a.lit").string()}));
  EXPECT_FALSE(fs::exists(folder / ".a.lit.99-0.tmp"));
  EXPECT_FALSE(fs::exists(folder / "c.lock"));
  EXPECT_FALSE(fs::exists(folder / ".c.lit.98-3.tmp"));

  TRecoverySession session(kFolder);
  ASSERT_TRUE(session.Claim());
  ASSERT_TRUE(copies[0].MoveTo(session.CopyPath()));
  EXPECT_EQ(Text(session.CopyPath()), "b");
  EXPECT_FALSE(fs::exists(folder / "b.lit"));
  EXPECT_FALSE(fs::exists(folder / "b.lock"));
  ASSERT_TRUE(copies[1].Discard());
  EXPECT_FALSE(fs::exists(folder / "a.lit"));
  EXPECT_FALSE(fs::exists(folder / "a.lock"));
  copies.clear();
  // What is left belongs to the running session.
  EXPECT_TRUE(TakeLeftCopies(kFolder).empty());
  EXPECT_TRUE(fs::exists(session.CopyPath()));
}

}  // namespace
}  // namespace homara

// Replacing files whole: the previous file kept as "<name>.bak", the background writer, and no
// temporary file left behind whatever happens.
#include "foundation/AtomicFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "foundation/BackgroundFileWriter.h"

namespace homara {
namespace {
namespace fs = std::filesystem;

// Runs the file replacement against real folders and reads the results back from disk. Put writes
// a temporary file beside the target, ReplaceWithTemporary moves it into place, and Entries lists
// the whole folder so that any leftover shows up. Each test works in its own relative folder,
// because those listings must match exactly. The background writer's results are looked at after
// Flush or after its destruction, since its jobs may not have run before that.
std::string Text(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The stream is a temporary, so the file is flushed and closed when the statement ends, before a
// caller renames or reads it.
void Put(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

// The names in the folder, sorted.
std::vector<std::string> Entries(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A save over an existing file must keep what was there as "<name>.bak", one generation deep.
TEST(AtomicFile, ReplacingKeepsThePreviousFileAsItsBackup) {
  fs::create_directory("b");
  struct TStep {
    const char* written;
    const char* expectedBackup;  // nullptr: no backup yet
  };
  // After the third step the file holds "third" and the backup "second"; "first" is gone.
  const TStep steps[] = {{"first", nullptr}, {"second", "first"}, {"third", "second"}};
  for (const TStep& step : steps) {
    const std::string temporary = TemporaryPathBeside("b/house.lit");
    Put(temporary, step.written);
    ASSERT_TRUE(ReplaceWithTemporary(temporary, "b/house.lit", TBackup::Keep));
    EXPECT_EQ(Text("b/house.lit"), step.written);
    if (step.expectedBackup == nullptr) {
      EXPECT_FALSE(fs::exists("b/house.lit.bak"));
    } else {
      EXPECT_EQ(Text("b/house.lit.bak"), step.expectedBackup);
    }
  }
  EXPECT_EQ(Entries("b"), (std::vector<std::string>{"house.lit", "house.lit.bak"}));
}

TEST(AtomicFile, AReplacementThatFailsLeavesTargetBackupAndFolderAsTheyWere) {
  fs::create_directories("f/house.lit");  // a folder is never replaced by a file
  // An older backup is put in place to show that a failed replacement neither overwrites nor
  // removes it.
  Put("f/house.lit.bak", "older");
  const std::string temporary = TemporaryPathBeside("f/house.lit");
  Put(temporary, "new");
  EXPECT_FALSE(ReplaceWithTemporary(temporary, "f/house.lit", TBackup::Keep));
  EXPECT_TRUE(fs::is_directory("f/house.lit"));
  EXPECT_EQ(Text("f/house.lit.bak"), "older");
  // The temporary file is gone too: the failing call removes it, so callers have nothing to tidy
  // up.
  EXPECT_EQ(Entries("f"), (std::vector<std::string>{"house.lit", "house.lit.bak"}));

  EXPECT_FALSE(WriteFileReplacing("no such folder/copy.lit", "bytes"));
  EXPECT_FALSE(WriteFileReplacing("f/house.lit", "bytes"));
  EXPECT_EQ(Entries("f"), (std::vector<std::string>{"house.lit", "house.lit.bak"}));
}

TEST(BackgroundFileWriter, JobsReachTheDiskInOrderAndTheNewestBytesWin) {
  fs::create_directory("w");
  {
    TBackgroundFileWriter writer;
    writer.Write("w/a.lit", Bytes("one"));
    // Both writes may still be waiting at this point; whichever way they are carried out, "two"
    // must be what remains.
    writer.Write("w/a.lit", Bytes("two"));
    writer.Write("w/b.lit", Bytes("bee"));
    writer.Flush();
    EXPECT_EQ(Text("w/a.lit"), "two");
    EXPECT_EQ(Text("w/b.lit"), "bee");
    EXPECT_FALSE(writer.LastFailed());

    writer.Write("w/a.lit", Bytes("three"));
    // The removal has to run after the write given just before it, otherwise "three" would bring
    // the file back.
    writer.Remove("w/a.lit");
    writer.Flush();
    EXPECT_FALSE(fs::exists("w/a.lit"));

    // The folder w/missing does not exist, so this job fails; the next one must still be carried
    // out.
    writer.Write("w/missing/c.lit", Bytes("sea"));
    writer.Flush();
    EXPECT_TRUE(writer.LastFailed());
    // Going away finishes what was given.
    writer.Write("w/b.lit", Bytes("last"));
  }
  EXPECT_EQ(Text("w/b.lit"), "last");
  EXPECT_EQ(Entries("w"), std::vector<std::string>{"b.lit"});
}

}  // namespace
}  // namespace homara

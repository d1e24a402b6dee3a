// File helpers: image checks, folder search for dialogs, stored Windows paths.
#include "foundation/FileUtils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "../support/TestFolder.h"

namespace homara {
namespace {

// Creates small files in the working directory and compares the helpers' answers with tables of
// expected results. WriteBytes and TgaHeader make the files, which must exist before a table is
// run. Lookups go to the disk, while stored Windows paths are taken apart purely as text.
void WriteBytes(const std::string& name, std::vector<unsigned char> bytes) {
  std::ofstream(name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// A TGA header has 18 bytes: byte 1 is the colour map type, byte 2 the image type (2 is
// uncompressed true colour) and byte 16 the bits per pixel. Width and height stay zero, and no
// pixels follow.
std::vector<unsigned char> TgaHeader(unsigned char colourMapType, unsigned char depth) {
  std::vector<unsigned char> header(18, 0);
  header[1] = colourMapType;
  header[2] = 2;
  header[16] = depth;
  return header;
}

TEST(FileUtils, IsValidImageTable) {
  WriteBytes("good.bmp", {'B', 'M', 0, 0});
  WriteBytes("bad.bmp", {'M', 'B', 0, 0});
  WriteBytes("UPPER.BMP", {'B', 'M'});
  WriteBytes("good.tga", TgaHeader(0, 24));
  WriteBytes("alpha.tga", TgaHeader(0, 32));
  WriteBytes("mapped.tga", TgaHeader(1, 24));
  WriteBytes("sixteen.tga", TgaHeader(0, 16));
  WriteBytes("short.tga", {0, 0, 2});
  WriteBytes("photo.jpg", {0xFF, 0xD8});
  WriteBytes("empty.png", {});
  WriteBytes("notes.txt", {'B', 'M'});
  std::filesystem::create_directory("folder.png");
  // Extension and content both count: notes.txt starts with BM yet is refused, and a folder named
  // like an image is no image. Two bytes are enough for the JPEG.
  const struct {
    const char* name;
    bool expected;
  } cases[] = {{"good.bmp", true},     {"bad.bmp", false},   {"UPPER.BMP", true},
               {"good.tga", true},     {"alpha.tga", true},  {"mapped.tga", false},
               {"sixteen.tga", false}, {"short.tga", false}, {"photo.jpg", true},
               {"empty.png", false},   {"notes.txt", false}, {"missing.bmp", false},
               {"folder.png", false},  {"", false}};
  for (const auto& c : cases) EXPECT_EQ(IsValidImage(c.name), c.expected) << c.name;
}

TEST(FileUtils, NearestExistingFolderTable) {
  const std::string base = test::PrivateFolder() + "/work";
  std::filesystem::create_directories(base + "/a/b");
  // The search climbs until a folder exists, so /a/missing/deeper gives /a. Backslashes separate
  // names too, and a path on which nothing exists gives an empty string.
  const struct {
    std::string path, expected;
  } cases[] = {
      {base + "/a/b/file.lit", base + "/a/b"},
      {base + "/a/missing/deeper/file.lit", base + "/a"},
      {base + "/a\\b\\file.lit", base + "/a/b"},
      {"/no-such-folder-xyz/file", "/"},
      {"C:\\Users\\x\\file.lit", ""},
      {"relative-missing/file", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(NearestExistingFolder(c.path), c.expected) << c.path;
}

TEST(FileUtils, StoredPathsAndCaseInsensitiveLookup) {
  EXPECT_EQ(StoredFileName("D:\\Homara\\纹理\\Wood.JPG"), "Wood.JPG");
  EXPECT_EQ(StoredFileName("/home/u/a.lit"), "a.lit");
  // A drive colon ends the folder part just as a slash does.
  EXPECT_EQ(StoredFileName("C:a.lit"), "a.lit");
  EXPECT_EQ(LowerExtension("X\\Wood.JPG"), ".jpg");
  WriteBytes("Wood.JPG", {1});
  EXPECT_EQ(FindFileIgnoringCase(".", "Wood.JPG"), "./Wood.JPG");
  // The answer has the spelling found on disk, so it can be opened where case matters.
  EXPECT_EQ(FindFileIgnoringCase(".", "wood.jpg"), "./Wood.JPG");
  EXPECT_EQ(FindFileIgnoringCase(".", "stone.jpg"), "");
  EXPECT_EQ(FindFileIgnoringCase("missing-folder", "wood.jpg"), "");
  EXPECT_TRUE(FileReadable("Wood.JPG"));
  EXPECT_FALSE(FileReadable("stone.jpg"));
  EXPECT_EQ(FileVersionText(), "1.0.0.0");
  EXPECT_EQ(ShortPath("/a b/c"), "/a b/c");
}

}  // namespace
}  // namespace homara

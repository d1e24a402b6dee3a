// The INI file layer: what is read from hostile lines, the bytes written, names compared as
// Windows does without mixing up two-byte characters, and saving that never leaves half a file.
#include "foundation/IniFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "TestFolder.h"
#include "foundation/Gbk.h"

namespace homara {
namespace {

namespace fs = std::filesystem;

// "[section]" then "key=value" per entry, "|" between sections: a compact picture of the contents.
std::string Dump(const TIniFile& file) {
  // Sections and entries appear in stored order and with stored spelling, so comparing two dumps
  // checks both as well as the values.
  std::string out;
  for (const TIniSection& section : file.Sections()) {
    if (!out.empty()) out += "|";
    out += "[" + section.Name + "]";
    for (const TIniEntry& entry : section.Entries) out += entry.Key + "=" + entry.Value + ";";
  }
  return out;
}

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Binary mode keeps line breaks exactly as given, and the file is closed when the statement ends.
void WriteAll(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

TEST(IniFileTest, ParsesGoodLinesAndSkipsBadOnes) {
  struct Case {
    const char* name;
    std::string bytes;
    std::string dump;
  };
  // A bad line is dropped alone and the lines around it still count. In the repeated section, [A]
  // joins [a]: x=9 loses to the earlier x=1, and y=2 is added. The value ""z"" loses one pair of
  // quotes and keeps the other. The NUL case passes its length, 14, because a string built from
  // the bare literal would end at the NUL.
  const Case cases[] = {
      {"plain", "[a]\r\nx=1\r\ny=2\r\n", "[a]x=1;y=2;"},
      {"LF only, no final break", "[a]\nx=1\ny=2", "[a]x=1;y=2;"},
      {"blanks around names and values", "  [ a ]  \r\n  x  =  1 2  \r\n", "[a]x=1 2;"},
      {"quotes dropped once", "[a]\nx=\"q\"\ny=\"\"z\"\"\n", "[a]x=q;y=\"z\";"},
      {"empty value kept", "[a]\nx=\n", "[a]x=;"},
      {"value with =", "[a]\nx=1=2\n", "[a]x=1=2;"},
      {"comments and blanks", "; c\n# c\n\n[a]\n;x=1\ny=2\n", "[a]y=2;"},
      {"key before any section", "x=1\n[a]\ny=2\n", "[a]y=2;"},
      {"line without =", "[a]\nnothing here\ny=2\n", "[a]y=2;"},
      {"unclosed section keeps the previous", "[a]\n[b\ny=2\n", "[a]y=2;"},
      {"empty key", "[a]\n=5\ny=2\n", "[a]y=2;"},
      {"NUL inside a line", std::string("[a]\nx=1\0z\ny=2\n", 14), "[a]y=2;"},
      {"first of a repeated key, any case", "[a]\nKey=1\nkey=2\n", "[a]Key=1;"},
      {"repeated section joins the first", "[a]\nx=1\n[B]\nz=3\n[A]\nx=9\ny=2\n", "[a]x=1;y=2;|[B]z=3;"},
      {"text after ] ignored", "[a] tail\nx=1\n", "[a]x=1;"},
      {"UTF-8 with byte-order mark", "\xEF\xBB\xBF[颜色]\n窗口背景=0/0/0\n", Gbk("[颜色]窗口背景=0/0/0;")},
      {"GBK ] as second byte is no bracket", Gbk("[乚]\nx=1\n"), Gbk("[乚]x=1;")},
      {"empty file", "", ""},
      {"only breaks", "\r\n\r\n\n", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Dump(TIniFile::Parse(c.bytes)), c.dump) << c.name;
}

TEST(IniFileTest, WritesTheLayoutWrittenOutByHand) {
  // Sections keep the order in which they were first written: the later Flag goes into the
  // existing first section rather than a new one at the end.
  TIniFile file;
  file.WriteInteger(Gbk("通用"), Gbk("运行记录"), 2);
  file.WriteString(Gbk("颜色"), Gbk("窗口背景"), "0/0/0");
  file.WriteBool(Gbk("通用"), "Flag", true);
  file.WriteString(Gbk("通用"), Gbk("运行记录"), "3");  // in place, not appended
  // [通用] 运行记录=3 Flag=1, a blank line, [颜色] 窗口背景=0/0/0; GBK, CR LF.
  const std::string expected =
      "[\xCD\xA8\xD3\xC3]\r\n"
      "\xD4\xCB\xD0\xD0\xBC\xC7\xC2\xBC=3\r\n"
      "Flag=1\r\n"
      "\r\n"
      "[\xD1\xD5\xC9\xAB]\r\n"
      "\xB4\xB0\xBF\xDA\xB1\xB3\xBE\xB0=0/0/0\r\n";
  // The expected bytes are spelled out as escapes, so a mistake in the Gbk conversion cannot
  // cancel itself out.
  EXPECT_EQ(file.Serialize(), expected);
  EXPECT_EQ(Dump(TIniFile::Parse(expected)), Dump(file));
}

TEST(IniFileTest, NamesIgnoreAsciiCaseButNotSecondBytes) {
  TIniFile file = TIniFile::Parse("[Section]\nLeft=10\n" + Gbk("[丄]\nx=1\n"));
  EXPECT_EQ(file.ReadInteger("SECTION", "left", -1), 10);
  // 丄 is 81 41 and 乤 is 81 61: the second byte looks like A and a, yet they are other characters.
  EXPECT_TRUE(file.Find(Gbk("丄"), "x").has_value());
  // Folding case byte by byte would make 41 and 61 equal, and this lookup would wrongly find the
  // other character's section.
  EXPECT_FALSE(file.Find(Gbk("乤"), "x").has_value());
  EXPECT_FALSE(SameIniName(Gbk("丄"), Gbk("乤")));
  EXPECT_TRUE(SameIniName("Top", "tOP"));
}

TEST(IniFileTest, IntegersAndBooleans) {
  struct Case {
    const char* value;
    int expected;
  };
  // The whole value must be one decimal number with at most one sign, apart from blanks around it.
  // Anything else gives the default, here -1; 2147483647 still fits an int, while 99999999999
  // gives the default instead of wrapping round.
  const Case cases[] = {{"12", 12},
                        {"-3", -3},
                        {"+7", 7},
                        {"0", 0},
                        {"1a", -1},
                        {"", -1},
                        {"-", -1},
                        {"+-2", -1},
                        {"1.5", -1},
                        {"99999999999", -1},
                        {"0x10", -1},
                        {" 42 ", 42},
                        {"2147483647", 2147483647}};
  for (const Case& c : cases) {
    const TIniFile file = TIniFile::Parse(std::string("[s]\nk=") + c.value + "\n");
    EXPECT_EQ(file.ReadInteger("s", "k", -1), c.expected) << c.value;
  }
  // A number other than 0 is true, so 5 counts as true; "yes" is no number and leaves the default.
  // For the first three keys the default is the opposite of the expected answer, so falling back
  // to it would fail the test.
  const TIniFile file = TIniFile::Parse("[s]\non=1\noff=0\nodd=5\nbad=yes\n");
  EXPECT_TRUE(file.ReadBool("s", "on", false));
  EXPECT_FALSE(file.ReadBool("s", "off", true));
  EXPECT_TRUE(file.ReadBool("s", "odd", false));
  EXPECT_TRUE(file.ReadBool("s", "bad", true));
  EXPECT_TRUE(file.ReadBool("s", "missing", true));
  EXPECT_EQ(file.ReadString("t", "k", "dflt"), "dflt");
}

TEST(IniFileTest, WritesOnlyWhatReadsBackAndDeletesKeys) {
  TIniFile file;
  // These four names could not be read back: "a=b" would split at its first =, "[x" would look
  // like a section, an empty key is skipped by the parser, and "s]" would close its bracket early.
  // They are ignored, and no empty section is left behind.
  file.WriteString("s", "a=b", "1");
  file.WriteString("s", "[x", "1");
  file.WriteString("s", "", "1");
  file.WriteString("s]", "k", "1");
  // A line break inside a value would start a new line in the file. CR and LF each become a blank,
  // hence the two blanks in the dump.
  file.WriteString("s", "line", "one\r\ntwo");
  EXPECT_EQ(Dump(file), "[s]line=one  two;");
  // Key and section are matched without regard to case, so this overwrites the value, and the
  // deletion below finds the same entry under a third spelling.
  file.WriteString("S", "LINE", "3");
  file.WriteString("s", "other", "4");
  file.DeleteKey("s", "Line");
  file.DeleteKey("missing", "x");
  EXPECT_EQ(Dump(file), "[s]other=4;");
  EXPECT_EQ(Dump(TIniFile::Parse(file.Serialize())), Dump(file));
}

TEST(IniFileTest, LoadRefusesMissingAndOversizedFiles) {
  const std::string folder = test::PrivateFolder();
  // The object starts with contents, so the checks show that a failed load empties it instead of
  // keeping the old values.
  TIniFile file = TIniFile::Parse("[old]\nx=1\n");
  EXPECT_FALSE(file.Load(folder + "/missing.ini"));
  EXPECT_TRUE(file.Sections().empty());

  const std::string big = folder + "/big.ini";
  // The size is the limit plus the 8 bytes in front. The filler is one long comment line, so size
  // alone is the reason to refuse the file.
  WriteAll(big, "[a]\nx=1\n" + std::string(kIniFileMaxBytes, ';'));
  EXPECT_FALSE(file.Load(big));
  EXPECT_TRUE(file.Sections().empty());
  EXPECT_FALSE(file.Load(folder));  // a folder is no file

  const std::string good = folder + "/good.ini";
  WriteAll(good, "[a]\nx=1\n");
  EXPECT_TRUE(file.Load(good));
  EXPECT_EQ(file.ReadInteger("a", "x", 0), 1);
}

TEST(IniFileTest, SaveReplacesTheFileWholeAndLeavesNoTemporary) {
  // A subfolder of its own is needed because the test counts the files in it.
  const std::string folder = test::PrivateFolder() + "/save";
  fs::create_directories(folder);
  const std::string path = folder + "/run.ini";
  WriteAll(path, "[old]\nkept=no\n");
  TIniFile file;
  file.WriteInteger("new", "x", 5);
  ASSERT_TRUE(file.Save(path));
  // The old section is gone: saving writes the object's contents and does not merge them with the
  // file on disk.
  EXPECT_EQ(ReadAll(path), "[new]\r\nx=5\r\n");
  int entries = 0;
  for (const auto& entry : fs::directory_iterator(folder)) entries += entry.is_regular_file() ? 1 : 0;
  // One file means that neither a temporary nor a backup copy stays beside it.
  EXPECT_EQ(entries, 1);
  // A folder that does not exist: nothing written, false.
  EXPECT_FALSE(file.Save(folder + "/none/run.ini"));
  EXPECT_FALSE(fs::exists(folder + "/none"));
}

TEST(IniFileTest, RandomBytesNeverCrash) {
  // With a fixed seed, the round number in the failure message is enough to get the same bytes
  // again.
  std::mt19937 random(7);
  std::uniform_int_distribution<int> byte(0, 255);
  // Drawing from the characters that shape a line, with some high bytes, reaches brackets, quotes
  // and two-byte characters far more often than arbitrary bytes do; 5D is also ], so it can land
  // as a second byte.
  const std::string alphabet = "[]=;#\r\n \"ab\x81\x5D\xB0";
  for (int round = 0; round < 200; ++round) {
    std::string bytes;
    // Lengths run from 1 to 1 + 255 * 4 = 1021 bytes.
    const int length = 1 + byte(random) * 4;
    // Odd rounds take arbitrary bytes, even rounds take characters from the alphabet.
    for (int i = 0; i < length; ++i)
      bytes += round % 2 ? static_cast<char>(byte(random))
                         : alphabet[static_cast<std::size_t>(byte(random)) % alphabet.size()];
    const TIniFile file = TIniFile::Parse(bytes);
    // Whatever was read is written in a form that reads back the same.
    EXPECT_EQ(Dump(TIniFile::Parse(file.Serialize())), Dump(file)) << round;
  }
}

}  // namespace
}  // namespace homara

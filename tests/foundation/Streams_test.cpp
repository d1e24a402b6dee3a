// Streams: memory and file streams, CreateFileStream with its two redirection hooks, and the
// data-file base that remembers the last file name.
#include <gtest/gtest.h>

#include "foundation/DataFile.h"
#include "foundation/Streams.h"

using namespace homara;

// Traces one stream through growth, short reads and truncation. Writing "abc" and seeking 2 past
// the end puts the position at 5, so the "z" makes six bytes. Read returns what is left (5 of the
// 8 asked for, from position 1), while ReadBuffer is all or nothing and throws when only 2 of 3
// bytes remain.
TEST(Streams, MemoryStreamReadWriteSeek) {
  TMemoryStream s;
  s.WriteBuffer("abc", 3);
  EXPECT_EQ(s.Size(), 3);
  s.Seek(2, TSeekOrigin::End);  // beyond the end: the gap is zero-filled by the next write
  s.WriteBuffer("z", 1);
  EXPECT_EQ(s.Bytes(), std::string("abc\0\0z", 6));
  s.SetPosition(1);
  char buf[8];
  EXPECT_EQ(s.Read(buf, 8), 5u);
  EXPECT_EQ(s.Remaining(), 0);
  s.SetPosition(4);
  EXPECT_THROW(s.ReadBuffer(buf, 3), EReadError);
  EXPECT_THROW(s.Seek(-1, TSeekOrigin::Begin), EStreamError);
  // The position was beyond the new size, so shrinking must pull it back to the new end, or the
  // next read would start outside the data.
  s.SetSize(2);
  EXPECT_EQ(s.Position(), 2);
  EXPECT_EQ(s.Bytes(), "ab");
}

TEST(Streams, FileStreamRoundTrip) {
  {
    // The inner scope destroys the stream, which closes the file before it is opened again for
    // reading.
    auto out = CreateFileStream("f.bin", TFileMode::Create);
    out->WriteBuffer("hello", 5);
  }
  auto in = CreateFileStream("f.bin", TFileMode::OpenReadDenyWrite);
  EXPECT_EQ(in->Size(), 5);
  in->Seek(-2, TSeekOrigin::End);
  char buf[2];
  in->ReadBuffer(buf, 2);
  EXPECT_EQ(std::string(buf, 2), "lo");
  // The two bytes read from -2 reach the end, so even one more byte must throw.
  EXPECT_THROW(in->ReadBuffer(buf, 1), EReadError);
  TMemoryStream copy;
  // The reads above left the position at the end, so it goes back to 0 before the copy; a count of
  // -1 then takes all five bytes.
  in->SetPosition(0);
  EXPECT_EQ(copy.CopyFrom(*in, -1), 5);
  EXPECT_EQ(copy.Bytes(), "hello");
  try {
    CreateFileStream("no/such/file", TFileMode::OpenRead);
    ADD_FAILURE() << "no error";
  } catch (const EFOpenError& e) {
    // rfind with start 0 tests for a prefix; whatever text follows it in the message is not
    // compared.
    EXPECT_EQ(std::string(e.what()).rfind("Cannot open file \"no/such/file\".", 0), 0u) << e.what();
  }
}

namespace {
struct TProvider : IFileStreamProvider {
  std::unique_ptr<TStream> CreateFileStream(const std::string& name, TFileMode) override {
    if (name != "virtual") return nullptr;  // falls through to the file system
    return std::make_unique<TMemoryStream>("from provider");
  }
};
std::unique_ptr<TStream> FromFunction(const std::string&, TFileMode) {
  return std::make_unique<TMemoryStream>("from function");
}
// Empties a stream into memory; the hook checks and TTextFile's loader both use it.
std::string All(TStream& s) {
  TMemoryStream m;
  m.CopyFrom(s, -1);
  return m.Bytes();
}
}  // namespace

TEST(Streams, RedirectionHooks) {
  { CreateFileStream("real", TFileMode::Create)->WriteBuffer("on disk", 7); }
  TProvider provider;
  // The hooks stay installed across calls and the provider is a local, so both are removed before
  // the test ends. Each setter returns the hook it replaces, which the last checks use to prove
  // that the right one was taken out.
  SetFileStreamProvider(&provider);
  EXPECT_EQ(All(*CreateFileStream("virtual", TFileMode::OpenRead)), "from provider");
  EXPECT_EQ(All(*CreateFileStream("real", TFileMode::OpenRead)), "on disk");
  SetFileStreamFunction(&FromFunction);  // the function hook wins over the provider
  EXPECT_EQ(All(*CreateFileStream("virtual", TFileMode::OpenRead)), "from function");
  EXPECT_EQ(SetFileStreamFunction(nullptr), &FromFunction);
  EXPECT_EQ(SetFileStreamProvider(nullptr), &provider);
  EXPECT_EQ(All(*CreateFileStream("real", TFileMode::OpenRead)), "on disk");
}

namespace {
// The smallest concrete data file: its whole content is one string. Create returns an empty object
// of the same class with the given owner.
class TTextFile : public TDataFile {
 public:
  using TDataFile::TDataFile;
  std::unique_ptr<TDataFile> Create(TPersistentObject* owner) const override {
    return std::make_unique<TTextFile>(owner);
  }
  void LoadFromStream(TStream& stream) override { text = All(stream); }
  void SaveToStream(TStream& stream) override { stream.WriteBuffer(text.data(), text.size()); }
  std::string text;
};
}  // namespace

TEST(Streams, DataFileRemembersTheNameWithoutFolder) {
  TPersistentObject owner;
  TTextFile file(&owner);
  EXPECT_EQ(file.Capabilities(), TDataFile::kCapabilityRead);
  file.text = "x";
  file.SaveToFile("t.txt");
  EXPECT_EQ(file.ResourceName(), "t.txt");
  TTextFile other;
  // The "./" is dropped from the remembered name, just as "C:\models\" is dropped below: both
  // slash styles count as folder separators.
  other.LoadFromFile("./t.txt");
  EXPECT_EQ(other.text, "x");
  EXPECT_EQ(other.ResourceName(), "t.txt");
  EXPECT_EQ(FileNameWithoutFolder("C:\\models\\chair.3ds"), "chair.3ds");
  auto copy = TDataFile::CreateCopyOf(&file, nullptr);
  EXPECT_EQ(copy->Owner(), nullptr);
  // Without a source there is nothing to copy, so the result is null even though an owner is
  // given.
  EXPECT_EQ(TDataFile::CreateCopyOf(nullptr, &owner), nullptr);
}

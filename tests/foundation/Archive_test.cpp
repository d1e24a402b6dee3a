// The tagged binary archive: value encodings against bytes written out by hand, reading them back,
// type and version errors, signatures, and the stream/text/file forms of persistent objects.
#include <gtest/gtest.h>

#include "foundation/Gbk.h"
#include "foundation/Persistence.h"
#include "foundation/VectorLists.h"

using namespace homara;

namespace {

// Checks the binary archive byte by byte in both directions. Hex spells out expected bytes and
// Written collects what a writer callback produces, while the reading tests feed handmade bytes to
// a TBinaryReader. A value is one tag byte, followed where needed by a payload with the low byte
// first. TSigned is a small persistent class with a signature and a version, through which the
// text, file and registry tests go.
std::string Hex(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}

// The bytes are taken while the writer still exists, so this relies on the writer passing each
// value on to the stream at once.
template <class F>
std::string Written(F&& write) {
  TMemoryStream stream;
  TBinaryWriter writer(stream);
  write(writer);
  return stream.Bytes();
}

// Saving and loading must keep the same order: version number first, then the text. Version 0 is
// the one accepted; another number ends in RaiseVersionError before the text is touched.
class TSigned : public TPersistentObject {
  HOMARA_PERSISTENT_CLASS(TSigned)
 public:
  std::string Signature() const override { return "SIG1"; }
  void SaveToWriter(TVirtualWriter& w) const override {
    w.WriteInt(0);
    w.WriteStr(text);
  }
  void LoadFromReader(TVirtualReader& r) override {
    if (const int v = r.ReadInt(); v != 0) RaiseVersionError(v);
    text = r.ReadStr();
  }
  std::string text;
};

}  // namespace

TEST(Archive, WriteIntPicksTheShortestForm) {
  // The values sit on both sides of each width limit. 127 fits a signed byte (tag 02), 128 needs
  // two bytes (tag 03, then 80 00), and 32768 needs four (tag 04).
  const struct {
    std::int32_t value;
    std::string bytes;
  } cases[] = {
      {0, Hex({0x02, 0x00})},
      {127, Hex({0x02, 0x7F})},
      {128, Hex({0x03, 0x80, 0x00})},
      {-128, Hex({0x02, 0x80})},
      {-129, Hex({0x03, 0x7F, 0xFF})},
      {32767, Hex({0x03, 0xFF, 0x7F})},
      {32768, Hex({0x04, 0x00, 0x80, 0x00, 0x00})},
      {-32769, Hex({0x04, 0xFF, 0x7F, 0xFF, 0xFF})},
      {INT32_MIN, Hex({0x04, 0x00, 0x00, 0x00, 0x80})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(Written([&](TVirtualWriter& w) { w.WriteInt(c.value); }), c.bytes);
    TMemoryStream in(c.bytes);
    TBinaryReader reader(in);
    EXPECT_EQ(reader.ReadInt(), c.value);
    EXPECT_EQ(in.Remaining(), 0);
  }
}

TEST(Archive, BoolsFloatsAndListMarks) {
  // Bools and list marks are a bare tag. The float is tag 05 and ten bytes: a mantissa with its
  // top bit set (80), then the exponent 3FFF stored as FF 3F.
  EXPECT_EQ(Written([](TVirtualWriter& w) {
              w.WriteBool(false);
              w.WriteBool(true);
              w.WriteListStart();
              w.WriteListStop();
              w.WriteFloat(1.0);
            }),
            Hex({0x08, 0x09, 0x01, 0x00, 0x05, 0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F}));

  // The last ten bytes are -3.0, that is -1.5 x 2: mantissa C0 at the top, exponent 16383 + 1 =
  // 4000 hex, and the sign bit turns that into C000, stored as 00 C0.
  TMemoryStream in(Hex({0x09, 0x08, 0x01, 0x00, 0x05, 0, 0, 0, 0, 0, 0, 0, 0xC0, 0x00, 0xC0}));
  TBinaryReader r(in);
  EXPECT_TRUE(r.ReadBool());
  EXPECT_FALSE(r.ReadBool());
  EXPECT_FALSE(r.AtListEnd());
  r.ReadListStart();
  EXPECT_TRUE(r.AtListEnd());
  EXPECT_EQ(in.Position(), 3);  // AtListEnd and PeekTag do not consume
  r.ReadListStop();
  EXPECT_EQ(r.ReadFloat(), -3.0);
}

TEST(Archive, ShortAndLongStrings) {
  EXPECT_EQ(Written([](TVirtualWriter& w) { w.WriteStr(""); }), Hex({0x06, 0x00}));
  EXPECT_EQ(Written([](TVirtualWriter& w) { w.WriteStr("ab"); }), Hex({0x06, 0x02, 'a', 'b'}));
  // 255 is the largest length the single length byte of tag 06 can hold; 256 moves to tag 0C with
  // a four-byte length, 00 01 00 00.
  const std::string s255(255, 'x'), s256(256, 'y');
  EXPECT_EQ(Written([&](TVirtualWriter& w) { w.WriteStr(s255); }), Hex({0x06, 0xFF}) + s255);
  EXPECT_EQ(Written([&](TVirtualWriter& w) { w.WriteStr(s256); }),
            Hex({0x0C, 0x00, 0x01, 0x00, 0x00}) + s256);

  TMemoryStream in(Hex({0x06, 0x00, 0x0C, 0x00, 0x01, 0x00, 0x00}) + s256);
  TBinaryReader r(in);
  EXPECT_EQ(r.ReadStr(), "");
  EXPECT_EQ(r.ReadStr(), s256);
}

TEST(Archive, WideAndUtf8StringsArriveAsGbk) {
  // The length counts different things: after tag 14 it is UTF-8 bytes, so one Chinese character
  // has length 3; after tag 12 it is 16-bit units, so length 2 covers four bytes.
  const struct {
    std::string bytes;
    std::string expected;
  } cases[] = {
      {Hex({0x14, 3, 0, 0, 0, 'a', 'b', 'c'}), "abc"},
      {Hex({0x14, 3, 0, 0, 0, 0xE4, 0xB8, 0xAD}), Gbk("中")},
      {Hex({0x12, 2, 0, 0, 0, 0x2D, 0x4E, 'a', 0}), Gbk("中a")},
      {Hex({0x12, 0, 0, 0, 0}), ""},
  };
  for (const auto& c : cases) {
    TMemoryStream in(c.bytes);
    TBinaryReader r(in);
    EXPECT_EQ(r.ReadStr(), c.expected);
  }
}

TEST(Archive, WrongTagIsAReadTypeError) {
  // Each input starts with a tag that is valid for another kind of value. An integer is not
  // converted when a float is asked for, and a list start does not pass for a list stop.
  const struct {
    std::string bytes;
    std::function<void(TVirtualReader&)> read;
  } cases[] = {
      {Hex({0x06, 0x00}), [](TVirtualReader& r) { r.ReadInt(); }},
      {Hex({0x02, 0x00}), [](TVirtualReader& r) { r.ReadBool(); }},
      {Hex({0x09}), [](TVirtualReader& r) { r.ReadStr(); }},
      {Hex({0x04, 0, 0, 0, 0}), [](TVirtualReader& r) { r.ReadFloat(); }},
      {Hex({0x00}), [](TVirtualReader& r) { r.ReadListStart(); }},
      {Hex({0x01}), [](TVirtualReader& r) { r.ReadListStop(); }},
  };
  for (const auto& c : cases) {
    TMemoryStream in(c.bytes);
    TBinaryReader r(in);
    try {
      c.read(r);
      ADD_FAILURE() << "no error";
    } catch (const EReadError& e) {
      EXPECT_STREQ(e.what(), "TBinaryReader, read type error");
    }
  }
}

// A length field must never make the reader allocate what the stream cannot hold.
TEST(Archive, LengthsBeyondTheEndAreRefused) {
  // FF FF FF 7F claims 2147483647 bytes where one follows, and FF FF FF FF would be -1 if taken as
  // signed. The others are cut short by a few bytes, down to no tag at all.
  for (const std::string& bytes :
       {Hex({0x0C, 0xFF, 0xFF, 0xFF, 0x7F, 'a'}), Hex({0x0C, 0xFF, 0xFF, 0xFF, 0xFF}),
        Hex({0x12, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0}), Hex({0x14, 0x05, 0, 0, 0, 'a'}), Hex({0x06, 0x03, 'a'}),
        Hex({0x03, 0x01}), Hex({})}) {
    TMemoryStream in(bytes);
    TBinaryReader r(in);
    // The condition groups as (empty or tag 03) ? ReadInt : ReadStr. The casts to void give both
    // branches one type, which the conditional operator needs.
    EXPECT_THROW(bytes.empty() || bytes[0] == 0x03 ? (void)r.ReadInt() : (void)r.ReadStr(), EReadError);
  }
}

TEST(Archive, StreamFormStartsWithTheSignature) {
  TSigned a;
  a.text = "hi";
  EXPECT_EQ(a.SaveToText(), "SIG1" + Hex({0x02, 0x00, 0x06, 0x02, 'h', 'i'}));
  TSigned b;
  b.LoadFromText(a.SaveToText());
  EXPECT_EQ(b.text, "hi");

  // Two inputs are too short to hold a signature; the third has the right length and a valid body,
  // so the signature alone must refuse it.
  for (const std::string& bad :
       {std::string("SI"), std::string(""), "SIG2" + Hex({0x02, 0x00, 0x06, 0x00})}) {
    TSigned c;
    try {
      c.LoadFromText(bad);
      ADD_FAILURE() << "no error";
    } catch (const EInvalidFileSignature& e) {
      EXPECT_STREQ(e.what(), "Invalid file signature");
    }
  }
}

TEST(Archive, VersionErrorNamesClassAndVersion) {
  TSigned s;
  try {
    // Tag 03 with 2C 01 is 012C hex, or 300, the number expected in the message.
    s.LoadFromText("SIG1" + Hex({0x03, 0x2C, 0x01}));
    ADD_FAILURE() << "no error";
  } catch (const EFilerException& e) {
    EXPECT_STREQ(e.what(), "TSigned : unknown archive version 300");
  }
}

TEST(Archive, AssignAndCloneGoThroughTheArchive) {
  TAffineVectorList a;
  a.Add(Vec3(1, 2, 3));
  a.Add(Vec3(4, 5, 6));
  TAffineVectorList b;
  // Contents are compared through their saved bytes, which is also the way the copy is made.
  b.Assign(a);
  EXPECT_EQ(b.SaveToText(), a.SaveToText());

  // Clone hands over a raw pointer that the caller must delete, hence the unique_ptr.
  std::unique_ptr<TPersistentObject> clone(a.Clone());
  EXPECT_STREQ(clone->ClassName(), "TAffineVectorList");
  EXPECT_EQ(clone->SaveToText(), a.SaveToText());

  TVectorList other;
  try {
    other.Assign(a);
    ADD_FAILURE() << "no error";
  } catch (const EConvertError& e) {
    EXPECT_STREQ(e.what(), "Cannot assign a TAffineVectorList to a TVectorList");
  }
  TSigned s;
  EXPECT_THROW(s.Assign(a), EConvertError);
}

TEST(Archive, SaveAndLoadFile) {
  TSigned a;
  a.text = Gbk("客厅");
  a.SaveToFile("a.bin");
  TSigned b;
  b.LoadFromFile("a.bin");
  EXPECT_EQ(b.text, a.text);
  EXPECT_THROW(b.LoadFromFile("missing.bin"), EFOpenError);
}

TEST(Archive, RegistryIgnoresCaseAndNamesMissingClasses) {
  EXPECT_NE(FindPersistentClass("TPersistentObjectList"), nullptr);
  EXPECT_NE(FindPersistentClass("taffinevectorlist"), nullptr);
  // This must come before the registration below, which makes the name known. Find answers an
  // unknown name with null, whereas Get throws.
  EXPECT_EQ(FindPersistentClass("TSigned"), nullptr);
  RegisterPersistentClass<TSigned>();
  // GetPersistentClass returns a function that creates the object, called here at once. The object
  // reports its declared spelling, not the one used to look it up.
  std::unique_ptr<TPersistentObject> made(GetPersistentClass("TSIGNED")());
  EXPECT_STREQ(made->ClassName(), "TSigned");
  try {
    GetPersistentClass("TNoSuchThing");
    ADD_FAILURE() << "no error";
  } catch (const EClassNotFound& e) {
    EXPECT_STREQ(e.what(), "Class TNoSuchThing not found");
  }
}

// Text helpers and the reference table behind choice-list values.
#include "foundation/TextUtils.h"

#include <gtest/gtest.h>

#include "foundation/Gbk.h"
#include "foundation/ReferenceTable.h"

namespace homara {
namespace {

// Nine digits pass and ten fail, so an accepted text fits a 32-bit integer. A leading minus is
// allowed if a digit follows; a plus is not.
TEST(TextUtils, IsIntegerTextTable) {
  const struct {
    const char* text;
    bool expected;
  } cases[] = {{"-12", true}, {"123456789", true}, {"0", true}, {"-", false},   {"1234567890", false},
               {"+5", false}, {"12a", false},      {"", false}, {"1-2", false}, {"-12345678", true}};
  for (const auto& c : cases) EXPECT_EQ(IsIntegerText(c.text), c.expected) << '"' << c.text << '"';
}

// Fields count from 0. An index past the last field or below 0 gives an empty string, the same as
// a field that really is empty, so callers can't tell them apart. The input is UTF-16 and the
// result is GBK.
TEST(TextUtils, NthFieldTable) {
  const struct {
    std::u16string text;
    int n;
    std::string expected;
  } cases[] = {{u"a!b!c", 1, "b"}, {u"a!b!c", 3, ""}, {u"a!b!c", 0, "a"}, {u"a!b!c", 2, "c"},
               {u"a!!c", 1, ""},   {u"", 0, ""},      {u"a!b", -1, ""},   {u"桌子!桌子!机", 2, Gbk("机")}};
  for (const auto& c : cases) EXPECT_EQ(NthField(c.text, u'!', c.n), c.expected) << c.n;
}

TEST(TextUtils, SpacesAndRandomBytes) {
  EXPECT_EQ(SpacesToUnderscores(" a b  c"), "_a_b__c");
  // Prefilling with 255 catches any byte left unwritten. It also requires that 255 is never
  // produced: uniform bytes would show it about 16 times in 4096.
  std::string bytes(4096, '\xFF');
  RandomBytes(bytes);
  for (char b : bytes) EXPECT_NE(static_cast<unsigned char>(b), 255);
}

// Each reference takes 4 bytes after its text and terminator: "one" fills 0 to 3 and its slot
// starts at 4, "two" fills 8 to 11 with its slot at 12, and the last slot is at 16. Adding &a
// twice reuses its entry, so the size is 2. Clearing the table leaves the bytes in the list, yet
// they resolve to null.
TEST(ReferenceTable, SlotsResolveAndStaleOrShortBytesGiveNull) {
  int a = 1, b = 2;
  TReferenceTable<int> table;
  std::string list = "one";
  list.push_back('\0');
  AppendReference(list, table, &a);
  list += "two";
  list.push_back('\0');
  AppendReference(list, table, &b);
  AppendReference(list, table, &a);
  EXPECT_EQ(table.ResolveAt(list, 4), &a);
  EXPECT_EQ(table.ResolveAt(list, 12), &b);
  EXPECT_EQ(table.ResolveAt(list, 16), &a);
  EXPECT_EQ(table.Size(), 2u);
  EXPECT_EQ(table.ResolveAt(list, 18), nullptr);  // fewer than 4 bytes left
  EXPECT_EQ(table.Resolve(0xFFFFFFFFu), nullptr);
  table.Clear();
  EXPECT_EQ(table.ResolveAt(list, 4), nullptr);
}

}  // namespace
}  // namespace homara

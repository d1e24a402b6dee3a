// Loft records of the project file: the bytes of one small loft written out by hand, a document
// with lofts read back and written again byte for byte, and loft records that must be refused.
#include <gtest/gtest.h>

#include <bit>

#include "LitTestSupport.h"
#include "ProjectWindow.h"
#include "editing/EditingState.h"
#include "editing/RecycleManager.h"
#include "editing/RootGL.h"
#include "files/LitFormat.h"
#include "files/ProjectFile.h"
#include "foundation/AppState.h"
#include "foundation/OptionsRecord.h"
#include "scene/LineGL.h"
#include "scene/LoftGL.h"
#include "scene/MeshsGL.h"
#include "scene/VertexGL.h"

using namespace homara;
using namespace homara::test;

namespace {

TLineGL* Line(TRootGL& root, std::vector<TVec3f> points, bool closed, const char* name) {
  auto* line = new TLineGL(nullptr);
  line->SetName(name);
  for (const TVec3f& p : points) {
    auto* v = new TVertexGL(p, nullptr);
    v->SetName("v");
    line->AddVertex(v);
  }
  line->SetKind(closed ? TObjectKind::ClosedLine : TObjectKind::OpenLine);
  root.Lines().Attach(line);
  return line;
}

// After the empty file's header, flag byte, separator and camera: four vertex records and two
// line records with two-vertex tails.
constexpr std::size_t kObjectsAt = 115;
constexpr std::size_t kLoftAt = kObjectsAt + 4 * 37 + 2 * (37 + 12);
constexpr std::size_t kLoftBlock = 56, kLoftTail = 4 + 20 * 4;

class LitLoftsTest : public ::testing::Test {
 protected:
  // One quad between two rings of two points, with its sections in a known order.
  void SetUp() override {
    path = Line(root, {{0, 0, 0}, {0, 0, 1}}, false, "P");
    profile = Line(root, {{0, 0, 0}, {1, 0, 0}}, false, "Q");
    auto* made = new TLoftGL(nullptr);
    made->SetName("L");
    made->SetTwoSided(false);
    made->SetStoredRelativeAngle(270);
    ASSERT_TRUE(made->LoadLoftData({path, profile}, {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 1}},
                                   {0, 2, 3, 1}, {0x00007F00u}, {0x00336699u}, {}));
    made->SetContainer(&root.Meshes());
    loft = made;
    Settle(root);
    sample = Save(root);
  }

  TCleanState clean;
  TProjectWindow window;
  TRootGL root{nullptr};
  TLineGL* path = nullptr;
  TLineGL* profile = nullptr;
  TLoftGL* loft = nullptr;
  TBytes sample;
};

}  // namespace

TEST_F(LitLoftsTest, ALoftIsWrittenAsItsBlockItsAngleAndItsDataTail) {
  ASSERT_EQ(sample[kLoftAt], 10);
  TBytes block(kLoftBlock, 0);
  block[0] = 24;  // kind
  block[12] = 1;  // name length
  block[13] = 'L';
  block[24] = 8;  // flags: lit, one-sided
  const std::uint32_t sizes[5] = {2, 4, 4, 1, 1};
  for (int i = 0; i < 5; ++i)
    for (int b = 0; b < 4; ++b) block[28 + 4 * i + b] = static_cast<std::uint8_t>(sizes[i] >> (8 * b));
  block[52] = 270 & 0xFF;  // the relative angle
  block[53] = 270 >> 8;
  TBytes tail;
  Put32(tail, 20);  // words
  Put32(tail, 4);   // the path: its id after the four vertices
  Put32(tail, 5);   // the profile
  for (float c : {0.f, 0.f, 0.f, 1.f, 0.f, 0.f, 0.f, 0.f, 1.f, 1.f, 0.f, 1.f})
    Put32(tail, std::bit_cast<std::uint32_t>(c));
  for (std::uint32_t index : {0u, 2u, 3u, 1u}) Put32(tail, index);
  Put32(tail, 0x00007F00u);  // the normal (0, 1, 0) as bytes 0, 127, 0
  Put32(tail, 0x00336699u);  // the colour
  ASSERT_EQ(tail.size(), kLoftTail);
  TBytes expected = Masked(block);
  const TBytes maskedTail = Masked(tail);
  expected.insert(expected.end(), maskedTail.begin(), maskedTail.end());
  EXPECT_EQ(TBytes(sample.begin() + kLoftAt + 1, sample.begin() + kLoftAt + 1 + kLoftBlock + kLoftTail),
            expected);
  EXPECT_EQ(sample[kLoftAt + 1 + kLoftBlock + kLoftTail], 6);
}

TEST_F(LitLoftsTest, ADocumentWithLoftsReadsBackAndWritesTheSameBytes) {
  TRootGL first(nullptr);
  // A closed profile round an L-shaped path, in vertex colours, turned and smooth; and a second
  // loft along a closed path.
  TLineGL* l = Line(first, {{0, 0, 0}, {2, 0, 0}, {2, 3, 0}}, false, "A");
  TLineGL* box = Line(first, {{0, 0, 0}, {0.2f, 0, 0}, {0.2f, 0.1f, 0}, {0, 0.1f, 0}}, true, "B");
  auto* a = new TLoftGL(nullptr);
  a->SetPath(l);
  a->SetProfile(box);
  a->SetContainer(&first.Meshes());
  a->SetRelativeAngle(30);
  a->SetSmooth(true);
  a->SetMaterialMode(TMaterialMode::VertexColors);
  a->SetVertexColor(box->Vertex(2), 0xFF0000FFu);
  TLineGL* ring = Line(first, {{5, 0, 0}, {6, 0, 0}, {6, 1, 0}, {5, 1, 0}}, true, "C");
  TLineGL* bar = Line(first, {{0, 0, 0}, {0, 0.3f, 0}}, false, "D");
  auto* b = new TLoftGL(nullptr);
  b->SetPath(ring);
  b->SetProfile(bar);
  b->SetContainer(&first.Meshes());
  b->SetFlipped(true);
  b->SetTransparency(40);
  Settle(first);
  const TBytes once = Save(first);

  TRootGL second(nullptr);
  ASSERT_TRUE(Load(second, once));
  ASSERT_EQ(second.Meshes().Count(), 2);
  const auto* read = dynamic_cast<const TLoftGL*>(second.Meshes().Face(0));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->RelativeAngle(), 30);
  EXPECT_EQ(read->VertexCount(), 12);
  EXPECT_EQ(read->QuadCount(), 8);
  EXPECT_EQ(read->ColorVertices().size(), 7u);
  EXPECT_EQ(read->Path(), second.Lines().Line(0));
  EXPECT_EQ(read->Path()->UseCount(), 1);
  EXPECT_NEAR(read->Area(), a->Area(), 1e-5f);
  Settle(second);
  const TBytes twice = Save(second);
  EXPECT_EQ(From(twice, lit::kLayerFlagsAt), From(once, lit::kLayerFlagsAt));
}

TEST_F(LitLoftsTest, LoftRecordsThatDoNotHoldTogetherMakeTheFileInvalid) {
  const std::size_t blockAt = kLoftAt + 1, tailAt = blockAt + kLoftBlock, words = tailAt + 4;
  const TBrokenFile cases[] = {
      {"path id naming a vertex", Patched(sample, words, 3)},
      {"profile id past the lines", Patched(sample, words + 4, 6)},
      {"one line only", Patched(sample, blockAt + 28, 1)},
      {"index past the points", Patched(sample, words + 8 + 48, 4)},
      {"negative index", Patched(sample, words + 8 + 48, 0x80000000)},
      {"a coordinate that is not a number", Patched(sample, words + 8, 0x7FC00000)},
      {"an infinite coordinate", Patched(sample, words + 8 + 4, 0x7F800000)},
      {"quads not whole", Patched(sample, blockAt + 36, 3)},
      {"points beyond the data", Patched(sample, blockAt + 32, 5)},
      {"a huge point count", Patched(sample, blockAt + 32, 0x2AAAAAAB)},
      {"negative section", Patched(sample, blockAt + 40, 0xFFFFFFFF)},
      {"normals that fit no quad", Patched(sample, blockAt + 40, 0)},
      {"vertex colours without their tables", PatchedByte(sample, blockAt + 25, 1)},
      {"textured without a library", PatchedByte(sample, blockAt + 25, 2)},
      {"relative angle of a full turn", Patched(sample, blockAt + 52, 360)},
      {"negative relative angle", Patched(sample, blockAt + 52, 0xFFFFFFFF)},
      {"word count beyond the file", Patched(sample, tailAt, 0x10000000)},
      {"words missing", Patched(sample, tailAt, 19)},
      {"words left over", Patched(sample, tailAt, 21)},
  };
  for (const TBrokenFile& c : cases) ExpectRefused(c);
  // Cut anywhere inside the record: refused, the document untouched.
  for (std::size_t n = kLoftAt; n < kLoftAt + 1 + kLoftBlock + kLoftTail; ++n) {
    TRootGL target(nullptr);
    TBytes cut(sample.begin(), sample.begin() + static_cast<std::ptrdiff_t>(n));
    EXPECT_FALSE(Load(target, cut)) << "cut at " << n;
    EXPECT_EQ(target.Meshes().Count(), 0) << "cut at " << n;
    EXPECT_EQ(target.Lines().Count(), 0) << "cut at " << n;
  }
  TRootGL target(nullptr);
  ASSERT_TRUE(Load(target, sample));
  ASSERT_TRUE(Merge(target, sample));
  EXPECT_EQ(target.Meshes().Count(), 2);
  EXPECT_EQ(target.Lines().Line(2)->UseCount(), 1);
}

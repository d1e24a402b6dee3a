// Face records of the project file: the bytes of one small face written out by hand, a document
// with faces read back and written again byte for byte, and face records that must be refused.
#include <gtest/gtest.h>

#include <cstring>

#include "LitTestSupport.h"
#include "ProjectWindow.h"
#include "editing/EditingState.h"
#include "editing/RecycleManager.h"
#include "editing/RootGL.h"
#include "files/LitFormat.h"
#include "files/ProjectFile.h"
#include "foundation/AppState.h"
#include "foundation/NumberUtils.h"
#include "foundation/OptionsRecord.h"
#include "geometry/FaceBuilder.h"
#include "scene/LineGL.h"
#include "scene/MeshGL.h"
#include "scene/MeshsGL.h"
#include "scene/VertexGL.h"

using namespace homara;
using namespace homara::test;

namespace {

// Makes new vertices for each point, so two loops do not share any. The first point is not
// repeated at the end: the closed kind set below stands for the last edge.
TLineGL* Loop(TRootGL& root, std::vector<TVec3f> points, const char* name) {
  auto* line = new TLineGL(nullptr);
  line->SetName(name);
  for (const TVec3f& p : points) {
    auto* v = new TVertexGL(p, nullptr);
    v->SetName("v");
    line->AddVertex(v);
  }
  line->SetKind(TObjectKind::ClosedLine);
  root.Lines().Attach(line);
  return line;
}

// After the empty file's header, flag byte, separator and camera: three vertex records and one
// line record with a three-vertex tail.
constexpr std::size_t kObjectsAt = 115;
// 115 + 111 + 37 + 16 = 279, the offset of the face record's leading type byte. It holds just for
// this sample, so another vertex or line in SetUp would move it.
constexpr std::size_t kFaceAt = kObjectsAt + 3 * 37 + 37 + 16;

class LitFacesTest : public ::testing::Test {
 protected:
  // One triangle and its face, with the face's sections in a known order.
  void SetUp() override {
    line = Loop(root, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, "T");
    auto* made = new TContourGL(nullptr);
    made->SetName("F");
    // The arguments fill the five sections in file order: one line, three vertices, three indices,
    // one normal and one colour. A refusal is fatal here, so the test body does not run with a
    // half-made face.
    ASSERT_TRUE(made->LoadData({line}, {line->Vertex(0), line->Vertex(1), line->Vertex(2)}, {0, 1, 2},
                               {0x007F0000u}, {0x00336699u}, nullptr, {}));
    made->SetTransparency(20);
    made->SetSelfIllumination(5);
    made->SetTwoSided(false);
    made->SetContainer(&root.Meshes());
    face = made;
    Settle(root);
    // Taken after Settle, so the bytes carry no undo state or change flags. The tests copy and
    // patch this sample and leave the original alone.
    sample = Save(root);
  }

  TCleanState clean;
  TProjectWindow window;
  TRootGL root{nullptr};
  TLineGL* line = nullptr;
  TContourGL* face = nullptr;
  TBytes sample;
};

}  // namespace

TEST_F(LitFacesTest, AFaceIsWrittenAsItsBlockAndItsDataTail) {
  // The type byte is compared as it stands, since it is not masked. The block and tail after it
  // are.
  ASSERT_EQ(sample[kFaceAt], 9);
  // Bytes not set below stay 0, so the comparison also demands zeros in the rest of the block.
  TBytes block(52, 0);
  block[0] = 23;  // kind
  block[12] = 1;  // name length
  block[13] = 'F';
  block[24] = 8;   // flags: lit, one-sided
  block[25] = 0;   // single colour
  block[26] = 20;  // transparency
  block[27] = 5;   // self-illumination
  // Section sizes in elements, stored as five 32-bit numbers from offset 28 to 47. They add up to
  // the 9 words announced at the start of the tail.
  const std::uint32_t sizes[5] = {1, 3, 3, 1, 1};
  for (int i = 0; i < 5; ++i)
    for (int b = 0; b < 4; ++b) block[28 + 4 * i + b] = static_cast<std::uint8_t>(sizes[i] >> (8 * b));
  TBytes tail;
  Put32(tail, 9);  // words
  // Ids run through the points first and then the lines: the vertices are 0, 1 and 2, so the line
  // is 3.
  Put32(tail, 3);  // the line: its id after the three vertices
  for (std::uint32_t id : {0u, 1u, 2u}) Put32(tail, id);
  for (std::uint32_t index : {0u, 1u, 2u}) Put32(tail, index);
  Put32(tail, 0x007F0000u);  // the normal (0, 0, 1) as bytes 0, 0, 127
  Put32(tail, 0x00336699u);  // the colour
  TBytes expected = Masked(block);
  const TBytes maskedTail = Masked(tail);
  expected.insert(expected.end(), maskedTail.begin(), maskedTail.end());
  // The tail is 40 bytes: the word count and nine words of four bytes each.
  EXPECT_EQ(TBytes(sample.begin() + kFaceAt + 1, sample.begin() + kFaceAt + 1 + 52 + 40), expected);
  // The next unmasked type byte follows at once, which proves that the face record ends exactly
  // where expected.
  EXPECT_EQ(sample[kFaceAt + 1 + 52 + 40], 6);
  EXPECT_EQ(face->Tag(), 0);
}

TEST_F(LitFacesTest, ADocumentWithFacesReadsBackAndWritesTheSameBytes) {
  TRootGL first(nullptr);
  // A square with a hole, smooth and two-sided, and a flipped face in vertex colours.
  TLineGL* outer = Loop(first, {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}}, "O");
  TLineGL* hole = Loop(first, {{1, 1, 0}, {2, 1, 0}, {2, 2, 0}, {1, 2, 0}}, "H");
  TContourGL* a = CreateFaceFromLines(first.Meshes(), {outer, hole}, false, 1e-4f);
  ASSERT_NE(a, nullptr);
  a->SetSmooth(true);
  a->SetColor({1, 2, 3});
  TLineGL* tri = Loop(first, {{0, 0, 1}, {1, 0, 1}, {0, 1, 1}}, "T");
  TContourGL* b = CreateFaceFromLines(first.Meshes(), {tri}, false, 1e-4f);
  ASSERT_NE(b, nullptr);
  b->SetMaterialMode(TMaterialMode::VertexColors);
  b->SetVertexColor(tri->Vertex(1), 0x80FF0000u);
  b->SetFlipped(true);
  b->SetTransparency(50);
  Settle(first);
  const TBytes once = Save(first);

  TRootGL second(nullptr);
  ASSERT_TRUE(Load(second, once));
  ASSERT_EQ(second.Meshes().Count(), 2);
  // The second face has transparency 50 and so does not count as opaque.
  EXPECT_EQ(second.Meshes().OpaqueCount(), 1);
  const TMeshGL* read = second.Meshes().Face(0);
  // Eight corners with one hole give 8 + 2 - 2 = 8 triangles, and the area is 16 - 1 = 15.
  EXPECT_EQ(read->TriangleCount(), 8);
  EXPECT_NEAR(read->Area(), 15.0f, 1e-5f);
  EXPECT_EQ(read->Line(0)->UseCount(), 1);
  // The face must refer to the line object loaded into the document and not to a copy of it.
  EXPECT_EQ(read->Line(0), second.Lines().Line(0));
  Settle(second);
  const TBytes twice = Save(second);
  // The header's random bytes differ; everything after them is the same.
  EXPECT_EQ(From(twice, lit::kLayerFlagsAt), From(once, lit::kLayerFlagsAt));
}

TEST_F(LitFacesTest, FaceRecordsThatDoNotHoldTogetherMakeTheFileInvalid) {
  const std::size_t blockAt = kFaceAt + 1, tailAt = blockAt + 52;
  const std::size_t words = tailAt + 4;
  const TBrokenFile cases[] = {
      {"line id naming a vertex", Patched(sample, words, 2)},
      {"line id past the lines", Patched(sample, words, 4)},
      {"negative line id", Patched(sample, words, 0xFFFFFFFF)},
      {"vertex id past the vertices", Patched(sample, words + 4, 3)},
      {"index past the vertices", Patched(sample, words + 16, 3)},
      {"negative index", Patched(sample, words + 16, 0x80000000)},
      {"sections beyond the data", Patched(sample, blockAt + 28, 7)},
      {"negative section", Patched(sample, blockAt + 40, 0xFFFFFFFF)},
      {"a huge section", Patched(sample, blockAt + 36, 0x7FFFFFFF)},
      {"triangles not whole", Patched(sample, blockAt + 36, 2)},
      {"word count beyond the file", Patched(sample, tailAt, 0x10000000)},
      {"negative word count", Patched(sample, tailAt, 0x80000000)},
      {"normals that fit no triangle", Patched(sample, blockAt + 40, 0)},
      {"unknown material mode", PatchedByte(sample, blockAt + 25, 3)},
      {"vertex colours for too few vertices", PatchedByte(sample, blockAt + 25, 1)},
      {"textured without a library", PatchedByte(sample, blockAt + 25, 2)},
      {"transparency over 100", PatchedByte(sample, blockAt + 26, 101)},
      {"a contour record under the loft tag",
       [&] {
         TBytes file = sample;
         file[kFaceAt] = 10;
         return file;
       }()},
  };
  for (const TBrokenFile& c : cases) ExpectRefused(c);
  for (std::size_t n = kFaceAt; n < kFaceAt + 1 + 52 + 40; ++n) {
    TRootGL target(nullptr);
    TBytes cut(sample.begin(), sample.begin() + static_cast<std::ptrdiff_t>(n));
    EXPECT_FALSE(Load(target, cut)) << "cut at " << n;
  }
  TRootGL target(nullptr);
  ASSERT_TRUE(Load(target, sample));
  ASSERT_TRUE(Merge(target, sample));
  EXPECT_EQ(target.Meshes().Count(), 2);
  EXPECT_EQ(target.Lines().Line(1)->UseCount(), 1);
}

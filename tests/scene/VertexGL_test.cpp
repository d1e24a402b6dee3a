// Vertices: life by use count, position edits, properties and the record image.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

#include "LineTestSupport.h"
#include "foundation/Gbk.h"
#include "foundation/Streams.h"

namespace homara::test {
namespace {

// Checks a vertex inside a container, on its own, and as a byte record. The early tests put a heap
// vertex into a TPointsGl and read the effect of use counts and position edits from the
// container's count and the recorded hook calls, which are cleared after construction so that just
// the later steps show. The later tests use vertices without a container for plane projection,
// properties and the image, written and read in both directions.
TEST(Vertex, NewVerticesAreNamedAndPlaced) {
  TVertexGL bare;
  EXPECT_EQ(bare.Kind(), TObjectKind::Vertex);
  EXPECT_EQ(bare.Position(), Vec3(0, 0, 0));
  EXPECT_EQ(bare.Name().substr(0, 4), Gbk("节点"));
  EXPECT_LE(bare.Name().size(), 7u);
  TPointsGl points;
  auto* v = new TVertexGL({1, 2, 3}, &points);
  EXPECT_EQ(v->Container(), &points);
  EXPECT_EQ(points.Vertex(0), v);
  EXPECT_EQ(v->Y(), 2);
}

TEST(Vertex, ReachingZeroUsesLeavesTheContainerWithNotification) {
  TRecordingHooks hooks;
  TPointsGl points;
  auto* v = new TVertexGL({1, 0, 0}, &points);
  hooks.Calls.clear();
  v->SetUseCount(0);  // 0 to 0: nothing
  EXPECT_EQ(points.Count(), 1);
  v->AddUse();
  v->AddUse();
  v->ReleaseUse();
  EXPECT_EQ(points.Count(), 1);
  EXPECT_TRUE(hooks.Calls.empty());
  // Uses went 1, 2, 1 without a hook call; this step from 1 to 0 takes the vertex out. It is not
  // freed by that, since v is read and attached again below.
  v->ReleaseUse();
  EXPECT_EQ(points.Count(), 0);
  EXPECT_EQ(v->Owner(), nullptr);
  ASSERT_EQ(hooks.Calls.size(), 1u);
  EXPECT_EQ(hooks.Calls[0].Hook, "removed");
  // Plain steps never detach.
  points.AttachSilent(v);
  v->IncUseCount();
  v->DecUseCount();
  // Starts from 0 already: the count stays there instead of going negative.
  v->DecUseCount();
  EXPECT_EQ(v->UseCount(), 0);
  EXPECT_EQ(v->Owner(), &points);
}

TEST(Vertex, PositionEditsReportOnlyRealChangesAndRefuseNonNumbers) {
  TRecordingHooks hooks;
  TPointsGl points;
  auto* v = new TVertexGL({1, 2, 3}, &points);
  v->ClearChangeFlags();
  hooks.Calls.clear();
  v->SetPosition({1, 2, 3});
  // NaN compares unequal to everything, itself included, so a test for a changed value alone would
  // let it through.
  v->SetX(std::numeric_limits<float>::quiet_NaN());
  v->SetZ(std::numeric_limits<float>::infinity());
  EXPECT_TRUE(hooks.Calls.empty());
  EXPECT_EQ(v->Position(), Vec3(1, 2, 3));
  v->SetY(5);
  ASSERT_EQ(hooks.Calls.size(), 1u);
  EXPECT_EQ(hooks.Calls[0].Flags, change::Geometry);
  EXPECT_EQ(v->Y(), 5);
}

TEST(Vertex, ProjectToPlaneAndCentre) {
  TVertexGL v({1, 2, 3}, nullptr);
  // The plane's value at the point is 2*3 - 2 = 4; divided by the squared normal length 4 it gives
  // 1, so z = 3 - 1*2 = 1.
  v.ProjectToPlane({0, 0, 2, -2});  // 2z - 2 = 0: z = 1, normal not unit
  EXPECT_EQ(v.Position(), Vec3(1, 2, 1));
  v.ProjectToPlane({0, 0, 0, 5});  // no normal: stays
  EXPECT_EQ(v.Position(), Vec3(1, 2, 1));
  TVec3f c;
  // Starts nonzero so that the 0 below must come from GetCenter.
  float r = 9;
  v.GetCenter(c, r);
  EXPECT_EQ(c, Vec3(1, 2, 1));
  EXPECT_EQ(r, 0);
}

TEST(Vertex, PropertiesNameAndCoordinates) {
  TVertexGL v({0.5f, 0, 0}, nullptr);
  ASSERT_EQ(v.PropertyCount(), 4);
  const char* captions[] = {"名称", "X", "Y", "Z"};
  for (int i = 1; i <= 4; ++i) {
    TPropertyInfo info;
    v.GetProperty(i, info);
    EXPECT_EQ(info.Caption, Gbk(captions[i - 1]));
    EXPECT_EQ(info.Kind, i == 1 ? TPropertyKind::Text : TPropertyKind::Length);
  }
  TPropertyInfo x;
  v.GetProperty(2, x);
  EXPECT_EQ(x.Number, 0.5);
  x.Number = 2.25;
  v.SetProperty(2, x);
  EXPECT_EQ(v.X(), 2.25f);
  TPropertyInfo wrong = TPropertyInfo::Make(TPropertyKind::Integer, "Z");
  wrong.Number = 7;
  v.SetProperty(4, wrong);  // kind does not match: ignored
  EXPECT_EQ(v.Z(), 0);
}

TEST(VertexImage, ThirtySixBytesByHand) {
  TVertexGL v({1.0f, -2.0f, 0.5f}, nullptr);
  v.SetName("P");
  v.ClearChangeFlags();
  std::array<std::uint8_t, kVertexImageSize> bytes{};
  v.WriteImage(bytes);
  // The floats are little-endian: 1.0 is 0x3F800000, so its bytes run 00 00 80 3F.
  const std::array<std::uint8_t, kVertexImageSize> expected{
      12,   0,    0,    0,    0, 0, 0, 0,  // kind, undo, flags, edit, owner slot
      0,    0,    0,    0,                 // state, group, use count
      1,    'P',  0,    0,    0, 0, 0, 0,  // name
      0,    0,    0,    0,                 // tag slot
      0x00, 0x00, 0x80, 0x3F,              // 1.0
      0x00, 0x00, 0x00, 0xC0,              // -2.0
      0x00, 0x00, 0x00, 0x3F};             // 0.5
  EXPECT_EQ(bytes, expected);
}

TEST(VertexImage, ReadingForcesTheKindAndClearsUsesAndGrouping) {
  std::array<std::uint8_t, kVertexImageSize> bytes{};
  bytes[0] = 13;     // wrong kind
  bytes[9] = 0x03;   // grouped, mark 1
  bytes[10] = 4;     // use count
  bytes[27] = 0x40;  // x = 2.0
  TVertexGL v;
  v.ReadImage(bytes);
  EXPECT_EQ(v.Kind(), TObjectKind::Vertex);
  EXPECT_EQ(v.UseCount(), 0);
  EXPECT_FALSE(v.IsGrouped());
  EXPECT_EQ(v.Position(), Vec3(2, 0, 0));

  // y fills bytes 28 to 31, low byte first, making 0x7FC00000.
  bytes[31] = 0x7F, bytes[30] = 0xC0;  // y = NaN
  EXPECT_THROW(v.ReadImage(bytes), EReadError);
  EXPECT_EQ(v.Position(), Vec3(2, 0, 0));
}

}  // namespace
}  // namespace homara::test

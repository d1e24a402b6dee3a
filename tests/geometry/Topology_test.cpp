// The shared vocabulary: segment keys and sorting, the packed vertex state, proxies.
#include <gtest/gtest.h>

#include <bit>
#include <memory>
#include <vector>

#include "foundation/Tolerance.h"
#include "geometry/Topology.h"
#include "scene/VertexGL.h"

using namespace homara;

namespace {

// Checks segment lists, the packed vertex state and proxies on a few vertices placed by hand. The
// vertices belong to local unique_ptrs while the lists and the proxy table take plain pointers, so
// each test declares its vertices first and they outlive whatever refers to them.
std::unique_ptr<TVertexGL> At(float x, float y, float z = 0) {
  auto v = std::make_unique<TVertexGL>();
  v->SetPosition({x, y, z});
  return v;
}

}  // namespace

// Sort puts the largest key first. A candidate's key is the bit pattern of its squared length plus
// one, and positive floats order the same way as their bits read as integers, so comparing keys
// compares lengths.
TEST(TopologyTest, SortedListScannedFromTheEndMeetsConstraintsThenTheShortestCandidate) {
  auto o = At(0, 0), a = At(1, 0), b = At(3, 0), c = At(2, 0);
  TSegmentList list;
  list.Add(o.get(), b.get());                      // length 3
  list.Add(o.get(), a.get(), segkey::Constraint);  // fixed
  list.Add(o.get(), a.get());                      // length 1
  list.Add(o.get(), c.get());                      // length 2
  list.Add(a.get(), b.get(), segkey::UsedConstraint);
  list.Sort();
  ASSERT_EQ(list.Count(), 5);
  EXPECT_EQ(list.Items(4)->Key, segkey::UsedConstraint);
  EXPECT_EQ(list.Items(3)->Key, segkey::Constraint);
  EXPECT_EQ(list.Items(2)->B, a.get());
  // Lengths 1, 2 and 3 give 2, 5 and 10 before the bits are taken.
  EXPECT_EQ(list.Items(2)->Key, std::bit_cast<std::int32_t>(2.0f));  // 1 squared + 1
  EXPECT_EQ(list.Items(1)->B, c.get());
  EXPECT_EQ(list.Items(0)->B, b.get());
  list.Sort(false);
  EXPECT_EQ(list.Items(0)->Key, segkey::UsedConstraint);
  EXPECT_EQ(list.Items(4)->B, b.get());
}

TEST(TopologyTest, ALineGivesItsSegmentsAndSharedSegmentsAreFreedOnce) {
  auto a = At(0, 0), b = At(1, 0), c = At(1, 1);
  TVertexList vertices;
  for (TVertexGL* v : {a.get(), b.get(), c.get()}) vertices.Add(v);
  TSegmentList open, closed;
  open.AddLine(vertices, false);
  closed.AddLine(vertices, true);
  EXPECT_EQ(open.Count(), 2);
  ASSERT_EQ(closed.Count(), 3);
  // The closing segment comes last and joins the third vertex to the first.
  EXPECT_TRUE(closed.Items(2)->Joins(a.get(), c.get()));

  TSegmentList constraints;
  constraints.AddConstraints(open);
  // Read through the open list: AddConstraints marked the same segment objects rather than copies.
  EXPECT_EQ(open.Items(0)->Key, segkey::Constraint);
  // Both hold the segments now: one lets go without freeing (ASan checks the rest).
  while (constraints.Count() > 0) constraints.Delete(0, false);
}

TEST(TopologyTest, VertexStateFieldsAreIndependent) {
  auto v = At(0, 0);
  vstate::SetIndex(*v, 513);
  vstate::SetContour(*v, 9);
  vstate::SetConvex(*v, true);
  vstate::SetProxy(*v, true);
  // Index in the low bits, two flags at bits 16 and 17, contour from bit 18 up; 513 needs more
  // than eight bits, so a truncated index would show.
  EXPECT_EQ(vstate::Get(*v), 513u | (1u << 16) | (1u << 17) | (9u << 18));
  vstate::SetConvex(*v, false);
  EXPECT_EQ(vstate::Index(*v), 513);
  EXPECT_EQ(vstate::Contour(*v), 9);
  EXPECT_FALSE(vstate::Convex(*v));
  EXPECT_TRUE(vstate::Proxy(*v));
}

TEST(TopologyTest, AProxySitsHalfTheToleranceTowardsThePrecedingVertexAndMapsBack) {
  SetViewTolerance(0.01f);
  auto v = At(1, 1), before = At(1, 0);
  TProxyTable table;
  TVertexGL* proxy = table.Make(*v, before.get(), 0.01f);
  EXPECT_EQ(KindByte(proxy->Kind()), 0);
  EXPECT_EQ(proxy->Owner(), v.get());
  // Half of 0.01 is 0.005, taken from y = 1 towards the vertex at y = 0.
  EXPECT_FLOAT_EQ(proxy->Y(), 1 - 0.005f);
  EXPECT_TRUE(table.IsProxy(proxy));
  EXPECT_EQ(table.Source(proxy), v.get());
  // A vertex that is no proxy maps to itself, so callers can pass either kind.
  EXPECT_EQ(table.Source(v.get()), v.get());
  table.Clear();
  EXPECT_FALSE(table.IsProxy(proxy));
}

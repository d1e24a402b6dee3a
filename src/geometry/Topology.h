// The vocabulary the face algorithms share: segments between scene vertices and lists of them,
// polygons over scene vertices with their analysis flags, the working state packed into each
// vertex's scratch slot while a polygon is processed, and the proxies that stand in for a vertex
// a polygon passes through more than once.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "foundation/Vectors.h"
#include "scene/Collections.h"

namespace homara {

class TVertexGL;

// Segment keys: a non-negative key is a candidate diagonal (after sorting preparation, the bit
// pattern of its squared length + 1 as a float); negative keys mark fixed segments.
namespace segkey {
inline constexpr std::int32_t Constraint = -1;      // an input edge the result must contain
inline constexpr std::int32_t UsedConstraint = -2;  // a constraint already taken
inline constexpr std::int32_t Working3 = -3;        // triangulator states, cleared when it ends
inline constexpr std::int32_t Working4 = -4;
inline constexpr std::int32_t Working5 = -5;
}  // namespace segkey

// A plain pair of vertex references (not owned) with its key.
struct TSegmentGL {
  std::int32_t Key = 0;
  TVertexGL* A = nullptr;
  TVertexGL* B = nullptr;
  // Same two vertices, either direction.
  bool Joins(const TVertexGL* a, const TVertexGL* b) const {
    return (A == a && B == b) || (A == b && B == a);
  }
};

// The bit pattern of (float)(squared distance + 1): at least 1, so positive keys compare as
// integers in the order of the lengths.
std::int32_t LengthKey(const TVertexGL& a, const TVertexGL& b);

// Owns its segments: clearing or destroying the list frees them. A segment appended from another
// list (AddShared, AddConstraints) then belongs to both; the caller takes it out of one of them
// (Delete without freeing) before either frees it.
class TSegmentList {
 public:
  TSegmentList() = default;
  TSegmentList(const TSegmentList&) = delete;
  TSegmentList& operator=(const TSegmentList&) = delete;
  ~TSegmentList() { Clear(); }

  int Count() const { return static_cast<int>(items_.size()); }
  bool Empty() const { return items_.empty(); }
  TSegmentGL* Items(int index) const { return items_.at(static_cast<std::size_t>(index)); }
  TSegmentGL* Last() const { return items_.back(); }

  // A new segment owned by the list.
  TSegmentGL* Add(TVertexGL* a, TVertexGL* b, std::int32_t key = 0);
  // Takes the segment over; returns its index.
  int Add(TSegmentGL* segment);
  void Insert(int index, TSegmentGL* segment);
  // Takes the item out; with free it is deleted, else the caller now owns it.
  void Delete(int index, bool free);
  // The same for n items from index, always freeing.
  void DeleteRange(int index, int n);
  // Takes a segment out by identity without freeing it; false when it is not in the list.
  bool Unlink(const TSegmentGL* segment);
  int IndexOf(const TSegmentGL* segment) const;
  void Clear();
  // Empties the list without freeing: the caller now owns (or re-adds) the items, in order.
  std::vector<TSegmentGL*> Release() { return std::exchange(items_, {}); }
  // Appends other's items, which then belong to both lists.
  void AddShared(const TSegmentList& other);
  // The same, setting every appended segment's key to Constraint.
  void AddConstraints(const TSegmentList& other);
  void Reverse();
  // The consecutive pairs of the vertices (items that are not vertices are skipped); closed adds
  // the pair from the last back to the first.
  void AddLine(const TGLObjectList& vertices, bool closed);
  // Rewrites every non-negative key as LengthKey(A, B), then orders the items by key as signed
  // integers: descending puts the longest candidates first and the fixed segments last, so that
  // a scan from the end meets the constraints first, then the shortest candidates.
  void Sort(bool descending = true);

 private:
  std::vector<TSegmentGL*> items_;
};

// Flags of a polygon under analysis.
namespace polyflag {
inline constexpr std::uint16_t AxisMask = 0x3;            // first projection axis, bits 0-1
inline constexpr int SecondAxisShift = 2;                 // second projection axis, bits 2-3
inline constexpr std::uint16_t Joined = 0x10;             // joined from an outer contour and holes
inline constexpr std::uint16_t HasConstraints = 0x20;     // carries constraint segments
inline constexpr std::uint16_t Planar = 0x40;             // a plane was fitted within tolerance
inline constexpr std::uint16_t Projectable = 0x80;        // not planar, but projects without folding
inline constexpr std::uint16_t CounterClockwise = 0x100;  // winding in the projection
inline constexpr std::uint16_t SegmentsSorted = 0x200;    // candidates generated and sorted
}  // namespace polyflag

// An ordered list of vertex references (not owned) with its flags and its segment list.
class TPolygonGL : public TVertexList {
  HOMARA_PERSISTENT_CLASS(TPolygonGL)

 public:
  TVertexGL* Vertex(int index) const;
  int VertexIndex(const TVertexGL* vertex) const;
  void AddVertex(TVertexGL* vertex);

  std::uint16_t Flags() const { return flags_; }
  void SetFlags(std::uint16_t flags) { flags_ = flags; }
  bool Has(std::uint16_t flag) const { return (flags_ & flag) != 0; }
  void Set(std::uint16_t flag, bool on) { flags_ = on ? (flags_ | flag) : (flags_ & ~flag); }
  // Axes 0 x, 1 y, 2 z.
  int FirstAxis() const { return flags_ & polyflag::AxisMask; }
  int SecondAxis() const { return (flags_ >> polyflag::SecondAxisShift) & polyflag::AxisMask; }
  void SetAxes(int first, int second);
  bool AxesUnset() const { return FirstAxis() == 0 && SecondAxis() == 0; }

  TSegmentList& Segments() { return segments_; }
  const TSegmentList& Segments() const { return segments_; }

 private:
  std::uint16_t flags_ = 0;
  TSegmentList segments_;
};

// Owns its polygons: an outer contour with its holes, or the regions of a face.
class TPolygonList {
 public:
  int Count() const { return static_cast<int>(items_.size()); }
  TPolygonGL* Items(int index) const { return items_.at(static_cast<std::size_t>(index)).get(); }
  TPolygonGL* Add(std::unique_ptr<TPolygonGL> polygon);
  TPolygonGL* AddNew() { return Add(std::make_unique<TPolygonGL>()); }
  std::unique_ptr<TPolygonGL> Extract(int index);
  void Delete(int index) { Extract(index); }
  void Clear() { items_.clear(); }

 private:
  std::vector<std::unique_ptr<TPolygonGL>> items_;
};

// The working state a vertex carries in its scratch slot (Tag) while a polygon is processed:
// bits 0-15 its index in the current polygon, bit 16 convex, bit 17 proxy, bits 18-31 the number
// of the contour it came from. Cleared when the procedure ends.
namespace vstate {
inline constexpr std::uint32_t IndexMask = 0xFFFF;
inline constexpr std::uint32_t ConvexBit = 1u << 16;
inline constexpr std::uint32_t ProxyBit = 1u << 17;
inline constexpr int ContourShift = 18;
inline constexpr std::uint32_t ContourLimit = 1u << 14;

std::uint32_t Get(const TVertexGL& vertex);
void Put(TVertexGL& vertex, std::uint32_t state);
inline int Index(const TVertexGL& v) { return static_cast<int>(Get(v) & IndexMask); }
inline bool Convex(const TVertexGL& v) { return (Get(v) & ConvexBit) != 0; }
inline bool Proxy(const TVertexGL& v) { return (Get(v) & ProxyBit) != 0; }
inline int Contour(const TVertexGL& v) { return static_cast<int>(Get(v) >> ContourShift); }
void SetIndex(TVertexGL& vertex, int index);
void SetConvex(TVertexGL& vertex, bool convex);
void SetProxy(TVertexGL& vertex, bool proxy);
void SetContour(TVertexGL& vertex, int contour);
inline void Clear(TVertexGL& vertex) { Put(vertex, 0); }
}  // namespace vstate

// Proxies for vertices a polygon passes through more than once, which the triangulator cannot
// tell apart: kind-0 vertices moved half the tolerance towards the preceding polygon vertex,
// owned by this table, whose Owner is their source vertex. Results are mapped back through
// Source before they leave a procedure; the table frees the proxies when cleared or destroyed.
class TProxyTable {
 public:
  TProxyTable() = default;
  TProxyTable(const TProxyTable&) = delete;
  TProxyTable& operator=(const TProxyTable&) = delete;
  ~TProxyTable() { Clear(); }

  // A new proxy of source placed towards preceding (null: at the source itself).
  TVertexGL* Make(TVertexGL& source, const TVertexGL* preceding, float tolerance);
  // The source of a proxy of this table; any other vertex is its own source.
  TVertexGL* Source(TVertexGL* vertex) const;
  bool IsProxy(const TVertexGL* vertex) const;
  int Count() const { return static_cast<int>(entries_.size()); }
  // Puts every source back at the position recorded when its first proxy was made.
  void RestorePositions();
  // Frees every proxy and forgets every source.
  void Clear();

 private:
  struct TEntry {
    TVertexGL* Source = nullptr;
    TVec3f Position{};
    std::vector<std::unique_ptr<TVertexGL>> Proxies;
  };
  std::vector<TEntry> entries_;
  std::unordered_map<const TVertexGL*, TVertexGL*> sources_;  // proxy to source
};

}  // namespace homara

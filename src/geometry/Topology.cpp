// See Topology.h.
#include "geometry/Topology.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <stdexcept>

#include "scene/VertexGL.h"

namespace homara {

std::int32_t LengthKey(const TVertexGL& a, const TVertexGL& b) {
  const TVec3f& p = a.Position();
  const TVec3f& q = b.Position();
  const float dx = q.x - p.x, dy = q.y - p.y, dz = q.z - p.z;
  const float key = dx * dx + dy * dy + dz * dz + 1.0f;
  // An overflowing length still sorts as the longest.
  return std::bit_cast<std::int32_t>(std::isfinite(key) ? key : std::numeric_limits<float>::max());
}

// ---- TSegmentList ----

TSegmentGL* TSegmentList::Add(TVertexGL* a, TVertexGL* b, std::int32_t key) {
  // If push_back throws, the unique_ptr still frees the segment; ownership is released only once
  // the list holds the pointer.
  auto segment = std::make_unique<TSegmentGL>(TSegmentGL{key, a, b});
  items_.push_back(segment.get());
  return segment.release();
}

int TSegmentList::Add(TSegmentGL* segment) {
  items_.push_back(segment);
  return Count() - 1;
}

void TSegmentList::Insert(int index, TSegmentGL* segment) {
  if (index < 0 || index > Count()) throw std::out_of_range("segment index");
  items_.insert(items_.begin() + index, segment);
}

void TSegmentList::Delete(int index, bool free) {
  // Items checks the index and throws, so a bad one changes and frees nothing.
  TSegmentGL* segment = Items(index);
  items_.erase(items_.begin() + index);
  if (free) delete segment;
}

void TSegmentList::DeleteRange(int index, int n) {
  if (n <= 0) return;
  // The whole range is checked before the first delete, so a failing call leaves the list as it
  // was.
  if (index < 0 || index + n > Count()) throw std::out_of_range("segment range");
  for (int i = index; i < index + n; ++i) delete items_[static_cast<std::size_t>(i)];
  items_.erase(items_.begin() + index, items_.begin() + index + n);
}

bool TSegmentList::Unlink(const TSegmentGL* segment) {
  const int index = IndexOf(segment);
  if (index < 0) return false;
  items_.erase(items_.begin() + index);
  return true;
}

int TSegmentList::IndexOf(const TSegmentGL* segment) const {
  const auto it = std::find(items_.begin(), items_.end(), segment);
  return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

void TSegmentList::Clear() {
  for (TSegmentGL* segment : items_) delete segment;
  items_.clear();
}

void TSegmentList::AddShared(const TSegmentList& other) {
  // Appending a list to itself would hold each pointer twice, and Clear would then delete it
  // twice.
  if (&other == this) return;
  items_.insert(items_.end(), other.items_.begin(), other.items_.end());
}

void TSegmentList::AddConstraints(const TSegmentList& other) {
  if (&other == this) return;
  for (TSegmentGL* segment : other.items_) {
    // The segment itself is shared, so the other list sees the new key too.
    segment->Key = segkey::Constraint;
    items_.push_back(segment);
  }
}

void TSegmentList::Reverse() { std::reverse(items_.begin(), items_.end()); }

void TSegmentList::AddLine(const TGLObjectList& vertices, bool closed) {
  std::vector<TVertexGL*> points;
  for (int i = 0; i < vertices.Count(); ++i)
    if (auto* v = dynamic_cast<TVertexGL*>(vertices.Object(i))) points.push_back(v);
  if (points.size() < 2) return;
  for (std::size_t i = 0; i + 1 < points.size(); ++i) Add(points[i], points[i + 1]);
  // With two points the closing pair would repeat the only edge backwards; three closed points
  // give three segments.
  if (closed && points.size() > 2) Add(points.back(), points.front());
}

void TSegmentList::Sort(bool descending) {
  // Keys are recomputed on each sort, so vertices moved since the last one are ordered by where
  // they are now. Ends 2 apart give the bits of 5.0.
  for (TSegmentGL* segment : items_)
    if (segment->Key >= 0 && segment->A != nullptr && segment->B != nullptr)
      segment->Key = LengthKey(*segment->A, *segment->B);
  // Stable, so that equal keys keep the order they were offered in.
  if (descending)
    std::stable_sort(items_.begin(), items_.end(),
                     [](const TSegmentGL* a, const TSegmentGL* b) { return a->Key > b->Key; });
  else
    std::stable_sort(items_.begin(), items_.end(),
                     [](const TSegmentGL* a, const TSegmentGL* b) { return a->Key < b->Key; });
}

// ---- TPolygonGL, TPolygonList ----

TVertexGL* TPolygonGL::Vertex(int index) const { return static_cast<TVertexGL*>(Object(index)); }

int TPolygonGL::VertexIndex(const TVertexGL* vertex) const { return IndexOf(vertex); }

void TPolygonGL::AddVertex(TVertexGL* vertex) { Add(vertex); }

// Axes 1 and 2 are stored as 1 + (2 << 2) = 9 in the low four bits; the flags above them survive.
void TPolygonGL::SetAxes(int first, int second) {
  flags_ = static_cast<std::uint16_t>((flags_ & ~0xF) | (first & polyflag::AxisMask) |
                                      ((second & polyflag::AxisMask) << polyflag::SecondAxisShift));
}

// The returned pointer stays valid while the list grows, because only the owning pointers move.
TPolygonGL* TPolygonList::Add(std::unique_ptr<TPolygonGL> polygon) {
  items_.push_back(std::move(polygon));
  return items_.back().get();
}

std::unique_ptr<TPolygonGL> TPolygonList::Extract(int index) {
  auto polygon = std::move(items_.at(static_cast<std::size_t>(index)));
  items_.erase(items_.begin() + index);
  return polygon;
}

// ---- working state ----

namespace vstate {

std::uint32_t Get(const TVertexGL& vertex) { return static_cast<std::uint32_t>(vertex.Tag()); }
void Put(TVertexGL& vertex, std::uint32_t state) { vertex.SetTag(static_cast<std::int32_t>(state)); }

// Only 16 bits are kept, so index 65536 is stored as 0.
void SetIndex(TVertexGL& vertex, int index) {
  Put(vertex, (Get(vertex) & ~IndexMask) | (static_cast<std::uint32_t>(index) & IndexMask));
}
void SetConvex(TVertexGL& vertex, bool convex) {
  Put(vertex, convex ? Get(vertex) | ConvexBit : Get(vertex) & ~ConvexBit);
}
void SetProxy(TVertexGL& vertex, bool proxy) {
  Put(vertex, proxy ? Get(vertex) | ProxyBit : Get(vertex) & ~ProxyBit);
}
void SetContour(TVertexGL& vertex, int contour) {
  // The low 18 bits hold index, convex and proxy and are carried over; contour numbers wrap at
  // 16384, so 16385 is stored as 1.
  const std::uint32_t low = Get(vertex) & ((1u << ContourShift) - 1);
  Put(vertex, low | ((static_cast<std::uint32_t>(contour) % ContourLimit) << ContourShift));
}

}  // namespace vstate

// ---- TProxyTable ----

TVertexGL* TProxyTable::Make(TVertexGL& source, const TVertexGL* preceding, float tolerance) {
  auto entry =
      std::find_if(entries_.begin(), entries_.end(), [&](const TEntry& e) { return e.Source == &source; });
  // The position is recorded only with a source's first proxy; later proxies join the same entry.
  if (entry == entries_.end()) {
    entries_.push_back(TEntry{&source, source.Position(), {}});
    entry = entries_.end() - 1;
  }
  TVec3f at = source.Position();
  if (preceding != nullptr) {
    const TVec3f& p = preceding->Position();
    const float dx = p.x - at.x, dy = p.y - at.y, dz = p.z - at.z;
    const float length = std::sqrt(dx * dx + dy * dy + dz * dz);
    if (length > 0) {
      // The half-length cap keeps the proxy from reaching the preceding vertex: with tolerance
      // 0.02, a neighbour 1 away gives a shift of 0.01, but one 0.01 away gives 0.005.
      const float step = std::min(tolerance * 0.5f, length * 0.5f) / length;
      at = {at.x + dx * step, at.y + dy * step, at.z + dz * step};
    }
  }
  auto proxy = std::make_unique<TVertexGL>();
  proxy->SetKind(TObjectKind::UndoPresenceA);
  proxy->SetPosition(at);
  proxy->SetOwner(&source);
  // Moving the unique_ptr into the entry below does not move the vertex, so this address remains a
  // valid key.
  sources_[proxy.get()] = &source;
  entry->Proxies.push_back(std::move(proxy));
  return entry->Proxies.back().get();
}

bool TProxyTable::IsProxy(const TVertexGL* vertex) const { return sources_.contains(vertex); }

// Maps back one step only: a proxy made from another proxy yields that proxy, not the first
// vertex.
TVertexGL* TProxyTable::Source(TVertexGL* vertex) const {
  const auto it = sources_.find(vertex);
  return it == sources_.end() ? vertex : it->second;
}

void TProxyTable::RestorePositions() {
  for (const TEntry& e : entries_) e.Source->SetPosition(e.Position);
}

void TProxyTable::Clear() {
  // The keys are addresses of proxies the next line frees; one left behind could match a later
  // vertex allocated at the same address.
  sources_.clear();
  entries_.clear();
}

}  // namespace homara

// See Tesser.h.
#include "geometry/Tesser.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <unordered_map>

#include "foundation/AppState.h"
#include "foundation/Predicates.h"
#include "foundation/Tolerance.h"
#include "geometry/PolygonAnalysis.h"
#include "scene/LineGL.h"
#include "scene/SceneConstants.h"
#include "scene/VertexGL.h"
#include "scene/VertexListOps.h"

namespace homara {

namespace {

// Where the vertex stands in the polygon by its numbered state, or -1 when it is not there.
int PositionIn(const TPolygonGL& polygon, const TVertexGL* vertex) {
  const int k = vstate::Index(*vertex);
  return k < polygon.Count() && polygon.Vertex(k) == vertex ? k : -1;
}

// Twice the signed area of the corners from..to (cyclic, inclusive) closed by to -> from, on
// axes (u, v), measured from the first corner so that large coordinates keep their precision.
double RangeArea(const TPolygonGL& polygon, int from, int to, int u, int v) {
  const int n = polygon.Count();
  const TVec3f& o = polygon.Vertex(from)->Position();
  double sum = 0;
  double pu = 0, pv = 0;
  for (int k = (from + 1) % n;; k = (k + 1) % n) {
    const TVec3f& p = polygon.Vertex(k)->Position();
    const double qu = double(p[u]) - o[u], qv = double(p[v]) - o[v];
    sum += pu * qv - qu * pv;
    pu = qu, pv = qv;
    if (k == to) break;
  }
  return sum;
}

// Whether the direction from corner k of the outline towards target lies inside the outline's
// angle there (on axes u, v; sign +1 for a counter-clockwise outline, -1 for a clockwise one).
bool InCone(const TPolygonGL& polygon, int k, const TVec3f& target, int u, int v, double sign) {
  const int n = polygon.Count();
  const TVec3f& x = polygon.Vertex(k)->Position();
  const TVec3f& p = polygon.Vertex((k + n - 1) % n)->Position();
  const TVec3f& q = polygon.Vertex((k + 1) % n)->Position();
  auto left = [&](const TVec3f& a, const TVec3f& b, const TVec3f& c) {
    return sign * SignedArea(a, b, c, u, v);
  };
  if (left(x, q, p) >= 0) return left(x, target, p) > 0 && left(target, x, q) > 0;
  return !(left(x, target, q) >= 0 && left(target, x, p) >= 0);
}

float TriangleKey(const TVertexGL& a, const TVertexGL& b, const TVertexGL& c) {
  const TVec3f cross = Cross(b.Position() - a.Position(), c.Position() - a.Position());
  const float key = SqrLength(cross) + 1.0f;
  return std::isfinite(key) ? key : std::numeric_limits<float>::max();
}

}  // namespace

// ---- free helpers ----

void AddCandidate(TSegmentList& list, TVertexGL* a, TVertexGL* b) {
  const int n = list.Count();
  const std::int32_t key = LengthKey(*a, *b);
  if (n < kMaxCandidates - 1) {
    list.Add(a, b, key);
    return;
  }
  if (n == kMaxCandidates - 1) {
    list.Add(a, b, key);
    list.Sort();
    return;
  }
  // Sorted longest first: the new one goes in order, the longest leaves.
  if (key < list.Last()->Key) {
    list.Add(a, b, key);
  } else if (key < list.Items(0)->Key) {
    int low = 0, high = n;  // first position whose key is below the new one
    while (low < high) {
      const int mid = (low + high) / 2;
      if (list.Items(mid)->Key < key)
        high = mid;
      else
        low = mid + 1;
    }
    list.Insert(low, new TSegmentGL{key, a, b});
  } else {
    return;
  }
  list.Delete(0, true);
}

void TCandidateCollector::Offer(TVertexGL* a, TVertexGL* b) {
  offers_.push_back({LengthKey(*a, *b), a, b});
  if (offers_.size() >= 4 * static_cast<std::size_t>(kMaxCandidates)) Trim();
}

void TCandidateCollector::Trim() {
  if (offers_.size() <= static_cast<std::size_t>(kMaxCandidates)) return;
  const auto cut = offers_.begin() + kMaxCandidates;
  std::nth_element(offers_.begin(), cut, offers_.end(),
                   [](const TOffer& x, const TOffer& y) { return x.Key < y.Key; });
  offers_.erase(cut, offers_.end());
}

void TCandidateCollector::MoveInto(TSegmentList& list) {
  Trim();
  std::stable_sort(offers_.begin(), offers_.end(),
                   [](const TOffer& x, const TOffer& y) { return x.Key > y.Key; });
  for (const TOffer& offer : offers_) list.Add(offer.A, offer.B, offer.Key);
  offers_.clear();
}

bool ValidBy3DRule(const TVec3f& a1, const TVec3f& a0, const TVec3f& b0, const TVec3f& b1) {
  if (IsNull(a1) || IsNull(a0) || IsNull(b0) || IsNull(b1)) return false;
  const float e = Dot(a1, b0), d = Dot(a1, b1), f = Dot(a0, b0), g = Dot(a0, b1);
  return (e > d && e > f && e >= g) || (g >= e && g > d && g > f);
}

// ---- life cycle ----

TBaseTesser::TBaseTesser() = default;

TBaseTesser::~TBaseTesser() = default;

void TBaseTesser::AddConstraints(std::span<TVertexGL* const> vertices) {
  for (std::size_t k = 0; k + 1 < vertices.size(); k += 2) {
    TVertexGL* a = vertices[k];
    TVertexGL* b = vertices[k + 1];
    if (a == nullptr || b == nullptr || a == b) continue;
    if (a->Kind() != TObjectKind::Vertex || b->Kind() != TObjectKind::Vertex) continue;
    constraints_.Add(a, b, segkey::Constraint);
  }
}

void TBaseTesser::TPartDeleter::operator()(TPolygonGL* polygon) const {
  if (tesser != nullptr) tesser->ReleaseShared(*polygon);
  delete polygon;
}

TBaseTesser::TPart TBaseTesser::NewPart() const { return TPart(new TPolygonGL, TPartDeleter{this}); }

void TBaseTesser::Discard(TSegmentGL* segment) const {
  if (!IsConstraint(segment)) delete segment;
}

void TBaseTesser::ReleaseShared(TPolygonGL& polygon) const {
  for (TSegmentGL* segment : polygon.Segments().Release()) Discard(segment);
}

void TBaseTesser::Execute() {
  try {
    Run();
  } catch (...) {
    // Whatever triangles exist must not point at proxies, which go now.
    try {
      MapProxies();
      for (TVertexGL* v : touched_) vstate::Clear(*v);
      FinishConstraints();
    } catch (...) {
    }
    touched_.clear();
    contourPairs_.clear();
    ReportFatal(kTesserFatalCode);
  }
}

void TBaseTesser::Run() {
  triangles_.Clear();
  unjoinedHoles_ = 0;
  contourPairs_.clear();
  touched_.clear();
  touchProxies_.clear();
  constraintSet_.clear();
  if (contours_ == nullptr || contours_->Count() == 0) return;
  for (int k = 0; k < constraints_.Count(); ++k) constraintSet_.insert(constraints_.Items(k));
  {
    TPart working = BuildWorkingPolygon();
    if (working && working->Count() > 2) {
      expectedTriangles_ = 3 * working->Count() - 6;
      if (OnProgress) OnProgress(10);
      SplitPolygon(*working);
    }
  }
  MapProxies();
  FinishTriangles();
  FinishConstraints();
  contourPairs_.clear();
}

// ---- the working polygon ----

std::vector<TVertexGL*> TBaseTesser::ContourVertices(int contour) const {
  std::vector<TVertexGL*> vertices;
  const auto* line = dynamic_cast<const TLineGL*>(contours_->Object(contour));
  if (line == nullptr) return vertices;
  for (int i = 0; i < line->VertexCount(); ++i)
    if (TVertexGL* v = line->Vertex(i)) vertices.push_back(v);
  return vertices;
}

TBaseTesser::TPart TBaseTesser::BuildWorkingPolygon() {
  std::vector<TPart> parts;
  for (int c = 0; c < contours_->Count(); ++c) {
    const std::vector<TVertexGL*> vertices = ContourVertices(c);
    if (vertices.size() < 3) {
      if (c == 0) return nullptr;
      continue;  // a hole of fewer than 3 corners encloses nothing
    }
    TPart part = NewPart();
    for (TVertexGL* v : vertices) {
      part->AddVertex(v);
      touched_.push_back(v);
      vstate::Clear(*v);
    }
    parts.push_back(std::move(part));
  }
  if (parts.empty()) return nullptr;
  TPolygonGL& outer = *parts[0];
  if (!AnalysePolygon(outer)) FindProjection(outer);

  if (parts.size() == 1) {
    MakeProxies(outer);
    for (int k = 0; k < outer.Count(); ++k) vstate::Clear(*outer.Vertex(k));
    if (!constraints_.Empty()) {
      outer.Set(polyflag::HasConstraints, true);
      outer.Segments().AddConstraints(constraints_);
    }
    if (outer.Has(polyflag::Planar)) {
      MarkConvex(outer);
    } else if (constraints_.Empty()) {
      Number(outer);
      TCandidateCollector candidates;
      for (int i = 0; i < outer.Count(); ++i)
        for (int j = i + 2; j < outer.Count(); ++j) {
          if (i == 0 && j == outer.Count() - 1) continue;
          if (vstate::Proxy(*outer.Vertex(i)) || vstate::Proxy(*outer.Vertex(j))) continue;
          candidates.Offer(outer.Vertex(i), outer.Vertex(j));
        }
      candidates.MoveInto(outer.Segments());
      outer.Set(polyflag::SegmentsSorted, outer.Segments().Count() < kMaxCandidates);
    }
    Number(outer);
    return std::move(parts[0]);
  }

  // Holes run against the outer boundary, so that the joined outline keeps the face on one side.
  if (outer.Has(polyflag::Planar | polyflag::Projectable)) {
    const bool ccw = outer.Has(polyflag::CounterClockwise);
    for (std::size_t h = 1; h < parts.size(); ++h)
      if (PolygonWinding(*parts[h], outer.FirstAxis(), outer.SecondAxis()) == ccw)
        ReverseList(*parts[h], false);
  }
  for (TPart& part : parts) MakeProxies(*part);
  for (TPart& part : parts)
    for (int k = 0; k < part->Count(); ++k) vstate::Clear(*part->Vertex(k));
  JoinContours(parts);
  TPart joined = std::move(parts[0]);
  parts.clear();
  joined->Set(polyflag::Joined, true);
  if (!AnalysePolygon(*joined)) {
    joined->SetAxes(0, 0);
    joined->Set(polyflag::Projectable, false);
    FindProjection(*joined);
  }
  bool constrained = false;
  for (int k = 0; k < joined->Segments().Count(); ++k)
    constrained = constrained || joined->Segments().Items(k)->Key == segkey::Constraint;
  joined->Set(polyflag::HasConstraints, constrained);
  joined->Set(polyflag::SegmentsSorted, joined->Segments().Count() < kMaxCandidates);
  Number(*joined);
  return joined;
}

void TBaseTesser::MakeProxies(TPolygonGL& polygon) {
  // A slot already numbered means the vertex came before, in this contour or an earlier one.
  const int n = polygon.Count();
  for (int k = 0; k < n; ++k) {
    TVertexGL* v = polygon.Vertex(k);
    if (vstate::Get(*v) != 0) {
      polygon.Put(k, proxies_.Make(*v, polygon.Vertex((k + n - 1) % n)));
      touchProxies_.push_back(polygon.Vertex(k));
    } else {
      vstate::Put(*v, static_cast<std::uint32_t>(touched_.size() + k + 1));
    }
  }
}

void TBaseTesser::Number(TPolygonGL& polygon) const {
  for (int k = 0; k < polygon.Count(); ++k) {
    TVertexGL& v = *polygon.Vertex(k);
    const std::uint32_t kept = vstate::Get(v) & ~(vstate::IndexMask | vstate::ProxyBit);
    const std::uint32_t proxy = proxies_.Count() > 0 && proxies_.IsProxy(&v) ? vstate::ProxyBit : 0;
    vstate::Put(v, kept | proxy | (static_cast<std::uint32_t>(k) & vstate::IndexMask));
  }
}

bool TBaseTesser::Related(const TVertexGL* x, const TVertexGL* y) const {
  if (x == y) return true;
  return proxies_.Count() > 0 &&
         proxies_.Source(const_cast<TVertexGL*>(x)) == proxies_.Source(const_cast<TVertexGL*>(y));
}

// ---- joining holes ----

void TBaseTesser::RecordContourPairs(const TSegmentList& candidates,
                                     const std::unordered_map<const TVertexGL*, int>& contourOf) {
  for (int c = 0; c < constraints_.Count(); ++c) {
    const TSegmentGL& constraint = *constraints_.Items(c);
    const auto ia = contourOf.find(constraint.A), ib = contourOf.find(constraint.B);
    if (ia == contourOf.end() || ib == contourOf.end()) continue;
    const int ca = ia->second, cb = ib->second;
    for (const TVertexGL* end : {constraint.A, constraint.B}) {
      double best = std::numeric_limits<double>::infinity();
      std::pair<int, int> pair{-1, -1};
      for (int k = 0; k < candidates.Count(); ++k) {
        const TSegmentGL& bridge = *candidates.Items(k);
        const int sa = vstate::Contour(*bridge.A), sb = vstate::Contour(*bridge.B);
        if ((sa == ca || sa == cb) && (sb == ca || sb == cb)) continue;  // no third contour
        const double score = double(SqrDistance(bridge.A->Position(), end->Position())) +
                             SqrDistance(bridge.B->Position(), end->Position()) +
                             std::bit_cast<float>(bridge.Key);
        if (score < best) best = score, pair = {std::min(sa, sb), std::max(sa, sb)};
      }
      if (pair.first >= 0) contourPairs_.insert(pair);
    }
  }
}

bool TBaseTesser::PairRecorded(int first, int second) const {
  return contourPairs_.contains({std::min(first, second), std::max(first, second)});
}

bool TBaseTesser::BridgeClear(const std::vector<TPart>& contours, const std::vector<bool>& joined,
                              const TPolygonGL& outer, const TSegmentGL& bridge) const {
  if (CrossesBoundary(outer, *bridge.A, *bridge.B)) return false;
  for (std::size_t c = 1; c < contours.size(); ++c)
    if (!joined[c] && CrossesBoundary(*contours[c], *bridge.A, *bridge.B)) return false;
  return true;
}

void TBaseTesser::JoinContours(std::vector<TPart>& contours) {
  const int m = static_cast<int>(contours.size());
  TPolygonGL& outer = *contours[0];
  const bool projected = outer.Has(polyflag::Planar | polyflag::Projectable);
  // Contour membership by identity: the scratch slots of vertices elsewhere mean nothing.
  std::unordered_map<const TVertexGL*, int> contourOf;
  for (int c = 0; c < m; ++c) {
    TPolygonGL& polygon = *contours[static_cast<std::size_t>(c)];
    // Holes take the outer boundary's projection for the crossing tests.
    if (c > 0) polygon.SetFlags(outer.Flags() & ~polyflag::Joined);
    for (int k = 0; k < polygon.Count(); ++k) {
      vstate::SetContour(*polygon.Vertex(k), c);
      if (!proxies_.IsProxy(polygon.Vertex(k))) contourOf[polygon.Vertex(k)] = c;
    }
    Number(polygon);
  }
  std::vector<bool> joined(static_cast<std::size_t>(m), false);
  joined[0] = true;

  auto generate = [&](bool onlyFromJoined) {
    TCandidateCollector collector;
    for (int a = 0; a < m; ++a)
      for (int b = a + 1; b < m; ++b) {
        if (onlyFromJoined && joined[std::size_t(a)] == joined[std::size_t(b)]) continue;
        const TPolygonGL& pa = *contours[std::size_t(a)];
        const TPolygonGL& pb = *contours[std::size_t(b)];
        for (int i = 0; i < pa.Count(); ++i) {
          if (vstate::Proxy(*pa.Vertex(i))) continue;
          for (int j = 0; j < pb.Count(); ++j)
            if (!vstate::Proxy(*pb.Vertex(j))) collector.Offer(pa.Vertex(i), pb.Vertex(j));
        }
      }
    TSegmentList candidates;
    collector.MoveInto(candidates);
    return candidates.Release();
  };

  TSegmentList& list = outer.Segments();
  {
    std::vector<TSegmentGL*> first = generate(false);
    if (m > 3) {
      TSegmentList view;
      for (TSegmentGL* s : first) view.Add(s);
      RecordContourPairs(view, contourOf);
      view.Release();
    }
    for (TSegmentGL* s : first) list.Add(s);
  }
  list.AddConstraints(constraints_);

  // One scan from the end of the list (constraints first, then the shortest bridges); every
  // splice starts it again. Returns whether anything was joined.
  auto scan = [&](bool firstPass, bool useTable) {
    bool any = false;
    for (int k = list.Count() - 1; k >= 0; --k) {
      TSegmentGL* s = list.Items(k);
      if (s->Key < segkey::Constraint) continue;
      const auto ia = contourOf.find(s->A), ib = contourOf.find(s->B);
      if (ia == contourOf.end() || ib == contourOf.end()) continue;
      TVertexGL* a = s->A;
      TVertexGL* b = s->B;
      int ca = ia->second, cb = ib->second;
      if (ca == cb) continue;
      if (!joined[std::size_t(ca)] && joined[std::size_t(cb)]) std::swap(a, b), std::swap(ca, cb);
      if (!joined[std::size_t(ca)] || joined[std::size_t(cb)]) continue;
      if (firstPass && ca != 0) continue;
      if (useTable && !IsConstraint(s) && ca != 0 && PairRecorded(ca, cb)) continue;
      TPolygonGL& hole = *contours[std::size_t(cb)];
      if (PositionIn(outer, a) < 0 || PositionIn(hole, b) < 0) continue;
      const bool clear = !projected || BridgeClear(contours, joined, outer, *s);
      if (!clear || !Splice(outer, hole, a, b)) {
        // A bridge that crosses an outline now crosses it for good.
        if (!IsConstraint(s)) list.Delete(k, true);
        continue;
      }
      joined[std::size_t(cb)] = true;
      any = true;
      Number(outer);
      if (IsConstraint(s)) {
        s->Key = segkey::Working4;
        list.Delete(k, false);
        list.Add(s);
      } else {
        list.Delete(k, true);
      }
      k = list.Count();
    }
    return any;
  };

  scan(true, false);
  while (std::find(joined.begin(), joined.end(), false) != joined.end()) {
    // The capped list may hold no bridge to what is left: offer every joined-to-unjoined pair
    // again. Pairs of two unjoined holes cannot be used in this pass and would only crowd the cap.
    std::vector<TSegmentGL*> kept;
    for (TSegmentGL* s : list.Release()) {
      if (s->Key < 0)
        kept.push_back(s);
      else
        delete s;
    }
    for (TSegmentGL* s : generate(true)) list.Add(s);
    for (TSegmentGL* s : kept) list.Add(s);
    list.Sort();
    if (!scan(false, true) && !scan(false, false)) break;  // no bridge reaches what is left
  }
  unjoinedHoles_ = static_cast<int>(std::count(joined.begin(), joined.end(), false));
  // Segments to left-out holes can never be used.
  for (int k = list.Count() - 1; k >= 0; --k) {
    TSegmentGL* s = list.Items(k);
    if (PositionIn(outer, s->A) >= 0 && PositionIn(outer, s->B) >= 0) continue;
    list.Delete(k, false);
    Discard(s);
  }
}

bool TBaseTesser::Splice(TPolygonGL& outer, TPolygonGL& hole, TVertexGL* outerEnd, TVertexGL* holeEnd) {
  const int n = outer.Count(), h = hole.Count();
  const int t = PositionIn(hole, holeEnd);
  if (t < 0 || n < 3) return false;
  // The outer end may stand in the outline more than once (it carries a bridge already): the
  // bridge leaves from the occurrence whose corner opens towards it.
  int at = -1;
  if (outer.Has(polyflag::Planar | polyflag::Projectable)) {
    const int u = outer.FirstAxis(), v = outer.SecondAxis();
    const double sign = outer.Has(polyflag::CounterClockwise) ? 1 : -1;
    for (int k = 0; k < n && at < 0; ++k)
      if (Related(outer.Vertex(k), outerEnd) && InCone(outer, k, holeEnd->Position(), u, v, sign)) at = k;
  } else {
    at = PositionIn(outer, outerEnd);
  }
  if (at < 0) return false;
  TVertexGL* corner = outer.Vertex(at);
  std::vector<TVertexGL*> order;
  order.reserve(static_cast<std::size_t>(n + h + 2));
  for (int k = 0; k <= at; ++k) order.push_back(outer.Vertex(k));
  for (int s = 0; s < h; ++s) order.push_back(hole.Vertex((t + s) % h));
  TVertexGL* holeAgain = proxies_.Make(*holeEnd, hole.Vertex((t + h - 1) % h));
  vstate::SetContour(*holeAgain, vstate::Contour(*holeEnd));
  TVertexGL* outerAgain = proxies_.Make(*proxies_.Source(corner), holeAgain);
  vstate::SetContour(*outerAgain, vstate::Contour(*corner));
  order.push_back(holeAgain);
  order.push_back(outerAgain);
  for (int k = at + 1; k < n; ++k) order.push_back(outer.Vertex(k));
  outer.Clear();
  for (TVertexGL* x : order) outer.AddVertex(x);
  return true;
}

// ---- splitting ----

void TBaseTesser::SplitPolygon(TPolygonGL& polygon) {
  int attempts = 0;  // failed searches since the last split
  while (polygon.Count() >= 4) {
    Number(polygon);
    int i = -1, j = -1;
    const bool found =
        SplitAtRepeat(polygon, i, j) ||
        (polygon.Segments().Empty() && polygon.Has(polyflag::Planar) && !polygon.Has(polyflag::Joined)
             ? FindDiagonal(polygon, i, j)
             : ScanSegments(polygon, i, j));
    if (!found) {
      const int n = polygon.Count();
      const int windows = n <= kCandidateWindow ? 1 : n / kCandidateWindow + 1;
      // One more round for a joined outline, which first falls back to a plain one.
      if (++attempts > windows + 1) {
        Fan(polygon);
        return;
      }
      if (polygon.Has(polyflag::Joined)) {
        polygon.Set(polyflag::Joined, false);
        if (polygon.Has(polyflag::Planar)) {
          MarkConvex(polygon);
          continue;
        }
      }
      if (n > kCandidateWindow && attempts > 1) RotateToFirst(polygon, kCandidateWindow % n);
      GenerateCandidates(polygon);
      continue;
    }
    attempts = 0;
    TPart part = SplitAlong(polygon, i, j);
    Reanalyse(*part);
    SplitPolygon(*part);
    part.reset();
    Reanalyse(polygon);
  }
  if (polygon.Count() == 3) Emit(polygon.Vertex(0), polygon.Vertex(1), polygon.Vertex(2));
}

bool TBaseTesser::SplitAtRepeat(const TPolygonGL& polygon, int& i, int& j) const {
  // Where the outline touches itself no ordinary diagonal passes the touching point (one that
  // seems to would run along an edge there): the vertex and its stand-in part the two loops
  // that meet at it, first of all.
  const int n = polygon.Count();
  for (TVertexGL* x : touchProxies_) {
    const int k = PositionIn(polygon, x);
    const int at = k < 0 ? -1 : PositionIn(polygon, proxies_.Source(x));
    if (at < 0) continue;
    i = std::min(at, k), j = std::max(at, k);
    if (j - i < 2 || j - i > n - 2) continue;
    if (DiagonalValid(polygon, i, j)) return true;
  }
  return false;
}

bool TBaseTesser::FindDiagonal(TPolygonGL& polygon, int& i, int& j) {
  const int n = polygon.Count();
  int reflex = -1;
  for (int k = 0; k < n && reflex < 0; ++k)
    if (!vstate::Convex(*polygon.Vertex(k))) reflex = k;
  if (reflex < 0) return false;
  if (reflex > 0) {
    RotateToFirst(polygon, reflex);
    Number(polygon);
  }
  long work = 0;
  for (i = 0; i < n; ++i) {
    const bool convex = vstate::Convex(*polygon.Vertex(i));
    for (j = n - 1; j >= i + 2; --j) {
      if (i == 0 && j == n - 1) continue;
      if (vstate::Convex(*polygon.Vertex(j)) == convex) continue;
      work += n;
      if (work > kDiagonalSearchBudget) return false;
      if (DiagonalValid(polygon, i, j)) return true;
    }
  }
  return false;
}

bool TBaseTesser::ScanSegments(TPolygonGL& polygon, int& i, int& j) {
  TSegmentList& list = polygon.Segments();
  for (int k = list.Count() - 1; k >= 0; --k) {
    TSegmentGL* s = list.Items(k);
    if (s->Key < segkey::Constraint) continue;
    const bool constraint = IsConstraint(s);
    const int pa = PositionIn(polygon, s->A), pb = PositionIn(polygon, s->B);
    if (pa < 0 || pb < 0 || pa == pb) {
      list.Delete(k, false);
      Discard(s);
      continue;
    }
    const int n = polygon.Count();
    if (std::abs(pa - pb) == 1 || std::abs(pa - pb) == n - 1) {
      // Already an outline edge, so an edge of the result.
      if (constraint) s->Key = segkey::UsedConstraint;
      list.Delete(k, false);
      Discard(s);
      continue;
    }
    int a = 0, b = 0;
    if (SegmentUsable(polygon, *s, a, b)) {
      if (constraint) s->Key = segkey::UsedConstraint;
      list.Delete(k, false);
      Discard(s);
      i = std::min(a, b), j = std::max(a, b);
      return true;
    }
    // A constraint waits for a later part; a candidate that failed here is spent.
    if (!constraint) list.Delete(k, true);
  }
  return false;
}

bool TBaseTesser::SegmentUsable(const TPolygonGL& polygon, const TSegmentGL& segment, int& i, int& j) const {
  i = PositionIn(polygon, segment.A), j = PositionIn(polygon, segment.B);
  if (i < 0 || j < 0 || i == j) return false;
  if (vstate::Proxy(*segment.A) || vstate::Proxy(*segment.B)) return false;
  const bool constraint = IsConstraint(&segment);
  if (polygon.Has(polyflag::Joined) && polygon.Has(polyflag::HasConstraints)) {
    const int ca = vstate::Contour(*segment.A), cb = vstate::Contour(*segment.B);
    if (!constraint && ca != cb && ca != 0 && cb != 0 && PairRecorded(ca, cb)) return false;
    const int lo = std::min(i, j), hi = std::max(i, j);
    const TSegmentList& list = polygon.Segments();
    for (int k = 0; k < list.Count(); ++k) {
      const TSegmentGL* c = list.Items(k);
      if (c == &segment || c->Key != segkey::Constraint) continue;
      const int pa = PositionIn(polygon, c->A), pb = PositionIn(polygon, c->B);
      if (pa < 0 || pb < 0) continue;
      const bool inA = lo < pa && pa < hi, outA = pa < lo || pa > hi;
      const bool inB = lo < pb && pb < hi, outB = pb < lo || pb > hi;
      if ((inA && outB) || (outA && inB)) return false;
    }
  }
  // A constraint is taken as given, unless the outline's own projection shows it leaving the face.
  if (constraint && !polygon.Has(polyflag::Planar | polyflag::Projectable)) return true;
  return DiagonalValid(polygon, std::min(i, j), std::max(i, j));
}

bool TBaseTesser::DiagonalValid(const TPolygonGL& polygon, int i, int j) const {
  const int n = polygon.Count();
  if (polygon.Has(polyflag::Planar | polyflag::Projectable)) {
    const int u = polygon.FirstAxis(), v = polygon.SecondAxis();
    const bool ccw = polygon.Has(polyflag::CounterClockwise);
    // The diagonal has to leave both ends into the face: a cheap test that most candidates fail.
    const double sign = ccw ? 1 : -1;
    if (!InCone(polygon, i, polygon.Vertex(j)->Position(), u, v, sign) ||
        !InCone(polygon, j, polygon.Vertex(i)->Position(), u, v, sign))
      return false;
    const double first = RangeArea(polygon, i, j, u, v);
    const double second = RangeArea(polygon, j, i, u, v);
    // Both parts must wind as the whole does; a flat part (all in a line) is no part.
    if (first == 0 || second == 0 || (first > 0) != ccw || (second > 0) != ccw) return false;
    return !CrossesBoundary(polygon, *polygon.Vertex(i), *polygon.Vertex(j));
  }
  const TVec3f& vi = polygon.Vertex(i)->Position();
  const TVec3f& vj = polygon.Vertex(j)->Position();
  const TVec3f a1 = Normalize(polygon.Vertex((i + 1) % n)->Position() - vi);
  const TVec3f a0 = Normalize(polygon.Vertex((i + n - 1) % n)->Position() - vi);
  const TVec3f b0 = Normalize(polygon.Vertex((j + n - 1) % n)->Position() - vj);
  const TVec3f b1 = Normalize(polygon.Vertex((j + 1) % n)->Position() - vj);
  return ValidBy3DRule(a1, a0, b0, b1);
}

bool TBaseTesser::CrossesBoundary(const TPolygonGL& polygon, const TVertexGL& a, const TVertexGL& b) const {
  const int n = polygon.Count();
  const int u = polygon.FirstAxis(), v = polygon.SecondAxis();
  const TVec3f& pa = a.Position();
  const TVec3f& pb = b.Position();
  // Edges at a or b, or at a stand-in of either, meet the segment only at its ends.
  auto touches = [&](const TVertexGL* x) { return Related(x, &a) || Related(x, &b); };
  const double du = double(pb[u]) - pa[u], dv = double(pb[v]) - pa[v];
  const double length2 = du * du + dv * dv;
  const double reach = double(ViewTolerance()) * std::sqrt(length2);  // |area| of a corner ViewTolerance off
  const TVertexGL* previous = polygon.Vertex(n - 1);
  double previousSide = SignedArea(pa, pb, previous->Position(), u, v);
  for (int k = 0; k < n; ++k) {
    const TVertexGL* current = polygon.Vertex(k);
    const TVec3f& p = current->Position();
    const double side = SignedArea(pa, pb, p, u, v);
    // A corner on the segment (where an outline touches itself, or its stand-in next to it)
    // closes the way as surely as an edge across it.
    if (2 * std::fabs(side) < reach && !touches(current)) {
      const double along = (double(p[u]) - pa[u]) * du + (double(p[v]) - pa[v]) * dv;
      if (along > 0 && along < length2) return true;
    }
    // Half-open sides: an edge that only reaches the line from one side does not count, one
    // that passes through it at a corner does.
    if ((side > 0) != (previousSide > 0) && !touches(previous) && !touches(current)) {
      const double ea = SignedArea(previous->Position(), current->Position(), pa, u, v);
      const double eb = SignedArea(previous->Position(), current->Position(), pb, u, v);
      if ((ea > 0 && eb < 0) || (ea < 0 && eb > 0)) return true;
    }
    previous = current;
    previousSide = side;
  }
  return false;
}

TBaseTesser::TPart TBaseTesser::SplitAlong(TPolygonGL& polygon, int i, int j) {
  const int n = polygon.Count();
  const int sizeA = j - i + 1;  // i..j
  const bool newIsA = sizeA * 2 <= n;
  // 0: on the diagonal, 1: strictly inside i..j, 2: outside it.
  auto side = [&](int k) { return k == i || k == j ? 0 : (i < k && k < j ? 1 : 2); };
  std::vector<TVertexGL*> sideA, sideB;
  for (int k = i; k <= j; ++k) sideA.push_back(polygon.Vertex(k));
  for (int k = j; k < n; ++k) sideB.push_back(polygon.Vertex(k));
  for (int k = 0; k <= i; ++k) sideB.push_back(polygon.Vertex(k));

  TPart part = NewPart();
  part->SetFlags(polygon.Flags());
  std::vector<TSegmentGL*> segmentsA, segmentsB;
  // Cutting off an ear leaves every diagonal with the rest: those at the ear's tip are no longer
  // in it and go when a scan reaches them, which spares a pass over thousands of candidates.
  const bool ear = (newIsA ? sideA.size() : sideB.size()) == 3;
  std::vector<TSegmentGL*> all = ear ? std::vector<TSegmentGL*>{} : polygon.Segments().Release();
  for (TSegmentGL* s : all) {
    const int pa = PositionIn(polygon, s->A), pb = PositionIn(polygon, s->B);
    const int sa = pa < 0 ? -1 : side(pa), sb = pb < 0 ? -1 : side(pb);
    const bool inA = sa >= 0 && sb >= 0 && sa != 2 && sb != 2;
    const bool inB = sa >= 0 && sb >= 0 && sa != 1 && sb != 1;
    if (inA && !inB)
      segmentsA.push_back(s);
    else if (inB && !inA)
      segmentsB.push_back(s);
    else
      Discard(s);  // across the diagonal, or the diagonal itself: no longer a diagonal of either
  }
  polygon.Clear();
  TPolygonGL& small = *part;
  TPolygonGL& rest = polygon;
  for (TVertexGL* x : newIsA ? sideA : sideB) small.AddVertex(x);
  for (TVertexGL* x : newIsA ? sideB : sideA) rest.AddVertex(x);
  for (TSegmentGL* s : newIsA ? segmentsA : segmentsB) small.Segments().Add(s);
  for (TSegmentGL* s : newIsA ? segmentsB : segmentsA) rest.Segments().Add(s);

  for (TPolygonGL* p : {&small, &rest}) {
    // A stand-in whose source is not in this part becomes the source again.
    if (proxies_.Count() > 0) {
      std::unordered_set<const TVertexGL*> present;
      for (int k = 0; k < p->Count(); ++k) present.insert(p->Vertex(k));
      for (int k = 0; k < p->Count(); ++k) {
        TVertexGL* x = p->Vertex(k);
        if (!proxies_.IsProxy(x)) continue;
        TVertexGL* source = proxies_.Source(x);
        if (present.contains(source)) continue;
        p->Put(k, source);
        present.insert(source);
        vstate::Put(*source, vstate::Get(*x) & ~vstate::ProxyBit);
      }
    }
    if (ear && p == &rest) continue;  // its list and flags are as they were
    bool constrained = false;
    for (int k = 0; k < p->Segments().Count() && !constrained; ++k)
      constrained = p->Segments().Items(k)->Key == segkey::Constraint;
    p->Set(polyflag::HasConstraints, constrained);
  }
  return part;
}

void TBaseTesser::Reanalyse(TPolygonGL& polygon) {
  const int n = polygon.Count();
  if (n < 4) {
    Number(polygon);
    return;
  }
  if (!polygon.Has(polyflag::Planar)) AnalysePolygon(polygon);
  const bool empty = polygon.Segments().Empty();
  if (!polygon.Has(polyflag::Planar)) {
    if (empty) {
      if (polygon.Has(polyflag::SegmentsSorted) && polygon.Has(polyflag::Joined))
        polygon.Set(polyflag::Joined, false);
      GenerateCandidates(polygon);
    }
  } else if (polygon.Has(polyflag::Joined)) {
    if (empty) {
      polygon.Set(polyflag::Joined, false);
      MarkConvex(polygon);
    }
  } else {
    // Only the ends of the diagonal have new neighbours.
    MarkConvexAt(polygon, 0);
    MarkConvexAt(polygon, n - 1);
  }
  Number(polygon);
}

void TBaseTesser::GenerateCandidates(TPolygonGL& polygon) {
  Number(polygon);
  TSegmentList& list = polygon.Segments();
  std::vector<TSegmentGL*> fixed;
  for (TSegmentGL* s : list.Release()) {
    if (s->Key < 0)
      fixed.push_back(s);
    else
      Discard(s);
  }
  const int n = polygon.Count();
  const int window = std::min(n, kCandidateWindow);
  const bool joined = polygon.Has(polyflag::Joined);
  TCandidateCollector candidates;
  for (int i = 0; i < window; ++i) {
    TVertexGL* a = polygon.Vertex(i);
    if (vstate::Proxy(*a)) continue;
    for (int j = i + 2; j < window; ++j) {
      if (i == 0 && j == n - 1) continue;
      TVertexGL* b = polygon.Vertex(j);
      if (vstate::Proxy(*b) || a == b) continue;
      if (joined && vstate::Contour(*a) == vstate::Contour(*b)) continue;
      candidates.Offer(a, b);
    }
  }
  candidates.MoveInto(list);
  for (TSegmentGL* s : fixed) list.Add(s);
  list.Sort();
  bool constrained = false;
  for (TSegmentGL* s : fixed) constrained = constrained || s->Key == segkey::Constraint;
  polygon.Set(polyflag::HasConstraints, constrained);
  polygon.Set(polyflag::SegmentsSorted, list.Count() < kMaxCandidates);
}

void TBaseTesser::Fan(TPolygonGL& polygon) {
  for (int k = 1; k + 1 < polygon.Count(); ++k)
    Emit(polygon.Vertex(0), polygon.Vertex(k), polygon.Vertex(k + 1));
}

void TBaseTesser::Emit(TVertexGL* a, TVertexGL* b, TVertexGL* c) {
  triangles_.AddVertex(a);
  triangles_.AddVertex(b);
  triangles_.AddVertex(c);
  if (OnProgress && expectedTriangles_ > 0)
    OnProgress(std::min(100, 10 + 90 * TriangleCount() / expectedTriangles_));
}

// ---- the end of a run ----

void TBaseTesser::MapProxies() {
  for (int k = 0; k < triangles_.Count(); ++k) {
    TVertexGL* v = triangles_.Vertex(k);
    TVertexGL* source = proxies_.Source(v);
    if (source != v) triangles_.Put(k, source);
  }
  proxies_.RestorePositions();
  proxies_.Clear();
  touchProxies_.clear();
}

void TBaseTesser::FinishTriangles() {
  for (TVertexGL* v : touched_) vstate::Clear(*v);
  touched_.clear();
  struct TTriangle {
    TVertexGL* v[3];
    std::int32_t key;
  };
  std::vector<TTriangle> kept;
  const int count = triangles_.Count() / 3;
  for (int t = 0; t < count; ++t) {
    TTriangle tri{{triangles_.Vertex(3 * t), triangles_.Vertex(3 * t + 1), triangles_.Vertex(3 * t + 2)}, 0};
    for (TVertexGL* x : tri.v) vstate::Clear(*x);
    // Two equal corners (the same vertex, or two vertices at one point) enclose nothing.
    const auto same = [](const TVertexGL* p, const TVertexGL* q) {
      return p == q || p->Position() == q->Position();
    };
    if (same(tri.v[0], tri.v[1]) || same(tri.v[1], tri.v[2]) || same(tri.v[0], tri.v[2])) continue;
    tri.key = std::bit_cast<std::int32_t>(TriangleKey(*tri.v[0], *tri.v[1], *tri.v[2]));
    kept.push_back(tri);
  }
  std::stable_sort(kept.begin(), kept.end(),
                   [](const TTriangle& a, const TTriangle& b) { return a.key < b.key; });
  triangles_.Clear();
  for (const TTriangle& tri : kept)
    for (TVertexGL* x : tri.v) triangles_.AddVertex(x);
}

void TBaseTesser::FinishConstraints() {
  for (int k = constraints_.Count() - 1; k >= 0; --k) {
    TSegmentGL* s = constraints_.Items(k);
    if (s->Key == segkey::Constraint || s->Key == segkey::Working5)
      constraints_.Delete(k, true);
    else
      s->Key = 0;
  }
  constraintSet_.clear();
}

}  // namespace homara

// See RegionSplit.h.
#include "geometry/RegionSplit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "scene/VertexGL.h"

namespace homara {

namespace {

using TTriangle = std::array<TVertexGL*, 3>;

// An edge between two vertices, undirected or directed, as a hash key.
struct TEdgeKey {
  const TVertexGL* From = nullptr;
  const TVertexGL* To = nullptr;
  static TEdgeKey Undirected(const TVertexGL* a, const TVertexGL* b) {
    return std::less<const TVertexGL*>()(a, b) ? TEdgeKey{a, b} : TEdgeKey{b, a};
  }
  bool operator==(const TEdgeKey&) const = default;
};

struct TEdgeKeyHash {
  std::size_t operator()(const TEdgeKey& key) const {
    const std::size_t a = std::hash<const void*>()(key.From);
    const std::size_t b = std::hash<const void*>()(key.To);
    return a ^ (b + 0x9e3779b97f4a7c15ULL + (a << 6) + (a >> 2));
  }
};

std::vector<TVertexGL*> VerticesOf(const TGLObjectList& list) {
  std::vector<TVertexGL*> vertices;
  vertices.reserve(static_cast<std::size_t>(list.Count()));
  for (int i = 0; i < list.Count(); ++i) vertices.push_back(dynamic_cast<TVertexGL*>(list.Object(i)));
  return vertices;
}

// The triangles worth splitting: complete, three distinct corners, each corner set once.
std::vector<TTriangle> UsableTriangles(const TGLObjectList& list) {
  const std::vector<TVertexGL*> corners = VerticesOf(list);
  std::vector<TTriangle> triangles;
  std::set<std::array<std::uintptr_t, 3>> seen;
  for (std::size_t i = 0; i + 3 <= corners.size(); i += 3) {
    const TTriangle t{corners[i], corners[i + 1], corners[i + 2]};
    if (t[0] == nullptr || t[1] == nullptr || t[2] == nullptr) continue;
    if (t[0] == t[1] || t[1] == t[2] || t[2] == t[0]) continue;
    std::array<std::uintptr_t, 3> sorted{reinterpret_cast<std::uintptr_t>(t[0]),
                                         reinterpret_cast<std::uintptr_t>(t[1]),
                                         reinterpret_cast<std::uintptr_t>(t[2])};
    std::sort(sorted.begin(), sorted.end());
    if (seen.insert(sorted).second) triangles.push_back(t);
  }
  return triangles;
}

TVertexGL* ThirdCorner(const TTriangle& t, const TVertexGL* p, const TVertexGL* q) {
  for (TVertexGL* v : t)
    if (v != p && v != q) return v;
  return nullptr;
}

// Consecutive repeats (around the loop) reduced to one.
void DropRepeats(std::vector<TVertexGL*>& loop) {
  loop.erase(std::unique(loop.begin(), loop.end()), loop.end());
  while (loop.size() > 1 && loop.back() == loop.front()) loop.pop_back();
}

// Twice the area a loop encloses, from its Newell normal; independent of the plane it lies in.
float EnclosedArea2(const std::vector<TVertexGL*>& loop) {
  double nx = 0, ny = 0, nz = 0;
  for (std::size_t i = 0; i < loop.size(); ++i) {
    const TVec3f& a = loop[i]->Position();
    const TVec3f& b = loop[(i + 1) % loop.size()]->Position();
    nx += (static_cast<double>(a.y) - b.y) * (static_cast<double>(a.z) + b.z);
    ny += (static_cast<double>(a.z) - b.z) * (static_cast<double>(a.x) + b.x);
    nz += (static_cast<double>(a.x) - b.x) * (static_cast<double>(a.y) + b.y);
  }
  const double length = std::sqrt(nx * nx + ny * ny + nz * nz);
  return std::isfinite(length) ? static_cast<float>(length) : 0.0f;
}

}  // namespace

int SplitByLines(const TGLObjectList& triangleList, const TSegmentList& cuts, TPolygonList& regionTriangles,
                 TPolygonList& outlines) {
  regionTriangles.Clear();
  outlines.Clear();
  const std::vector<TTriangle> triangles = UsableTriangles(triangleList);

  // Triangle indices by edge, ascending, so that the last one left is found from the back.
  std::unordered_map<TEdgeKey, std::vector<int>, TEdgeKeyHash> byEdge;
  for (int t = 0; t < static_cast<int>(triangles.size()); ++t)
    for (int k = 0; k < 3; ++k)
      byEdge[TEdgeKey::Undirected(triangles[t][k], triangles[t][(k + 1) % 3])].push_back(t);
  std::unordered_set<TEdgeKey, TEdgeKeyHash> cutEdges;
  for (int i = 0; i < cuts.Count(); ++i) {
    const TSegmentGL* s = cuts.Items(i);
    if (s != nullptr && s->A != nullptr && s->B != nullptr) cutEdges.insert(TEdgeKey::Undirected(s->A, s->B));
  }

  std::vector<bool> taken(triangles.size(), false);
  auto lastRemainingOn = [&](const TVertexGL* p, const TVertexGL* q) {
    const auto it = byEdge.find(TEdgeKey::Undirected(p, q));
    if (it == byEdge.end()) return -1;
    std::vector<int>& candidates = it->second;
    while (!candidates.empty() && taken[static_cast<std::size_t>(candidates.back())]) candidates.pop_back();
    return candidates.empty() ? -1 : candidates.back();
  };

  int last = static_cast<int>(triangles.size()) - 1;
  for (;;) {
    while (last >= 0 && taken[static_cast<std::size_t>(last)]) --last;
    if (last < 0) break;
    TPolygonGL* region = regionTriangles.AddNew();
    auto take = [&](int t) {
      taken[static_cast<std::size_t>(t)] = true;
      for (TVertexGL* v : triangles[static_cast<std::size_t>(t)]) region->AddVertex(v);
    };
    const TTriangle& first = triangles[static_cast<std::size_t>(last)];
    std::vector<TVertexGL*> loop(first.begin(), first.end());
    take(last);
    // Every insertion uses up a triangle, so the walk ends; a full lap without one closes it.
    std::size_t at = 0, idle = 0;
    while (idle < loop.size()) {
      TVertexGL* p = loop[at];
      TVertexGL* q = loop[(at + 1) % loop.size()];
      const int t = cutEdges.contains(TEdgeKey::Undirected(p, q)) ? -1 : lastRemainingOn(p, q);
      if (t < 0) {
        at = (at + 1) % loop.size();
        ++idle;
        continue;
      }
      loop.insert(loop.begin() + static_cast<std::ptrdiff_t>(at) + 1,
                  ThirdCorner(triangles[static_cast<std::size_t>(t)], p, q));
      take(t);
      idle = 0;  // on from (p, new corner)
    }
    TPolygonGL* outline = outlines.AddNew();
    for (TVertexGL* v : loop) outline->AddVertex(v);
  }
  return regionTriangles.Count();
}

int ExtractContours(const TGLObjectList& outline, TPolygonList& contours) {
  contours.Clear();
  std::vector<TVertexGL*> loop = VerticesOf(outline);
  std::erase(loop, nullptr);
  DropRepeats(loop);
  const int n = static_cast<int>(loop.size());

  // Position h is where the edge from position h - 1 (around the loop) arrives. A pair is an
  // edge walked there and back, named by the positions its two traversals arrive at, A < B.
  struct TPair {
    int A, B;
  };
  std::vector<TPair> pairs;
  {
    std::unordered_map<TEdgeKey, std::vector<int>, TEdgeKeyHash> open;
    for (int h = 0; h < n; ++h) {
      const TVertexGL* from = loop[static_cast<std::size_t>((h + n - 1) % n)];
      const TVertexGL* to = loop[static_cast<std::size_t>(h)];
      const auto back = open.find(TEdgeKey{to, from});
      if (back != open.end() && !back->second.empty()) {
        pairs.push_back({back->second.back(), h});
        back->second.pop_back();
      } else {
        open[TEdgeKey{from, to}].push_back(h);
      }
    }
  }

  // Every position arrives by one edge, so it starts or ends at most one pair. In a sound
  // outline the pairs nest like brackets; one that crosses another (a malformed outline) is no
  // bridge and is left alone.
  std::vector<int> startsAt(static_cast<std::size_t>(n), -1), endsAt(static_cast<std::size_t>(n), -1);
  for (int k = 0; k < static_cast<int>(pairs.size()); ++k) {
    startsAt[static_cast<std::size_t>(pairs[static_cast<std::size_t>(k)].A)] = k;
    endsAt[static_cast<std::size_t>(pairs[static_cast<std::size_t>(k)].B)] = k;
  }
  std::vector<int> open;
  for (int h = 0; h < n; ++h) {
    if (const int k = endsAt[static_cast<std::size_t>(h)]; k >= 0) {
      if (!open.empty() && open.back() == k) {
        open.pop_back();
      } else {
        std::erase(open, k);
        startsAt[static_cast<std::size_t>(pairs[static_cast<std::size_t>(k)].A)] = -1;
        endsAt[static_cast<std::size_t>(h)] = -1;
      }
    }
    if (const int k = startsAt[static_cast<std::size_t>(h)]; k >= 0) open.push_back(k);
  }

  // Cutting every pair, innermost first, leaves as contours the stretches between a pair's two
  // traversals that no inner pair encloses, and last what no pair encloses. Each stretch starts
  // and ends at the same vertex, at the two ends of the edge walked there and back.
  std::vector<std::vector<TVertexGL*>> found(pairs.size() + 1);
  std::vector<int> enclosing;
  const std::size_t outside = pairs.size();
  for (int h = 0; h < n; ++h) {
    if (endsAt[static_cast<std::size_t>(h)] >= 0) enclosing.pop_back();
    if (const int k = startsAt[static_cast<std::size_t>(h)]; k >= 0) enclosing.push_back(k);
    const std::size_t bucket = enclosing.empty() ? outside : static_cast<std::size_t>(enclosing.back());
    found[bucket].push_back(loop[static_cast<std::size_t>(h)]);
  }
  for (auto& contour : found) DropRepeats(contour);
  std::erase_if(found, [](const std::vector<TVertexGL*>& c) { return c.size() < 3; });

  if (!found.empty()) {
    std::size_t outer = 0;
    float largest = EnclosedArea2(found[0]);
    for (std::size_t i = 1; i < found.size(); ++i) {
      const float area = EnclosedArea2(found[i]);
      if (area > largest) {
        largest = area;
        outer = i;
      }
    }
    std::rotate(found.begin(), found.begin() + static_cast<std::ptrdiff_t>(outer),
                found.begin() + static_cast<std::ptrdiff_t>(outer) + 1);
  }
  for (const auto& c : found) {
    TPolygonGL* polygon = contours.AddNew();
    for (TVertexGL* v : c) polygon->AddVertex(v);
  }
  return contours.Count();
}

}  // namespace homara

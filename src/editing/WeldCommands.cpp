// 焊接选择 and 自动焊接: vertices merge into one, the lines that held them follow, and open lines
// that then meet end to end become one line.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <unordered_map>
#include <unordered_set>

#include "editing/DocumentCommandSupport.h"
#include "editing/DocumentCommands.h"
#include "editing/RootGL.h"
#include "editing/SelectionQueries.h"
#include "foundation/UIBridge.h"
#include "foundation/UICodes.h"
#include "scene/LineGL.h"
#include "scene/VertexGL.h"

namespace homara {

using namespace commands;

namespace {

// Lines by the vertices they hold (or end at).
using TLineIndex = std::unordered_map<const TVertexGL*, std::vector<TLineGL*>>;

// An open line whose two ends are one vertex closes: the last occurrence goes (a line of two
// vertices left that way stays open).
void CloseIfEndsMeet(TLineGL& line) {
  if (line.Kind() != TObjectKind::OpenLine || line.VertexCount() < 2 ||
      line.FirstVertex() != line.LastVertex())
    return;
  line.DeleteVertex(line.VertexCount() - 1);
  if (InDocument(&line)) line.SetKind(TObjectKind::ClosedLine);
}

// The line holds the kept vertex where it held the other; an occurrence next to the kept vertex
// goes instead, or the line would run from the vertex to itself.
void Repoint(TLineGL& line, TVertexGL* from, TVertexGL* kept) {
  const bool polyline = line.Kind() == TObjectKind::OpenLine || line.Kind() == TObjectKind::ClosedLine;
  for (int i = line.VertexCount() - 1; i >= 0 && InDocument(&line); --i) {
    if (i >= line.VertexCount() || line.Vertex(i) != from) continue;
    if (polyline && (line.PrevVertex(i) == kept || line.NextVertex(i) == kept))
      line.DeleteVertex(i);
    else
      line.SetVertex(i, kept);
  }
  if (InDocument(&line)) CloseIfEndsMeet(line);
}

// The others leave the document as the last line lets go of them. linesOf names the lines that
// may hold a vertex.
template <typename TLinesOf>
void MergeInto(TVertexGL* kept, const std::vector<TVertexGL*>& others, TLinesOf linesOf) {
  for (TVertexGL* other : others) {
    if (other == kept || !InDocument(other)) continue;
    for (TLineGL* line : linesOf(other))
      if (InDocument(line)) Repoint(*line, other, kept);
  }
}

// Exactly two open lines among the candidates that end at the vertex become one (closed when
// their other ends meet too). The line that goes is handed back through gone; the answer is the
// line that stays, or null.
TLineGL* JoinOpenLines(TRootGL& root, const TVertexGL* vertex, const std::vector<TLineGL*>& candidates,
                       const TLineGL** gone) {
  std::vector<TLineGL*> ends;
  for (TLineGL* line : candidates) {
    if (!InDocument(line) || line->Kind() != TObjectKind::OpenLine) continue;
    if ((line->FirstVertex() == vertex) == (line->LastVertex() == vertex)) continue;
    if (std::find(ends.begin(), ends.end(), line) == ends.end()) ends.push_back(line);
  }
  if (ends.size() != 2) return nullptr;
  // The line ending there leads, so that neither needs turning round when they already follow on.
  if (ends[0]->FirstVertex() == vertex) std::swap(ends[0], ends[1]);
  TLineGL& head = *ends[0];
  TLineGL& tail = *ends[1];
  if (head.FirstVertex() == vertex) head.Reverse();
  if (tail.LastVertex() == vertex) tail.Reverse();
  std::vector<TVertexGL*> rest;
  for (int i = 1; i < tail.VertexCount(); ++i) rest.push_back(tail.Vertex(i));
  // The head holds the tail's vertices before the tail lets go of them.
  for (TVertexGL* v : rest) head.AddVertex(v);
  if (gone != nullptr) *gone = &tail;
  root.DeleteObject(&tail);
  CloseIfEndsMeet(head);
  return &head;
}

struct TCell {
  std::int64_t x, y, z;
  bool operator==(const TCell&) const = default;
};

struct TCellHash {
  std::size_t operator()(const TCell& c) const {
    const std::uint64_t h = static_cast<std::uint64_t>(c.x) * 0x9E3779B97F4A7C15ull ^
                            static_cast<std::uint64_t>(c.y) * 0xC2B2AE3D27D4EB4Full ^
                            static_cast<std::uint64_t>(c.z) * 0x165667B19E3779F9ull;
    return static_cast<std::size_t>(h ^ (h >> 29));
  }
};

// Cell coordinates are bounded: far-off points only share cells, the distance test stays exact.
std::int64_t CellOf(float coordinate, double size) {
  constexpr double kLimit = 1e15;
  return static_cast<std::int64_t>(std::clamp(std::floor(coordinate / size), -kLimit, kLimit));
}

TCell CellOf(const TVec3f& p, double size) {
  return {CellOf(p.x, size), CellOf(p.y, size), CellOf(p.z, size)};
}

void ReportProgress(int percent, int& shown) {
  if (percent == shown) return;
  shown = percent;
  std::uint8_t value = static_cast<std::uint8_t>(percent);
  UIRequest(kRequestProgress, &value);
}

// Clusters of vertices closer than the threshold, pair by pair; each cluster as indices, its
// first vertex first.
std::vector<std::vector<int>> NearClusters(const std::vector<TVertexGL*>& vertices, float threshold) {
  const int n = static_cast<int>(vertices.size());
  std::vector<int> parent(static_cast<std::size_t>(n));
  std::iota(parent.begin(), parent.end(), 0);
  const auto find = [&](int i) {
    while (parent[i] != i) i = parent[i] = parent[parent[i]];
    return i;
  };
  std::unordered_map<TCell, std::vector<int>, TCellHash> grid;
  const double size = threshold;
  const float reach = threshold * threshold;
  int shown = -1;
  for (int i = 0; i < n; ++i) {
    ReportProgress(static_cast<int>(static_cast<std::int64_t>(i) * 100 / n), shown);
    const TVec3f& p = vertices[i]->Position();
    const TCell cell = CellOf(p, size);
    for (std::int64_t dx = -1; dx <= 1; ++dx)
      for (std::int64_t dy = -1; dy <= 1; ++dy)
        for (std::int64_t dz = -1; dz <= 1; ++dz) {
          const auto found = grid.find({cell.x + dx, cell.y + dy, cell.z + dz});
          if (found == grid.end()) continue;
          for (int j : found->second) {
            if (SqrDistance(p, vertices[j]->Position()) >= reach) continue;
            const int a = find(i), b = find(j);
            if (a != b) parent[std::max(a, b)] = std::min(a, b);
          }
        }
    grid[cell].push_back(i);
  }
  ReportProgress(100, shown);
  std::vector<std::vector<int>> clusters(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) clusters[find(i)].push_back(i);
  std::erase_if(clusters, [](const std::vector<int>& c) { return c.size() < 2; });
  return clusters;
}

}  // namespace

bool WeldSelection(TRootGL& root) {
  const std::vector<TVertexGL*> picked = PrimaryVertices(root.SelectManager().List());
  if (picked.size() < 2) return false;
  BeginStep(root);
  root.SelectManager().ClearSelection();
  double x = 0, y = 0, z = 0;
  for (const TVertexGL* v : picked) x += v->X(), y += v->Y(), z += v->Z();
  const double count = static_cast<double>(picked.size());
  TVertexGL* kept = picked.front();
  kept->SetPosition(
      {static_cast<float>(x / count), static_cast<float>(y / count), static_cast<float>(z / count)});
  MergeInto(kept, {picked.begin() + 1, picked.end()},
            [&root](const TVertexGL* v) { return LinesHolding(root, v); });
  if (InDocument(kept)) JoinOpenLines(root, kept, LinesHolding(root, kept), nullptr);
  return true;
}

int WeldAuto(TRootGL& root, float threshold) {
  if (!(threshold > 0) || !std::isfinite(threshold)) return 0;
  std::vector<TVertexGL*> vertices;
  for (int i = 0; i < root.Points().Count(); ++i)
    if (TVertexGL* v = root.Points().Vertex(i)) vertices.push_back(v);
  if (vertices.empty()) return 0;
  BeginStep(root);
  root.SelectManager().ClearSelection();
  // One pass over the lines instead of a search per vertex: merging only ever puts the kept
  // vertex of a cluster where another of the cluster was.
  TLineIndex holders;
  for (int i = 0; i < root.Lines().Count(); ++i) {
    TLineGL* line = root.Lines().Line(i);
    for (int k = 0; line != nullptr && k < line->VertexCount(); ++k) {
      std::vector<TLineGL*>& lines = holders[line->Vertex(k)];
      if (lines.empty() || lines.back() != line) lines.push_back(line);
    }
  }
  int changes = 0;
  for (const std::vector<int>& cluster : NearClusters(vertices, threshold)) {
    std::vector<TVertexGL*> others;
    for (std::size_t k = 1; k < cluster.size(); ++k)
      others.push_back(vertices[static_cast<std::size_t>(cluster[k])]);
    MergeInto(vertices[static_cast<std::size_t>(cluster.front())], others,
              [&holders](const TVertexGL* v) { return holders[v]; });
    changes += static_cast<int>(others.size());
  }
  // Open lines by their ends; a joined line is filed under its new ends, one that went is skipped.
  TLineIndex ends;
  const auto file = [&ends](TLineGL* line) {
    if (line->Kind() != TObjectKind::OpenLine) return;
    ends[line->FirstVertex()].push_back(line);
    ends[line->LastVertex()].push_back(line);
  };
  for (int i = 0; i < root.Lines().Count(); ++i)
    if (TLineGL* line = root.Lines().Line(i)) file(line);
  std::unordered_set<const TLineGL*> joinedAway;
  // Joining never lets a vertex go: every vertex of the joined lines stays held.
  for (int i = 0; i < root.Points().Count(); ++i) {
    const auto found = ends.find(root.Points().Vertex(i));
    if (found == ends.end()) continue;
    std::vector<TLineGL*> candidates;
    for (TLineGL* line : found->second)
      if (!joinedAway.contains(line)) candidates.push_back(line);
    const TLineGL* gone = nullptr;
    if (TLineGL* joined = JoinOpenLines(root, found->first, candidates, &gone)) {
      joinedAway.insert(gone);
      file(joined);
      ++changes;
    }
  }
  return changes;
}

}  // namespace homara

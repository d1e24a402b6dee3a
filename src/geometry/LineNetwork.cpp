// See LineNetwork.h.
#include "geometry/LineNetwork.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "foundation/Tolerance.h"
#include "foundation/UIBridge.h"
#include "foundation/UICodes.h"
#include "scene/LineGL.h"
#include "scene/SceneConstants.h"
#include "scene/VertexGL.h"

namespace homara {

namespace {

// The progress bar's share of the vertex clean-up; the comparisons take the rest.
constexpr int kStripPercent = 20;

using TSegment = std::pair<TVertexGL*, TVertexGL*>;

// Null vertices are skipped and their neighbours joined. Four points give three segments when open
// and four when closed; two points give one either way, as the closing segment would only repeat
// it backwards.
std::vector<TSegment> SegmentsOf(std::span<TVertexGL* const> vertices, bool closed) {
  std::vector<TVertexGL*> points;
  for (TVertexGL* v : vertices)
    if (v != nullptr) points.push_back(v);
  std::vector<TSegment> segments;
  for (std::size_t i = 0; i + 1 < points.size(); ++i) segments.emplace_back(points[i], points[i + 1]);
  if (closed && points.size() > 2) segments.emplace_back(points.back(), points.front());
  return segments;
}

// A segment matches in either direction, so lines drawn in opposite senses can still be found
// equal.
bool Contains(const std::vector<TSegment>& segments, const TSegment& s, float tolerance) {
  return std::any_of(segments.begin(), segments.end(), [&](const TSegment& t) {
    return (SameVertex(s.first, t.first, tolerance) && SameVertex(s.second, t.second, tolerance)) ||
           (SameVertex(s.first, t.second, tolerance) && SameVertex(s.second, t.first, tolerance));
  });
}

// Repeats are not counted, and an empty part is contained in anything: a line without segments is
// covered by every line that has some.
bool AllIn(const std::vector<TSegment>& part, const std::vector<TSegment>& whole, float tolerance) {
  return std::all_of(part.begin(), part.end(),
                     [&](const TSegment& s) { return Contains(whole, s, tolerance); });
}

std::vector<TVertexGL*> VerticesOf(const TLineGL& line) {
  std::vector<TVertexGL*> vertices;
  for (int i = 0; i < line.VertexCount(); ++i) vertices.push_back(line.Vertex(i));
  return vertices;
}

// Shows a percentage on the progress bar whenever it changes.
class TProgress {
 public:
  // Starting from -1 lets the first call with 0 through.
  void Show(int percent) {
    if (percent == shown_) return;
    shown_ = percent;
    std::uint8_t value = static_cast<std::uint8_t>(std::clamp(percent, 0, 100));
    UIRequest(kRequestProgress, &value);
  }

 private:
  int shown_ = -1;
};

// Removes repeated vertices and spurs until none is left. Around a closed line the neighbours
// wrap, but only while it has 3 or more vertices: two vertices are each other's neighbours on
// both sides.
void StripDegenerate(TCleanLine& line, bool closed, float tolerance) {
  std::vector<TVertexGL*>& v = line.Vertices;
  // One removal can expose the next, hence the repeated passes. For the open line A, B, C, B, A
  // the first pass removes the tip C and then one B, leaving A, B, A; the second removes B and one
  // A, and the single A left is dropped by the caller.
  for (bool removed = true; removed;) {
    removed = false;
    for (int i = static_cast<int>(v.size()) - 1; i >= 0; --i) {
      const int n = static_cast<int>(v.size());
      if (i >= n) continue;
      const bool wraps = closed && n >= 3;
      // -1 stands for no neighbour. In a closed line of four, vertex 0 has 3 before it and vertex
      // 3 has 0 after it; the count is read anew for each vertex because removals change it.
      const int prev = i > 0 ? i - 1 : (wraps ? n - 1 : -1);
      const int next = i + 1 < n ? i + 1 : (wraps ? 0 : -1);
      auto at = [&](int k) { return v[static_cast<std::size_t>(k)]; };
      // The last test finds a spur: when both neighbours coincide, the line runs out to this
      // vertex and straight back.
      const bool degenerate = (prev >= 0 && SameVertex(at(i), at(prev), tolerance)) ||
                              (next >= 0 && SameVertex(at(i), at(next), tolerance)) ||
                              (prev >= 0 && next >= 0 && SameVertex(at(prev), at(next), tolerance));
      if (!degenerate) continue;
      // Walking down keeps the indices still to be visited valid after the erase.
      v.erase(v.begin() + i);
      removed = true;
    }
  }
}

struct TBox {
  TVec3f Low{}, High{};
  // Whether this box lies inside the other, grown by the tolerance.
  bool Within(const TBox& other, float tolerance) const {
    return Low.x >= other.Low.x - tolerance && Low.y >= other.Low.y - tolerance &&
           Low.z >= other.Low.z - tolerance && High.x <= other.High.x + tolerance &&
           High.y <= other.High.y + tolerance && High.z <= other.High.z + tolerance;
  }
};

// Needs at least one vertex and no null among them; the caller passes only lines that survived the
// stripping with two or more.
TBox BoxOf(const std::vector<TVertexGL*>& vertices) {
  TBox box{vertices.front()->Position(), vertices.front()->Position()};
  for (const TVertexGL* v : vertices) {
    const TVec3f& p = v->Position();
    box.Low = {std::min(box.Low.x, p.x), std::min(box.Low.y, p.y), std::min(box.Low.z, p.z)};
    box.High = {std::max(box.High.x, p.x), std::max(box.High.y, p.y), std::max(box.High.z, p.z)};
  }
  return box;
}

}  // namespace

bool SameVertex(const TVertexGL* a, const TVertexGL* b, float tolerance) {
  if (a == b) return true;
  // Without a positive tolerance only the identical vertex counts as the same. The negated test
  // also turns away a NaN tolerance.
  if (a == nullptr || b == nullptr || !(tolerance > 0)) return false;
  return NearEqual3(a->Position(), b->Position(), tolerance);
}

TLineMatch CompareLines(std::span<TVertexGL* const> first, bool firstClosed,
                        std::span<TVertexGL* const> second, bool secondClosed, float tolerance) {
  const std::vector<TSegment> a = SegmentsOf(first, firstClosed);
  const std::vector<TSegment> b = SegmentsOf(second, secondClosed);
  // With unequal counts only the line with fewer segments is tested for being covered: A-B-C has
  // two segments, both found in the three of A-B-C-D.
  if (a.size() < b.size()) return AllIn(a, b, tolerance) ? TLineMatch::FirstCovered : TLineMatch::Different;
  if (b.size() < a.size()) return AllIn(b, a, tolerance) ? TLineMatch::SecondCovered : TLineMatch::Different;
  // Equal counts: a line that walks a segment twice holds fewer distinct ones than it seems, so
  // one-sided containment is covering, not sameness.
  const bool aInB = AllIn(a, b, tolerance);
  // For example A-B-C-B and A-B-C-D both have three segments. All of the first lie in the second,
  // but C-D is not in the first, so the first is covered and the two are not the same.
  const bool bInA = AllIn(b, a, tolerance);
  if (aInB && bInA) return TLineMatch::Same;
  if (aInB) return TLineMatch::FirstCovered;
  if (bInA) return TLineMatch::SecondCovered;
  return TLineMatch::Different;
}

TLineMatch CompareLines(const TLineGL& first, const TLineGL& second, float tolerance) {
  const std::vector<TVertexGL*> a = VerticesOf(first);
  const std::vector<TVertexGL*> b = VerticesOf(second);
  return CompareLines(a, first.IsClosed(), b, second.IsClosed(), tolerance);
}

bool TCleanLine::ChangesSource() const {
  if (Source == nullptr) return false;
  // Compares the vertex pointers in order, so a null vertex dropped from the copy also counts as a
  // change.
  return Kind != Source->Kind() || Vertices != VerticesOf(*Source);
}

// Works on copies throughout: the lines in the scene are only read, and the survivors come back in
// the order of the input, each with its source.
std::vector<TCleanLine> CleanLineNetwork(const TGLObjectList& lines, float tolerance) {
  std::vector<TCleanLine> work;
  for (int i = 0; i < lines.Count(); ++i) {
    TPickAbleObject* object = lines.Object(i);
    if (object == nullptr || !IsDrawnLineKind(object->Kind())) continue;
    auto* line = dynamic_cast<TLineGL*>(object);
    if (line == nullptr) continue;
    TCleanLine copy{line, line->Kind(), VerticesOf(*line)};
    // Nulls must go before the stripping, which would take two of them for the same vertex, and
    // before BoxOf, which reads every position.
    std::erase(copy.Vertices, nullptr);
    work.push_back(std::move(copy));
  }

  TProgress progress;
  progress.Show(0);
  const int n = static_cast<int>(work.size());
  std::vector<bool> live(work.size(), true);
  for (int i = n - 1; i >= 0; --i) {
    TCleanLine& line = work[static_cast<std::size_t>(i)];
    StripDegenerate(line, line.Kind != TObjectKind::OpenLine, tolerance);
    // Fewer than two vertices leave no segment, so the line is dropped. Two cannot enclose
    // anything, so a closed line shrunk to two becomes an open one.
    if (line.Vertices.size() < 2)
      live[static_cast<std::size_t>(i)] = false;
    else if (line.Vertices.size() < 3)
      line.Kind = TObjectKind::OpenLine;
    // Integer steps: with four lines the first one done shows 20 * 1 / 4 = 5 percent. An empty
    // list never gets here, so n is not zero in the division.
    progress.Show(kStripPercent * (n - i) / n);
  }
  progress.Show(kStripPercent);

  // A line can only lie along another whose box holds its own.
  std::vector<TBox> boxes(work.size());
  for (int i = 0; i < n; ++i)
    if (live[static_cast<std::size_t>(i)])
      boxes[static_cast<std::size_t>(i)] = BoxOf(work[static_cast<std::size_t>(i)].Vertices);
  // A negative tolerance would shrink the boxes and hide lines that do coincide, so it counts as
  // zero.
  const float slack = tolerance > 0 ? tolerance : 0;
  for (int i = n - 1; i >= 0; --i) {
    const std::size_t later = static_cast<std::size_t>(i);
    // Each pair is met once, with j below i. The loop ends as soon as the later line is dropped,
    // so a dropped line cannot remove others.
    for (int j = 0; j < i && live[later]; ++j) {
      const std::size_t earlier = static_cast<std::size_t>(j);
      if (!live[earlier]) continue;
      // Either line may cover the other, so the pair is skipped only when neither box holds the
      // other. This spares most distant pairs the costly segment comparison.
      if (!boxes[later].Within(boxes[earlier], slack) && !boxes[earlier].Within(boxes[later], slack))
        continue;
      const TCleanLine& a = work[later];
      const TCleanLine& b = work[earlier];
      switch (CompareLines(a.Vertices, a.Kind != TObjectKind::OpenLine, b.Vertices,
                           b.Kind != TObjectKind::OpenLine, tolerance)) {
        case TLineMatch::Same:
          // Of two equal lines the one with the higher use count stays; on a tie the earlier one
          // does. With counts 3 for the later and 2 for the earlier, the earlier goes.
          if (b.Source->UseCount() >= a.Source->UseCount())
            live[later] = false;
          else
            live[earlier] = false;
          break;
        case TLineMatch::FirstCovered:
          live[later] = false;
          break;
        case TLineMatch::SecondCovered:
          live[earlier] = false;
          break;
        case TLineMatch::Different:
          break;
      }
    }
    // Fills the remaining 80 percent: with four lines and i = 1, three are done and 20 + 80 * 3 /
    // 4 = 80 is shown.
    progress.Show(kStripPercent + (100 - kStripPercent) * (n - i) / n);
  }
  progress.Show(100);

  std::vector<TCleanLine> result;
  for (int i = 0; i < n; ++i)
    if (live[static_cast<std::size_t>(i)]) result.push_back(std::move(work[static_cast<std::size_t>(i)]));
  return result;
}

}  // namespace homara

// See SelectionQueries.h.
#include "editing/SelectionQueries.h"

#include "editing/ModeGLList.h"
#include "editing/SelectState.h"
#include "scene/LineGL.h"
#include "scene/VertexGL.h"

namespace homara {

namespace {

// Null counts as not picked, so failed casts and empty slots need no check by the caller.
// Primary-selected is the narrower state: a vertex that only came along with a selected line does
// not pass.
bool Picked(const TPickAbleObject* o) {
  return o != nullptr && selectstate::IsPrimarySelected(o->EditState());
}

bool IsPolyline(TObjectKind k) { return k == TObjectKind::OpenLine || k == TObjectKind::ClosedLine; }
bool IsOutline(TObjectKind k) { return IsDrawnLineKind(k); }

// Calls test on each line of the line range until it answers true.
template <typename TTest>
bool AnyLine(const TModeGLList& list, TTest test) {
  // Lines sit between LineStart() and VertexStart(); the test against Count() keeps the index
  // inside the list should the vertex range start beyond its end.
  for (int i = list.LineStart(); i < list.VertexStart() && i < list.Count(); ++i) {
    const auto* line = dynamic_cast<const TLineGL*>(list.Object(i));
    if (line != nullptr && test(*line)) return true;
  }
  return false;
}

}  // namespace

std::vector<TVertexGL*> SelectedVertices(const TModeGLList& list) {
  std::vector<TVertexGL*> out;
  for (int i = list.VertexStart(); i < list.Count(); ++i)
    if (auto* v = dynamic_cast<TVertexGL*>(list.Object(i))) out.push_back(v);
  return out;
}

std::vector<TVertexGL*> PrimaryVertices(const TModeGLList& list) {
  std::vector<TVertexGL*> out;
  for (int i = list.VertexStart(); i < list.Count(); ++i)
    if (auto* v = dynamic_cast<TVertexGL*>(list.Object(i)); Picked(v)) out.push_back(v);
  return out;
}

std::vector<TLineGL*> SelectedLines(const TModeGLList& list) {
  std::vector<TLineGL*> out;
  for (int i = list.LineStart(); i < list.VertexStart() && i < list.Count(); ++i)
    if (auto* line = dynamic_cast<TLineGL*>(list.Object(i))) out.push_back(line);
  return out;
}

bool CanWeld(const TModeGLList& list) {
  int picked = 0;
  // The scan ends at the second picked vertex, since more would not change the answer.
  for (int i = list.VertexStart(); i < list.Count() && picked < 2; ++i)
    picked += Picked(list.Object(i)) ? 1 : 0;
  return picked >= 2;
}

bool CanBreakApart(const TModeGLList& list) {
  for (int i = list.VertexStart(); i < list.Count(); ++i)
    if (list.Object(i)->UseCount() > 1) return true;
  return false;
}

bool CanBreakLines(const TModeGLList& list) {
  return AnyLine(list, [](const TLineGL& line) {
    if (!IsPolyline(line.Kind())) return false;
    const int n = line.VertexCount();
    const bool closed = line.IsClosed();
    // The two ends of an open line are left out. With 4 vertices an open line tests 1 and 2, a
    // closed one 0 to 3; an open line of 2 vertices tests none.
    for (int i = closed ? 0 : 1; i < (closed ? n : n - 1); ++i)
      if (Picked(line.Vertex(i))) return true;
    return false;
  });
}

bool CanMakeFirst(const TModeGLList& list) {
  return AnyLine(list, [](const TLineGL& line) {
    if (!IsOutline(line.Kind())) return false;
    const int n = line.VertexCount();
    // Vertex 0 leads already, so it is skipped. The first picked vertex after it decides alone: in
    // an open line of 4 with vertices 2 and 3 picked, vertex 2 answers false for this line and
    // AnyLine goes on to the next.
    for (int i = 1; i < n; ++i)
      if (Picked(line.Vertex(i))) return line.IsClosed() || i == n - 1;
    return false;
  });
}

bool CanReverse(const TModeGLList& list) {
  // The line itself must be picked; picked vertices on it are not enough.
  return AnyLine(list, [](const TLineGL& line) { return IsOutline(line.Kind()) && Picked(&line); });
}

// The vertex range runs to the end of the list, so the difference is its length, vertices brought
// along by lines included: 10 entries with VertexStart() at 7 give 3.
bool CanMakeCoplanar(const TModeGLList& list) { return list.Count() - list.VertexStart() >= 3; }

bool CanExplode(const TModeGLList& list) {
  return AnyLine(list, [](const TLineGL& line) {
    // The range test depends on the declaration order of TObjectKind.
    return line.Kind() >= TObjectKind::Rect && line.Kind() <= TObjectKind::Perfab &&
           selectstate::IsSelected(line.EditState());
  });
}

bool CanAlignView(const TModeGLList& list) {
  const TVertexGL* first = nullptr;
  for (int i = list.VertexStart(); i < list.Count(); ++i) {
    const auto* v = dynamic_cast<const TVertexGL*>(list.Object(i));
    if (v == nullptr) continue;
    // Comparing with the first vertex is enough: if none differs from it, all are at one place.
    if (first == nullptr)
      first = v;
    else if (v->Position() != first->Position())
      return true;
  }
  return false;
}

}  // namespace homara

// 打散 and 打断: lines that share a vertex come apart there, and lines are cut at picked vertices.
#include <unordered_set>

#include "editing/DocumentCommandSupport.h"
#include "editing/DocumentCommands.h"
#include "editing/RootGL.h"
#include "editing/SelectState.h"
#include "editing/SelectionQueries.h"
#include "scene/LineGL.h"
#include "scene/VertexGL.h"

namespace homara {

using namespace commands;

namespace {

using TVertexSet = std::unordered_set<const TVertexGL*>;

// The open line is cut at the inner index: it keeps the vertices up to there, the part after it
// becomes a new line starting at a fresh vertex in the same place.
void SplitOpenLine(TRootGL& root, TLineGL& line, int index) {
  std::vector<TVertexGL*> rest{FreshVertexAt(root, *line.Vertex(index))};
  for (int i = index + 1; i < line.VertexCount(); ++i) rest.push_back(line.Vertex(i));
  AddLineLike(root, line, rest, false);
  // The new part holds the shared vertices already, so trimming lets none of them go.
  while (line.VertexCount() > index + 1) line.DeleteVertex(line.VertexCount() - 1);
}

void CutLine(TRootGL& root, TLineGL& line, const TVertexSet& cuts) {
  if (line.Kind() == TObjectKind::ClosedLine) {
    int first = -1;
    for (int i = 0; i < line.VertexCount() && first < 0; ++i)
      if (cuts.contains(line.Vertex(i))) first = i;
    if (first < 0) return;
    // Opened at the cut: it starts there and ends at a fresh vertex in the same place.
    if (first > 0) line.StartAtIndex(first);
    line.AddVertex(FreshVertexAt(root, *line.Vertex(0)));
    line.SetKind(TObjectKind::OpenLine);
  }
  for (int i = line.VertexCount() - 2; i >= 1; --i)
    if (cuts.contains(line.Vertex(i))) SplitOpenLine(root, line, i);
}

}  // namespace

bool BreakApart(TRootGL& root) {
  TModeGLList& list = root.SelectManager().List();
  if (!CanBreakApart(list)) return false;
  const std::vector<TVertexGL*> vertices = SelectedVertices(list);
  BeginStep(root);
  root.SelectManager().ClearSelection();
  bool changed = false;
  for (TVertexGL* v : vertices) {
    const std::vector<TLineGL*> lines = LinesHolding(root, v);
    for (std::size_t k = 1; k < lines.size(); ++k) {
      TVertexGL* fresh = FreshVertexAt(root, *v);
      for (int i = lines[k]->VertexCount() - 1; i >= 0; --i)
        if (lines[k]->Vertex(i) == v) lines[k]->SetVertex(i, fresh);
      changed = true;
    }
  }
  return changed;
}

bool BreakLines(TRootGL& root) {
  TModeGLList& list = root.SelectManager().List();
  if (!CanBreakLines(list)) return false;
  const std::vector<TVertexGL*> picked = PrimaryVertices(list);
  const TVertexSet cuts(picked.begin(), picked.end());
  std::vector<TLineGL*> lines = SelectedLines(list);
  std::erase_if(lines, [](const TLineGL* line) {
    return line->Kind() != TObjectKind::OpenLine && line->Kind() != TObjectKind::ClosedLine;
  });
  BeginStep(root);
  root.SelectManager().ClearSelection();
  for (TLineGL* line : lines) CutLine(root, *line, cuts);
  return true;
}

}  // namespace homara

// What must hold of a document between any two user actions: container membership, use counts,
// and no reference from the document, the selection or the tool to an object that left it.
// Returns a description of every breach (empty when sound).
#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "editing/EditingState.h"
#include "editing/RootGL.h"
#include "editing/TracerLink.h"
#include "scene/LineGL.h"
#include "scene/MeshsGL.h"
#include "scene/SceneConstants.h"
#include "scene/VertexGL.h"
#include "tools/ConnectDrawTool.h"
#include "tools/ShapeTool.h"

namespace homara::test {

inline std::vector<std::string> DocumentBreaches(TRootGL& root) {
  std::vector<std::string> breaches;
  const auto breach = [&breaches](std::string what) { breaches.push_back(std::move(what)); };
  TPointsGl& points = root.Points();
  TLinesGL& lines = root.Lines();

  std::unordered_set<const TPickAbleObject*> inPoints, inLines;
  for (int i = 0; i < points.Count(); ++i) {
    const TPickAbleObject* o = points.Items(i);
    if (dynamic_cast<const TVertexGL*>(o) == nullptr)
      breach("Points holds a non-vertex at " + std::to_string(i));
    if (o->Owner() != &points) breach("vertex " + std::to_string(i) + " is not owned by Points");
    if (!inPoints.insert(o).second) breach("vertex " + std::to_string(i) + " is listed twice");
  }
  std::unordered_map<const TPickAbleObject*, int> uses;
  for (int i = 0; i < lines.Count(); ++i) {
    const std::string name = "line " + std::to_string(i);
    const TLineGL* line = lines.Line(i);
    if (line == nullptr) {
      breach("Lines holds a non-line at " + std::to_string(i));
      continue;
    }
    if (line->Owner() != &lines) breach(name + " is not owned by Lines");
    if (!inLines.insert(line).second) breach(name + " is listed twice");
    const int n = line->VertexCount();
    const TObjectKind k = line->Kind();
    if (n < 2) breach(name + " has " + std::to_string(n) + " vertices");
    if (k == TObjectKind::ClosedLine && n < 3)
      breach(name + " is closed with " + std::to_string(n) + " vertices");
    if (k == TObjectKind::Rect && n != 4)
      breach(name + " is a rectangle with " + std::to_string(n) + " vertices");
    if (k != TObjectKind::OpenLine && k != TObjectKind::ClosedLine && k != TObjectKind::Rect &&
        k != TObjectKind::Circle)
      breach(name + " has kind " + std::to_string(KindByte(k)));
    for (int v = 0; v < n; ++v) {
      const TVertexGL* vertex = line->Vertex(v);
      if (vertex == nullptr || inPoints.count(vertex) == 0) {
        breach(name + " uses a vertex outside Points at " + std::to_string(v));
        continue;
      }
      ++uses[vertex];
    }
  }
  for (int i = 0; i < points.Count(); ++i) {
    const TPickAbleObject* o = points.Items(i);
    const int users = uses.count(o) != 0 ? uses[o] : 0;
    if (o->UseCount() != users)
      breach("vertex " + std::to_string(i) + " counts " + std::to_string(o->UseCount()) + " uses of " +
             std::to_string(users));
    if (users == 0) breach("vertex " + std::to_string(i) + " has no line");
  }

  // Faces are selected too: picked, or touched through a line picked apart from them.
  std::unordered_set<const TPickAbleObject*> inMeshes;
  for (int i = 0; i < root.Meshes().Count(); ++i) inMeshes.insert(root.Meshes().Items(i));
  const auto inDocument = [&](const TPickAbleObject* o) {
    return inPoints.count(o) != 0 || inLines.count(o) != 0 || inMeshes.count(o) != 0;
  };
  TModeGLList& selected = root.SelectManager().List();
  for (int i = 0; i < selected.Count(); ++i)
    if (!inDocument(selected.Object(i))) breach("the selection holds an object outside the document");
  if (const TPickAbleObject* hover = root.SelectManager().HoverObject();
      hover != nullptr && !inDocument(hover))
    breach("the hover object is outside the document");

  if (const auto* tool = dynamic_cast<const TConnectDrawTool*>(root.Tool())) {
    if (const TPickAbleObject* line = tool->CurrentLine(); line != nullptr && inLines.count(line) == 0)
      breach("the tool draws on a line outside the document");
  }
  // F8's tick tells whether axis inference is on; only a rectangle or circle gesture may hold it
  // off for itself.
  const auto* shape = dynamic_cast<const TShapeTool*>(root.Tool());
  if (const TTracerLink* tracer = root.Tracer(); tracer != nullptr &&
                                                 (shape == nullptr || shape->Clicks() == 0) &&
                                                 tracer->Ortho() != EditingState().Orthogonal)
    breach("axis inference differs from the orthogonal setting");
  return breaches;
}

}  // namespace homara::test

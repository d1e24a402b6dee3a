// The document commands that delete, hide and show, reorder, flatten and explode what is selected,
// and the view aligned to the selection. Cutting is in BreakCommands.cpp, welding in
// WeldCommands.cpp.
#include "editing/DocumentCommands.h"

#include <cmath>
#include <unordered_set>

#include "editing/DocumentCommandSupport.h"
#include "editing/EditingConstants.h"
#include "editing/FaceCommands.h"
#include "editing/RootGL.h"
#include "editing/SelectState.h"
#include "editing/SelectionQueries.h"
#include "editing/Tracer.h"
#include "foundation/Platform.h"
#include "scene/LineGL.h"
#include "scene/MeshGL.h"
#include "scene/VertexGL.h"

namespace homara {

using namespace commands;

namespace {

TModeGLList& Selection(TRootGL& root) { return root.SelectManager().List(); }

// The containers whose objects the hidden-objects list follows, in drawing order.
std::vector<TbaseColl*> ListedContainers(TRootGL& root) {
  return {&root.Lines(), &root.Meshes(), &root.Solids()};
}

// A vertex is drawn for the lines it belongs to: once none of them shows, it hides too.
void HideOrphanedVertices(TRootGL& root, const std::vector<TLineGL*>& hidden,
                          const std::unordered_set<const TPickAbleObject*>& keep) {
  std::unordered_set<const TPickAbleObject*> shown;
  for (int i = 0; i < root.Lines().Count(); ++i) {
    const TLineGL* line = root.Lines().Line(i);
    if (line == nullptr || !line->IsVisible()) continue;
    for (int k = 0; k < line->VertexCount(); ++k) shown.insert(line->Vertex(k));
  }
  for (const TLineGL* line : hidden) {
    for (int i = 0; i < line->VertexCount(); ++i) {
      TVertexGL* v = line->Vertex(i);
      if (v != nullptr && v->IsVisible() && !keep.contains(v) && !shown.contains(v)) v->SetVisible(false);
    }
  }
}

// Hides the objects and then the vertices only they showed.
void HideObjects(TRootGL& root, const std::vector<TPickAbleObject*>& objects,
                 const std::unordered_set<const TPickAbleObject*>& keep) {
  std::vector<TLineGL*> lines;
  for (TPickAbleObject* o : objects) {
    o->SetVisible(false);
    if (auto* line = dynamic_cast<TLineGL*>(o)) lines.push_back(line);
  }
  HideOrphanedVertices(root, lines, keep);
}

bool IsModifyMode(int mode) {
  return mode == mode::Move || mode == mode::Rotate || mode == mode::Scale || mode == mode::Mirror;
}

}  // namespace

bool DeleteSelection(TRootGL& root) {
  TModeGLList& list = Selection(root);
  std::vector<TPickAbleObject*> doomed;
  for (TPickAbleObject* o : list.Items())
    if (selectstate::IsPrimarySelected(o->EditState())) doomed.push_back(o);
  if (doomed.empty()) return false;
  BeginStep(root);
  // Cleared first, so that nothing comes back from the history still marked as selected.
  root.SelectManager().ClearSelection();
  for (TPickAbleObject* o : doomed) {
    // A line may have left already with the last vertex it held, a vertex with its last line.
    if (InDocument(o)) root.DeleteObject(o);
  }
  return true;
}

bool HideSelection(TRootGL& root) {
  std::vector<TPickAbleObject*> objects;
  for (TPickAbleObject* o : Selection(root).Items()) {
    if (ReportsVisibility(o->Kind()) && selectstate::IsSelected(o->EditState()) && o->IsVisible())
      objects.push_back(o);
  }
  if (objects.empty()) return false;
  BeginStep(root);
  root.SelectManager().ClearSelection();
  HideObjects(root, objects, {});
  return true;
}

bool HideUnselected(TRootGL& root) {
  const TPickList& items = Selection(root).Items();
  if (items.empty()) return false;
  // What is only touched (a line through a picked vertex) is not part of the selection.
  std::unordered_set<const TPickAbleObject*> keep;
  for (const TPickAbleObject* o : items)
    if (selectstate::Committed(o->EditState()) >= edit::Member) keep.insert(o);
  std::vector<TPickAbleObject*> objects;
  for (TbaseColl* container : ListedContainers(root)) {
    for (int i = 0; i < container->Count(); ++i) {
      TPickAbleObject* o = container->Items(i);
      if (o->IsVisible() && !keep.contains(o)) objects.push_back(o);
    }
  }
  if (objects.empty()) return false;
  BeginStep(root);
  HideObjects(root, objects, keep);
  return true;
}

bool ShowAllHidden(TRootGL& root) {
  std::vector<TPickAbleObject*> hidden;
  for (TbaseColl* container : ListedContainers(root))
    for (int i = 0; i < container->Count(); ++i)
      if (!container->Items(i)->IsVisible()) hidden.push_back(container->Items(i));
  for (int i = 0; i < root.Points().Count(); ++i)
    if (!root.Points().Items(i)->IsVisible()) hidden.push_back(root.Points().Items(i));
  if (hidden.empty()) return false;
  BeginStep(root);
  for (TPickAbleObject* o : hidden) o->SetVisible(true);
  return true;
}

bool MakeFirst(TRootGL& root) {
  if (!CanMakeFirst(Selection(root))) return false;
  std::vector<std::pair<TLineGL*, int>> leads;
  for (TLineGL* line : SelectedLines(Selection(root))) {
    if (line->Kind() > TObjectKind::Circle) continue;
    for (int k = 1; k < line->VertexCount(); ++k) {
      if (selectstate::IsPrimarySelected(line->Vertex(k)->EditState())) {
        leads.emplace_back(line, k);
        break;
      }
    }
  }
  BeginStep(root);
  bool changed = false;
  for (auto& [line, index] : leads) changed = line->StartAtIndex(index) || changed;
  return changed;
}

bool ReverseLines(TRootGL& root) {
  if (!CanReverse(Selection(root))) return false;
  std::vector<TLineGL*> lines = SelectedLines(Selection(root));
  std::erase_if(lines, [](const TLineGL* line) {
    return line->Kind() > TObjectKind::Circle || !selectstate::IsPrimarySelected(line->EditState());
  });
  BeginStep(root);
  for (TLineGL* line : lines) line->Reverse();
  return true;
}

bool MakeCoplanar(TRootGL& root) {
  const std::vector<TVertexGL*> vertices = SelectedVertices(Selection(root));
  if (vertices.size() < 3) return false;
  TVec4f plane{};
  if (TPlatform::Keys().IsDown(kKeyControl) && IsModifyMode(root.ToolMode())) {
    const TVec4f working = root.OwnTracer().Plane();
    const TVec3f normal{working.x, working.y, working.z};
    plane = {normal.x, normal.y, normal.z, -Dot(normal, vertices.front()->Position())};
  } else {
    std::vector<TVec3f> points;
    points.reserve(vertices.size());
    for (const TVertexGL* v : vertices) points.push_back(v->Position());
    if (!LargestTrianglePlane(points, plane)) return false;
  }
  if (!std::isfinite(plane.w)) return false;
  BeginStep(root);
  for (TVertexGL* v : vertices) v->ProjectToPlane(plane);
  return true;
}

bool ExplodeSelection(TRootGL& root) {
  std::vector<TMeshGL*> faces = SelectedFaces(Selection(root));
  // A loft always explodes into plain faces; a contour only along its inner edges.
  std::erase_if(faces, [](const TMeshGL* face) {
    return face->ExtraInput().size() < 2 && face->Kind() != TObjectKind::Loft;
  });
  if (!CanExplode(Selection(root)) && faces.empty()) return false;
  std::vector<TLineGL*> shapes = SelectedLines(Selection(root));
  std::erase_if(shapes, [](const TLineGL* line) {
    return line->Kind() < TObjectKind::Rect || line->Kind() > TObjectKind::Perfab ||
           !selectstate::IsSelected(line->EditState());
  });
  BeginStep(root);
  root.SelectManager().ClearSelection();
  for (TLineGL* shape : shapes) {
    std::vector<TVertexGL*> vertices;
    for (int i = 0; i < shape->VertexCount(); ++i) vertices.push_back(shape->Vertex(i));
    // The replacement holds the vertices before the shape lets go of them, and takes the shape's
    // place in its faces before the shape leaves them.
    TLineGL* replacement = AddLineLike(root, *shape, vertices, true);
    if (replacement != nullptr) ReplaceLineInFaces(root.Meshes(), shape, replacement);
    root.DeleteObject(shape);
  }
  ExplodeFaces(root, faces);
  return true;
}

bool AlignViewToSelection(TRootGL& root) {
  const std::vector<TVertexGL*> vertices = SelectedVertices(Selection(root));
  std::vector<TVec3f> points;
  for (const TVertexGL* v : vertices) points.push_back(v->Position());
  if (!CanAlignView(Selection(root))) return false;
  TCameraGL& camera = root.Camera();
  const TVec3f view = camera.Direction();
  TVec3f normal = -view;
  TVec4f plane{};
  if (LargestTrianglePlane(points, plane)) {
    normal = {plane.x, plane.y, plane.z};
    // Seen from the side the viewer is on.
    if (Dot(normal, view) > 0) normal = -normal;
  } else {
    // One straight line: looked at square from where the viewer is.
    TVec3f along{};
    for (const TVec3f& p : points)
      if (SqrDistance(p, points.front()) > SqrLength(along)) along = p - points.front();
    const TVec3f unit = Normalize(along);
    const TVec3f across = -view - unit * Dot(-view, unit);
    if (SqrLength(across) > 1e-6f) normal = Normalize(across);
  }
  const TVec3f z{0, 0, 1};
  const TVec3f up = std::abs(Dot(normal, z)) > 0.99f ? camera.ScreenUp() : z;
  camera.AlignToPoints(points, {normal, up});
  return true;
}

}  // namespace homara

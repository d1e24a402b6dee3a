// The face commands: regions from closed lines (nested loops become holes), smoothing, exploding.
#include "editing/FaceCommands.h"

#include <algorithm>
#include <cmath>

#include "editing/DocumentCommandSupport.h"
#include "editing/ModeGLList.h"
#include "editing/RootGL.h"
#include "editing/SelectState.h"
#include "editing/SelectionQueries.h"
#include "foundation/Tolerance.h"
#include "geometry/FaceBuilder.h"
#include "geometry/GeometryConstants.h"
#include "geometry/PolygonAnalysis.h"
#include "scene/LineGL.h"
#include "scene/MeshGL.h"
#include "scene/MeshsGL.h"
#include "scene/VertexGL.h"

namespace homara {

using namespace commands;

namespace {

bool Selected(const TPickAbleObject* o) { return o != nullptr && selectstate::IsSelected(o->EditState()); }

// The result holds borrowed pointers. Lines with fewer than three vertices are dropped because
// they bound no area.
std::vector<TLineGL*> SelectedClosedLines(const TModeGLList& list) {
  std::vector<TLineGL*> out;
  for (TLineGL* line : SelectedLines(list))
    if (IsClosedLineKind(line->Kind()) && Selected(line) && line->VertexCount() >= 3) out.push_back(line);
  return out;
}

// A closed loop in its own plane, for the nesting of 嵌套面域.
struct TLoop {
  TLineGL* line = nullptr;
  TVec4f plane{};
  // Indices of the two coordinates the loop is projected onto for the inside test.
  int u = 0, v = 1;
  double area = 0;
  // Index into the area-sorted loops, -1 for an outermost loop. An even depth makes an outline, an
  // odd one a hole.
  int parent = -1;
  int depth = 0;
};

// Even-odd test: each edge crossing the height of p to its right flips the answer. In a square
// from 0 to 4 with p at (1, 1), the sides at u = 0 and u = 4 span that height, but only the second
// lies to the right, so one flip means inside.
bool InsidePolygon(const TLineGL& line, int u, int v, const TVec3f& p) {
  bool inside = false;
  const int n = line.VertexCount();
  for (int i = 0, j = n - 1; i < n; j = i++) {
    const TVec3f& a = line.Vertex(i)->Position();
    const TVec3f& b = line.Vertex(j)->Position();
    // The one-sided comparison counts a corner at exactly p's height once, and it skips edges
    // level in v, which would divide by zero below.
    if ((a[v] > p[v]) != (b[v] > p[v]) && p[u] < (b[u] - a[u]) * (p[v] - a[v]) / (b[v] - a[v]) + a[u])
      inside = !inside;
  }
  return inside;
}

// Whether every vertex of inner lies in outer's plane and inside it (vertices shared with the
// outline count as inside).
bool Encloses(const TLoop& outer, const TLoop& inner, float tolerance) {
  const TVec3f n{outer.plane.x, outer.plane.y, outer.plane.z};
  bool strictlyInside = false;
  for (int i = 0; i < inner.line->VertexCount(); ++i) {
    const TVertexGL* vertex = inner.line->Vertex(i);
    const TVec3f& p = vertex->Position();
    if (std::fabs(Dot(n, p) + outer.plane.w) > tolerance * kPlanarToleranceFactor) return false;
    // A shared vertex lies on the outline, where the even-odd test could answer either way.
    if (outer.line->HasVertex(vertex)) continue;
    if (!InsidePolygon(*outer.line, outer.u, outer.v, p)) return false;
    strictlyInside = true;
  }
  // False when every vertex of inner is shared, so two loops over the same vertices never nest.
  return strictlyInside;
}

bool NestedRegions(TRootGL& root, const std::vector<TLineGL*>& lines, float tolerance) {
  std::vector<TLoop> loops;
  for (TLineGL* line : lines) {
    TLoop loop;
    loop.line = line;
    std::vector<TVec3f> points;
    for (int i = 0; i < line->VertexCount(); ++i) points.push_back(line->Vertex(i)->Position());
    // A loop without a plane is left out entirely: it becomes neither an outline nor a hole.
    if (!LargestTrianglePlane(points, loop.plane)) continue;
    ChooseAxes({loop.plane.x, loop.plane.y, loop.plane.z}, loop.u, loop.v);
    loop.area = line->Area();
    loops.push_back(loop);
  }
  // Largest first: a loop's parent is the smallest larger loop that encloses it.
  std::ranges::stable_sort(loops, [](const TLoop& a, const TLoop& b) { return a.area > b.area; });
  // The inner loop runs from i - 1 down to 0, so the nearest larger loop is tried first and its
  // depth is already final. Nested areas 100, 50 and 10 get depths 0, 1 and 2: the 50 is a hole in
  // the 100, and the 10 becomes a face of its own.
  for (std::size_t i = 0; i < loops.size(); ++i)
    for (std::size_t j = i; j-- > 0;)
      if (Encloses(loops[j], loops[i], tolerance)) {
        loops[i].parent = static_cast<int>(j);
        loops[i].depth = loops[j].depth + 1;
        break;
      }
  bool made = false;
  for (std::size_t i = 0; i < loops.size(); ++i) {
    if (loops[i].depth % 2 != 0) continue;
    std::vector<TLineGL*> face{loops[i].line};
    for (const TLoop& hole : loops)
      if (hole.parent == static_cast<int>(i)) face.push_back(hole.line);
    // The call stands before "|| made" so that short-circuiting can't skip it once a face exists.
    made = CreateFaceFromLines(root.Meshes(), face, false, tolerance) != nullptr || made;
  }
  return made;
}

// Only a face bounded by this single line counts; a face that also has holes does not.
bool OutlinesAFace(TMeshsGL& meshes, const TLineGL* line) {
  for (int i = 0; i < meshes.Count(); ++i)
    if (const TMeshGL* face = meshes.Face(i);
        face != nullptr && face->LineCount() == 1 && face->Line(0) == line)
      return true;
  return false;
}

}  // namespace

// Scans just the stretch of the list between the mesh and line starts; the cast passes over
// objects there that are not faces.
std::vector<TMeshGL*> SelectedFaces(const TModeGLList& list) {
  std::vector<TMeshGL*> out;
  for (int i = list.MeshStart(); i < list.LineStart() && i < list.Count(); ++i)
    if (auto* face = dynamic_cast<TMeshGL*>(list.Object(i)); face != nullptr && Selected(face))
      out.push_back(face);
  return out;
}

bool CanRegion(const TModeGLList& list) { return !SelectedClosedLines(list).empty() || CanSmooth(list); }
bool CanRegionNested(const TModeGLList& list) { return SelectedClosedLines(list).size() >= 2; }
bool CanSmooth(const TModeGLList& list) { return !SelectedFaces(list).empty(); }

bool CanExplodeFaces(const TModeGLList& list) {
  return std::ranges::any_of(SelectedFaces(list), [](const TMeshGL* f) {
    return f->ExtraInput().size() >= 2 || f->Kind() == TObjectKind::Loft;
  });
}

bool MakeRegions(TRootGL& root, bool nested) {
  const TModeGLList& list = root.SelectManager().List();
  // Lines and faces are collected before ClearSelection, since both queries read the selection.
  std::vector<TLineGL*> lines = SelectedClosedLines(list);
  const std::vector<TMeshGL*> faces = SelectedFaces(list);
  if (lines.empty() && faces.empty()) return false;
  BeginStep(root);
  root.SelectManager().ClearSelection();
  const float tolerance = ViewTolerance();
  if (nested) return NestedRegions(root, lines, tolerance);
  bool made = false;
  // Dropping lines that already outline a face may empty the list, and then the selected faces are
  // rebuilt below.
  std::erase_if(lines, [&](const TLineGL* line) { return OutlinesAFace(root.Meshes(), line); });
  for (TLineGL* line : lines)
    made = CreateFaceFromLine(root.Meshes(), line, false, tolerance) != nullptr || made;
  if (lines.empty())
    for (TMeshGL* face : faces) made = RebuildFace(*face, tolerance) || made;
  return made;
}

// Unlike MakeRegions, this leaves the selection as it is.
bool SmoothSelection(TRootGL& root) {
  const std::vector<TMeshGL*> faces = SelectedFaces(root.SelectManager().List());
  if (faces.empty()) return false;
  BeginStep(root);
  root.Meshes().SmoothFaces(faces);
  return true;
}

// Opens no undo step itself, so the caller does that first. Faces no longer owned by the
// document's meshes are skipped.
int ExplodeFaces(TRootGL& root, const std::vector<TMeshGL*>& faces) {
  int made = 0;
  for (TMeshGL* face : faces)
    if (face->Owner() == &root.Meshes())
      made += ExplodeFace(root.Meshes(), root.Lines(), *face, ViewTolerance());
  return made;
}

// The faces are gathered before any is changed. The search repeats until old is gone from the
// face, which covers a face holding it more than once, so replacement must be a different line
// from old.
void ReplaceLineInFaces(TMeshsGL& meshes, TLineGL* old, TLineGL* replacement) {
  std::vector<TMeshGL*> faces;
  meshes.FacesUsing(old, faces);
  for (TMeshGL* face : faces)
    for (int i = face->IndexOfLine(old); i >= 0; i = face->IndexOfLine(old)) face->SetLine(i, replacement);
}

}  // namespace homara

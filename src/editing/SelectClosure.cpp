// The closure rules of selection picks: a partly hit line is judged by its vertices, what is
// selected carries its parts along as members, and a vertex selected apart from some of its
// lines marks those lines as touched, as a line selected apart from some of its faces does them.
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "editing/ModeGLList.h"
#include "editing/SelectState.h"
#include "scene/BaseObject.h"
#include "scene/LineGL.h"
#include "scene/LinesGL.h"
#include "scene/MeshGL.h"
#include "scene/MeshsGL.h"
#include "scene/VertexGL.h"

namespace homara {

namespace {

using namespace selectstate;

void Raise(TPickAbleObject* o, std::uint8_t level) { o->SetEditState(RaisePending(o->EditState(), level)); }

// How many of the parts (a line's vertices, a face's lines) carry a pending complete or primary
// level, in order, stopping at the first without after at least one with; a partial part ends
// the count.
template <typename TParts>
int CountSelectedParts(const TParts& parts) {
  int counted = 0;
  for (const TPickAbleObject* part : parts) {
    const std::uint8_t p = Pending(part->EditState());
    if (p == edit::PendingPartial) break;
    if (p >= edit::PendingComplete)
      ++counted;
    else if (counted > 0)
      break;
  }
  return counted;
}

int CountSelectedVertices(const TLineGL& line) {
  std::vector<const TPickAbleObject*> vertices;
  for (int i = 0; i < line.VertexCount(); ++i) vertices.push_back(line.Vertex(i));
  return CountSelectedParts(vertices);
}

}  // namespace

void ApplyClosureRules(TPickList& candidates, const TLinesGL& lines, const TMeshsGL& meshes) {
  // 1. Partly hit objects are judged from the end of the list (vertices first).
  for (std::size_t i = candidates.size(); i-- > 0;) {
    TPickAbleObject* o = candidates[i];
    if (Pending(o->EditState()) != edit::PendingPartial) continue;
    bool drop = false;
    if (o->Kind() > TObjectKind::Group) {
      drop = true;
    } else if (IsLineKind(o->Kind())) {
      const auto& line = static_cast<const TLineGL&>(*o);
      const int counted = CountSelectedVertices(line);
      if (counted == 0)
        drop = true;
      else if (counted == line.VertexCount())
        Raise(o, edit::PendingComplete);
    } else if (const auto* face = dynamic_cast<const TMeshGL*>(o)) {
      const int counted = CountSelectedParts(face->Lines());
      if (counted == 0)
        drop = true;
      else if (counted == face->LineCount())
        Raise(o, edit::PendingComplete);
    }
    if (drop) {
      o->SetEditState(ClearPending(o->EditState()));
      candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }

  // 2. Selected lines carry their vertices along as members; each vertex counts its owners.
  std::unordered_set<const TPickAbleObject*> present(candidates.begin(), candidates.end());
  std::unordered_map<const TPickAbleObject*, int> owners;
  // Selected faces first carry their lines along, which then carry their vertices.
  const std::size_t faces = candidates.size();
  for (std::size_t i = 0; i < faces; ++i) {
    const auto* face = dynamic_cast<const TMeshGL*>(candidates[i]);
    if (face == nullptr || Pending(face->EditState()) < edit::PendingMember) continue;
    std::unordered_set<const TPickAbleObject*> counted;
    for (TLineGL* line : face->Lines()) {
      if (!counted.insert(line).second) continue;
      Raise(line, edit::PendingMember);
      ++owners[line];
      if (present.insert(line).second) candidates.push_back(line);
    }
  }
  const std::size_t original = candidates.size();
  for (std::size_t i = 0; i < original; ++i) {
    TPickAbleObject* o = candidates[i];
    if (!IsLineKind(o->Kind()) || Pending(o->EditState()) < edit::PendingMember) continue;
    const auto& line = static_cast<const TLineGL&>(*o);
    std::unordered_set<const TPickAbleObject*> counted;
    for (int k = 0; k < line.VertexCount(); ++k) {
      TVertexGL* v = line.Vertex(k);
      if (!counted.insert(v).second) continue;
      Raise(v, edit::PendingMember);
      ++owners[v];
      if (present.insert(v).second) candidates.push_back(v);
    }
  }

  // 3. A vertex selected apart from some of the lines that use it touches those lines.
  TGLObjectList users;
  const std::size_t withMembers = candidates.size();
  for (std::size_t i = 0; i < withMembers; ++i) {
    TPickAbleObject* o = candidates[i];
    if (o->Kind() != TObjectKind::Vertex || o->UseCount() == 0) continue;
    const auto found = owners.find(o);
    if ((found != owners.end() ? found->second : 0) >= o->UseCount()) continue;
    lines.LinesUsing(static_cast<const TVertexGL*>(o), users);
    for (int k = 0; k < users.Count(); ++k) {
      TPickAbleObject* line = users.Object(k);
      if (Pending(line->EditState()) >= edit::PendingMember) continue;
      Raise(line, edit::PendingPartial);
      if (present.insert(line).second) candidates.push_back(line);
    }
  }
  // A drawn line selected apart from some of the faces that use it (the lines just touched by
  // their vertices included) touches those faces in turn.
  std::unordered_map<const TLineGL*, std::vector<TMeshGL*>> facesOfLine;
  bool indexed = false;
  const std::size_t withLines = candidates.size();
  for (std::size_t i = 0; i < withLines; ++i) {
    TPickAbleObject* o = candidates[i];
    if (!IsDrawnLineKind(o->Kind()) || o->UseCount() == 0) continue;
    const auto found = owners.find(o);
    if ((found != owners.end() ? found->second : 0) >= o->UseCount()) continue;
    if (!indexed) {
      // One pass over the faces for all lines: a selection of many lines in a large drawing
      // must not search every face for each of them.
      for (int f = 0; f < meshes.Count(); ++f)
        if (TMeshGL* face = meshes.Face(f))
          for (const TLineGL* line : face->Lines()) facesOfLine[line].push_back(face);
      indexed = true;
    }
    const auto users = facesOfLine.find(static_cast<const TLineGL*>(o));
    if (users == facesOfLine.end()) continue;
    for (TMeshGL* face : users->second) {
      if (Pending(face->EditState()) >= edit::PendingMember) continue;
      Raise(face, edit::PendingPartial);
      if (present.insert(face).second) candidates.push_back(face);
    }
  }
  SortByDescendingKind(candidates);
}

}  // namespace homara

// The face container: opaque-before-transparent order, line uses, geometry kept with material,
// line removal, smoothing across faces.
#include "scene/MeshsGL.h"

#include <algorithm>
#include <map>
#include <set>

#include "foundation/OptionsRecord.h"
#include "scene/LineGL.h"
#include "scene/MeshGL.h"
#include "scene/VertexGL.h"

namespace homara {

// Gives null for an object of another class, so callers have to check the result.
TMeshGL* TMeshsGL::Face(int index) const { return dynamic_cast<TMeshGL*>(Items(index)); }

void TMeshsGL::FreeObjects() {
  TbaseColl::FreeObjects();
  // The count must follow the list, or the next opaque face would be inserted at an index past its
  // end.
  opaqueCount_ = 0;
}

// A face this container already owns is ignored, which keeps its line uses from being counted
// twice.
void TMeshsGL::Attach(TPickAbleObject* object) {
  auto* face = dynamic_cast<TMeshGL*>(object);
  if (face == nullptr) return TbaseColl::Attach(object);
  if (face->Owner() != this) Insert(face, true);
}

// Indices below opaqueCount_ hold the opaque faces, and RenderRange relies on that split. With 5
// entries of which 3 are opaque, a new opaque face goes to index 3 and a transparent one to index
// 5.
void TMeshsGL::Insert(TMeshGL* face, bool notify) {
  face->SetOwner(this);
  face->IncLineUses();
  const bool opaque = face->Transparency() == 0;
  const int at = opaque ? opaqueCount_ : Count();
  if (notify)
    Collection().InsertNotify(at, face);
  else
    List().Insert(at, face);
  if (opaque) ++opaqueCount_;
}

// Returns the index the face had, or -1 if it is not held here. The index is looked up before the
// removal because it decides whether the opaque count shrinks.
int TMeshsGL::Detach(TPickAbleObject* object) {
  auto* face = dynamic_cast<TMeshGL*>(object);
  if (face == nullptr) return TbaseColl::Detach(object);
  if (face->Owner() != this) return -1;
  const int index = List().IndexOf(face);
  if (index < 0) return -1;
  face->SetOwner(nullptr);
  face->DecLineUses();
  Collection().RemoveNotify(face);
  if (index < opaqueCount_) --opaqueCount_;
  return index;
}

void TMeshsGL::AttachSilent(TPickAbleObject* object) {
  auto* face = dynamic_cast<TMeshGL*>(object);
  // Objects of other classes (test probes) are kept as any container keeps them, after the faces.
  if (face == nullptr) return TbaseColl::AttachSilent(object);
  // Membership is judged by the list here, not by the owner as in Attach.
  if (List().IndexOf(face) < 0) Insert(face, false);
}

int TMeshsGL::DetachSilent(TPickAbleObject* object) {
  auto* face = dynamic_cast<TMeshGL*>(object);
  if (face == nullptr) return TbaseColl::DetachSilent(object);
  const int index = List().IndexOf(face);
  if (index < 0) return -1;
  // A face that has another owner by now keeps it.
  if (face->Owner() == this) face->SetOwner(nullptr);
  face->DecLineUses();
  List().Delete(index);
  if (index < opaqueCount_) --opaqueCount_;
  return index;
}

// Call this after a face's transparency changes between zero and non-zero. It swaps the face with
// the one at the border and moves the border: with 3 opaque faces, index 0 turning transparent
// trades places with index 2 and the count drops to 2.
void TMeshsGL::Reclassify(TMeshGL* face) {
  const int index = List().IndexOf(face);
  if (index < 0) return;
  if (face->Transparency() != 0 && index < opaqueCount_) {
    List().Exchange(index, opaqueCount_ - 1);
    --opaqueCount_;
  } else if (face->Transparency() == 0 && index >= opaqueCount_) {
    List().Exchange(index, opaqueCount_);
    ++opaqueCount_;
  }
}

// Replaces triangles and, if given, lines, while carrying over what still fits of the material and
// inner edges. A null lines keeps the old boundary; a null innerEdges keeps those old edges that
// remain valid.
void TMeshsGL::SetGeometryKeeping(TContourGL& face, const std::vector<TLineGL*>* lines,
                                  std::span<TVertexGL* const> triangles,
                                  const std::vector<TVertexGL*>* innerEdges) {
  // The change has to be announced while the face still has its old geometry, so this comes before
  // any member is touched.
  if (face.Owner() != nullptr && face.UndoState() == recycle::None) {
    face.AddChangeFlags(change::Geometry);
    face.Changing();
  }
  // Colours are remembered by vertex, not by position, since the new triangles can put the same
  // vertex at another index.
  std::map<const TVertexGL*, std::uint32_t> colors;
  if (face.HasVertexColors())
    for (int i = 0; i < face.VertexCount() && i < face.MaterialCount(); ++i)
      colors[face.Vertex(i)] = face.material_[static_cast<std::size_t>(i)];
  if (lines != nullptr) {
    const bool holds = face.Owner() != nullptr;
    // Line uses are counted only while a face is in a container, so the old lines are released and
    // the new ones taken under the same condition.
    if (holds) face.DecLineUses();
    face.lines_ = *lines;
    if (holds) face.IncLineUses();
  }
  std::vector<TVertexGL*> corners(triangles.begin(), triangles.end());
  // Swapping two corners reverses the winding: (a, b, c) becomes (a, c, b). It has to precede
  // BuildNormals for the normals to match.
  if (face.IsFlipped())
    for (std::size_t t = 0; t + 2 < corners.size(); t += 3) std::swap(corners[t + 1], corners[t + 2]);
  face.StoreTriangles(corners);
  face.BuildNormals();
  if (face.HasVertexColors()) {
    const TRgb c = OptionsRecord().ContourFaceColour();
    // Red is in the lowest byte and alpha in the highest, the layout DrawTriangles unpacks; opaque
    // red is 0xFF0000FF.
    const std::uint32_t fresh = std::uint32_t(c.r) | (std::uint32_t(c.g) << 8) | (std::uint32_t(c.b) << 16) |
                                (std::uint32_t(face.Alpha()) << 24);
    face.material_.resize(face.vertices_.size());
    for (std::size_t i = 0; i < face.vertices_.size(); ++i) {
      const auto it = colors.find(face.vertices_[i]);
      face.material_[i] = it != colors.end() ? it->second : fresh;
    }
  } else if (face.MaterialMode() == TMaterialMode::Texture) {
    // Read before the material words are rewritten, so that the fit can be applied again
    // afterwards.
    const bool fitted = face.IsFitted();
    face.material_.resize(face.indices_.size() + 2);
    face.UpdateTextureCoords();
    if (fitted) face.FitTexture();
  }
  if (innerEdges != nullptr) {
    face.extra_ = *innerEdges;
    // Inner edges are stored as vertex pairs, and LoadData refuses an odd count, so a last vertex
    // without a partner is dropped.
    if (face.extra_.size() % 2 != 0) face.extra_.pop_back();
    return;
  }
  // Old inner edges stay only while both ends are still corners of the face and the pair is not
  // a side of a boundary line (that side needs no constraint).
  std::vector<TVertexGL*> kept;
  for (std::size_t i = 0; i + 1 < face.extra_.size(); i += 2) {
    TVertexGL* a = face.extra_[i];
    TVertexGL* b = face.extra_[i + 1];
    if (face.IndexOfVertex(a) < 0 || face.IndexOfVertex(b) < 0) continue;
    bool onBoundary = false;
    for (const TLineGL* line : face.lines_) {
      const int ia = line->IndexOfVertex(a);
      if (ia >= 0 && (line->NextVertex(ia) == b || line->PrevVertex(ia) == b)) onBoundary = true;
    }
    if (!onBoundary) kept.insert(kept.end(), {a, b});
  }
  face.extra_ = std::move(kept);
}

// Tries the given range first, with both ends included, and then the whole container. Both loops
// stop once the line has no uses left.
void TMeshsGL::RemoveLineEverywhere(TLineGL* line, const TGLObjectList* list, int from, int to) {
  if (line == nullptr) return;
  if (list != nullptr)
    for (int i = std::max(from, 0); i <= to && i < list->Count() && line->UseCount() > 0; ++i)
      if (auto* face = dynamic_cast<TMeshGL*>(list->Object(i))) face->RemoveBoundaryLine(line);
  // Faces leave the container as they lose their last line: every index is checked again.
  for (int i = Count() - 1; i >= 0 && line->UseCount() > 0; --i)
    if (i < Count())
      if (TMeshGL* face = Face(i)) face->RemoveBoundaryLine(line);
}

// Contours are smoothed together so that faces sharing a vertex get the same normal there; other
// faces are smoothed one by one. The contours pass through three stages: back to flat normals,
// gathering per vertex, then writing the averages.
void TMeshsGL::SmoothFaces(const std::vector<TMeshGL*>& faces) {
  std::vector<TMeshGL*> contours;
  for (TMeshGL* face : faces) {
    if (face == nullptr) continue;
    if (face->Kind() != TObjectKind::Contour) {
      face->SetSmooth(true);
      continue;
    }
    face->ChangingAppearance();
    // The gathering below reads normals_ by triangle number, so a face that is already smooth must
    // first return to one normal per triangle.
    if (face->IsSmooth()) {
      face->StoreFlag(face::Smooth, false);
      face->BuildNormals();
    }
    contours.push_back(face);
  }
  // A set keeps equal packed normals once, so a flat side cut into many triangles weighs no more
  // than one triangle. At a cube corner, three normals along x, y and z add up to (1, 1, 1), which
  // normalises to about 0.577 each.
  std::map<const TVertexGL*, std::set<std::uint32_t>> seen;
  for (const TMeshGL* face : contours)
    for (int t = 0; t < face->TriangleCount(); ++t)
      for (int c = 0; c < 3; ++c)
        seen[face->Vertex(face->indices_[static_cast<std::size_t>(3 * t + c)])].insert(
            face->normals_[static_cast<std::size_t>(t)]);
  std::map<const TVertexGL*, std::uint32_t> smooth;
  for (const auto& [vertex, normals] : seen) {
    TVec3f sum{};
    for (std::uint32_t n : normals) sum += UnpackNormal(n);
    // Opposite normals can cancel out, and a null sum has no direction to normalise, so the word 0
    // is stored.
    smooth[vertex] = IsNull(sum) ? 0u : PackNormal(Normalize(sum));
  }
  for (TMeshGL* face : contours) {
    // The array length and the Smooth flag have to change together, because DrawTriangles and
    // LoadData expect one normal per vertex when the flag is set.
    face->normals_.resize(face->vertices_.size());
    for (std::size_t v = 0; v < face->vertices_.size(); ++v) face->normals_[v] = smooth[face->vertices_[v]];
    face->StoreFlag(face::Smooth, true);
  }
}

// The result is in container order with each face once: a line matches as a boundary and a vertex
// as a corner. A null object or one of another class gives an empty list.
void TMeshsGL::FacesUsing(const TPickAbleObject* object, std::vector<TMeshGL*>& faces) const {
  faces.clear();
  if (object == nullptr) return;
  for (int i = 0; i < Count(); ++i) {
    TMeshGL* face = Face(i);
    if (face == nullptr) continue;
    if (const auto* line = dynamic_cast<const TLineGL*>(object)) {
      if (face->IndexOfLine(line) >= 0) faces.push_back(face);
    } else if (const auto* vertex = dynamic_cast<const TVertexGL*>(object)) {
      if (face->IndexOfVertex(vertex) >= 0) faces.push_back(face);
    }
  }
}

// A null texture never counts as in use, although it would equal the null of faces without one.
bool TMeshsGL::TextureInUse(const TPickAbleObject* texture) const {
  for (int i = 0; i < Count(); ++i)
    if (TMeshGL* face = Face(i); face != nullptr && face->Texture() == texture && texture != nullptr)
      return true;
  return false;
}

// Stricter than TextureInUse: both the container and the face must be visible.
bool TMeshsGL::TextureShown(const TPickAbleObject* texture) const {
  if (!Visible()) return false;
  for (int i = 0; i < Count(); ++i)
    if (TMeshGL* face = Face(i);
        face != nullptr && face->IsShown() && face->Texture() == texture && texture != nullptr)
      return true;
  return false;
}

}  // namespace homara

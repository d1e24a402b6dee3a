// TMeshsGL: the document's container of faces. It owns them, keeps opaque faces before
// transparent ones (OpaqueCount) so that see-through faces are drawn last, and holds one use
// count on every boundary line of every face it holds.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "scene/BaseColl.h"

namespace homara {

class TContourGL;
class TMeshBatches;
class TLineGL;
class TMeshGL;
class TVertexGL;

class TMeshsGL : public TbaseColl {
 public:
  TMeshsGL();
  ~TMeshsGL() override;

  TMeshColl& Collection() { return static_cast<TMeshColl&>(List()); }
  TMeshGL* Face(int index) const;
  // Items [0, OpaqueCount) have transparency 0, the rest more.
  int OpaqueCount() const { return opaqueCount_; }

  // Frees every face (a new drawing); the order count starts again.
  void FreeObjects();

  void Attach(TPickAbleObject* object) override;
  int Detach(TPickAbleObject* object) override;
  void AttachSilent(TPickAbleObject* object) override;
  int DetachSilent(TPickAbleObject* object) override;
  // Moves a face whose transparency crossed 0 to the other side of the boundary.
  void Reclassify(TMeshGL* face);

  // Like SetGeometry, but keeps the material: colours stay with their vertices, texture
  // coordinates are recomputed (and fitted again when they were). Null lines keep the line
  // section; null inner edges keep the old pairs that still fit the face.
  void SetGeometryKeeping(TContourGL& face, const std::vector<TLineGL*>* lines,
                          std::span<TVertexGL* const> triangles, const std::vector<TVertexGL*>* innerEdges);
  // Removes the line from the faces (the listed ones from..to first, then all, last to first)
  // until no face uses it.
  void RemoveLineEverywhere(TLineGL* line, const TGLObjectList* list = nullptr, int from = 0, int to = -1);
  // Shading continuous across the listed faces: one averaged normal per shared vertex.
  void SmoothFaces(const std::vector<TMeshGL*>& faces);
  // The faces using a line or vertex.
  void FacesUsing(const TPickAbleObject* object, std::vector<TMeshGL*>& faces) const;
  bool TextureInUse(const TPickAbleObject* texture) const;
  bool TextureShown(const TPickAbleObject* texture) const;

  // Texture coordinates of the faces together, continuing across shared edges.
  void UpdateTextureCoords(const std::vector<TMeshGL*>& faces) { ComputeTextureCoords(faces); }
  static void ComputeTextureCoords(const std::vector<TMeshGL*>& faces);

  void Render() override;
  void RenderOpaque();
  void RenderTransparent();
  // Selection rendering: two-sided culling also while a rectangle pick runs.
  static void SetRectanglePick(bool running);
  static bool RectanglePick();
  // Drawing code outside the passes set culling itself: the next face sets its state in full.
  static void ForgetTwoSidedState();

 private:
  void RenderRange(int from, int to, TMeshBatches& batches);
  // Owner, line uses, and into the list at the end of its part (opaque or transparent).
  void Insert(TMeshGL* face, bool notify);
  int opaqueCount_ = 0;
  // The compiled lists of the two passes.
  std::unique_ptr<TMeshBatches> opaqueBatches_;
  std::unique_ptr<TMeshBatches> transparentBatches_;
};

}  // namespace homara

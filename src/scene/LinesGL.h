// TLinesGL: the document's container of lines of every kind (open, closed, shaped, walls,
// openings). It owns them, draws them, and keeps vertex use counts in step as lines come and go.
#pragma once

#include <GL/gl.h>

#include <cstdint>
#include <memory>

#include "scene/BaseColl.h"

namespace homara {

class TLineBatches;
class TLineGL;
class TVertexGL;

class TLinesGL : public TbaseColl {
 public:
  TLinesGL();
  ~TLinesGL() override;

  TLineColl& Collection() { return static_cast<TLineColl&>(List()); }
  // The line at index; null when the item there is not a line.
  TLineGL* Line(int index) const;
  TLineGL* Last() const;

  // Owner := this, a plain use on every vertex occurrence, then the notifying add (the document
  // puts the vertices into its vertex container).
  void Attach(TPickAbleObject* object) override;
  // Only for a line this container holds: Owner := null, the vertices released (those reaching 0
  // leave the vertex container with notification), then the notifying remove. Former index or -1.
  int Detach(TPickAbleObject* object) override;
  // Undo and loading: plain add or remove with plain use steps; no vertex leaves its container.
  void AttachSilent(TPickAbleObject* object) override;
  int DetachSilent(TPickAbleObject* object) override;

  // Clears the list, then adds in container order each line holding the vertex, stopping once
  // there are as many as the vertex's use count.
  void LinesUsing(const TVertexGL* vertex, TGLObjectList& lines) const;
  // While the vertex has users: the lines among items from..to of the given list (the selection)
  // drop it first, then every line of the container from last to first.
  void RemoveVertexEverywhere(TVertexGL* vertex, const TGLObjectList* list, int from, int to);
  // In every line each occurrence of a becomes b and each of b becomes a. The use counts follow
  // the references that moved, so they stay true whatever else uses the two vertices.
  void SwapVertices(TVertexGL* a, TVertexGL* b);
  // Appends every opening (kind 19) whose host is the wall.
  void HolesOf(const TLineGL* wall, TGLObjectList& holes) const;

  // Lines in order (shown ones drawn, all change bits cleared), then the walls' display list.
  void Render() override;
  // The lists the last Render drew from (tests and benchmarks).
  const TLineBatches& Batches() const { return *batches_; }

  // The display list of the wall outlines (0: none) and the context generation it was made in.
  GLuint WallList() const { return wallList_; }
  // Takes over a list; the one held before is deleted (deferred while no context is current).
  void SetWallList(GLuint list, std::uint32_t generation);

 private:
  std::unique_ptr<TLineBatches> batches_;
  GLuint wallList_ = 0;
  std::uint32_t wallListGeneration_ = 0;
};

}  // namespace homara

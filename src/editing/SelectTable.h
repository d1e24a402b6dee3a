// TSelectTable: the colour-coded pick buffer. After an idle full repaint every pickable object is
// drawn once more in a flat colour of its own into an offscreen framebuffer and read back, so
// that hover, click and snap lookups are table lookups without any GL call. Rectangle picks use
// GL's selection mode over the same object table.
#pragma once

#include <cstdint>
#include <vector>

#include "editing/SelectState.h"

namespace homara {

class TCameraGL;
class TOffscreenTarget;
class TLinesGL;
class TMeshsGL;
class TPickAbleObject;
class TPointsGl;
class TSolidsGL;
class TViewportLink;

// The parts of the document the pick buffer and the selection read (not owned).
struct TPickScene {
  TPointsGl& Points;
  TLinesGL& Lines;
  TMeshsGL& Meshes;
  TSolidsGL& Solids;
  TCameraGL& Camera;
  TViewportLink* Viewer = nullptr;  // null: headless, no pick buffer
};

using TPickList = std::vector<TPickAbleObject*>;

class TSelectTable {
 public:
  explicit TSelectTable(const TPickScene& scene) : scene_(scene) {}

  // Gathers the candidates and renders the pick buffer offscreen. Without a viewer or a context
  // the table stays empty and every lookup finds nothing.
  void RebuildPickBuffer();
  // Step one of the rebuild alone: vertices, lines, faces of the shown containers, then solids,
  // each only when pickable.
  void GatherCandidates();
  // Installs a read-back image (rows bottom-up, each padded to 4 bytes); the rebuild and tests.
  void LoadPixels(int width, int height, const TPickBits& bits, std::vector<std::uint8_t> rows);
  // Forgets everything (document Clear) or one object that left the scene.
  void Clear();
  void Forget(const TPickAbleObject* object);

  // Window pixels, y downwards. Outside the viewport there is nothing.
  TPickAbleObject* ObjectAt(int x, int y) const;
  // Distinct objects coded in the rectangle, inclusive bounds, clipped to the viewport.
  void ObjectsInRect(int left, int top, int right, int bottom, TPickList& out) const;
  // The lowest kind among the objects in the size x size square: a vertex beats a line, a line a
  // face, a face a solid.
  TPickAbleObject* PickNearest(int x, int y, int size) const;
  // Objects within 3 pixels across the segment; repeats next to each other are merged only.
  void ObjectsAlongSegment(int x0, int y0, int x1, int y1, TPickList& out) const;

  // GL selection-mode pick of the objects drawn inside the rectangle (window pixels, y down);
  // hits in the order of the hit records. Needs the viewport's context: false without it.
  bool PickRect(const TPickList& objects, int left, int top, int right, int bottom, TPickList& hits);
  // The same with the context already current (the names are indices into objects).
  void PickRectCurrent(const TPickList& objects, int left, int top, int right, int bottom, TPickList& hits);

  const TPickList& Objects() const { return objects_; }
  int LineStart() const { return lineStart_; }
  int FaceStart() const { return faceStart_; }
  const TPickBits& Bits() const { return bits_; }
  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  TPickAbleObject* Decode(int x, int row) const;
  void DrawCodes(TOffscreenTarget& target);
  // The vertices, objects_[0, end), as points in their codes.
  void DrawVertexCodes(std::size_t end);

  TPickScene scene_;
  int width_ = 0;
  int height_ = 0;
  int stride_ = 0;
  std::vector<std::uint8_t> pixels_;
  TPickList objects_;
  int lineStart_ = 0;
  int faceStart_ = 0;
  TPickBits bits_;
};

}  // namespace homara

// TRectGL: a rectangle (kind 15) kept rectangular when its size is edited through the option bar
// or one of its corners is dragged. Four shared vertices in order 0..3; the height runs from
// vertex 0 to vertex 1, the width from vertex 0 to vertex 3.
#pragma once

#include <array>

#include "scene/LineGL.h"

namespace homara {

class TPointsGl;

class TRectGL : public TLineGL {
 public:
  // Kind 15, the rectangles' style, name "矩形" and a random number, then SetContainer(container).
  explicit TRectGL(TLinesGL* container);
  // Kind 15, no vertices, no style (CreateByKind, before Assign or loading).
  TRectGL();

  std::unique_ptr<TPickAbleObject> NewEmpty() const override;

  // Only 15: a rectangle never turns into another kind of line.
  void SetKind(TObjectKind kind) override;
  // When some corners are selected (EditState bit 0x02) the shape is drawn through its
  // CornerDragMatrix so that it stays rectangular; otherwise as a line.
  void RenderEdit() override;

  // The sides in metres. These hide the line's pixel width: reach it as TLineGL::Width().
  float Width() const;
  float Height() const;
  // Ignored unless non-zero and different, and while the side has no direction (a zero-length
  // side: there is nothing to stretch). Keeps the orientation and the centre of the corners.
  void SetWidth(float width);
  void SetHeight(float height);

  // The matrix that, applied to the whole rectangle, moves the dragged corner as far as the tool
  // matrix moves it along the two sides while the opposite corner stays fixed.
  TMat4f CornerDragMatrix(const TMat4f& toolMatrix) const;

  // Detached rectangles only: adds four new vertices at the corners, created in `points` (null:
  // detached vertices). The tools build their shapes this way before attaching them.
  void MakeCorners(const std::array<TVec3f, 4>& corners, TPointsGl* points);

  // 1 name, 2 colour, 3 line type, 4 pattern scale, 5 line width, 6 "宽", 7 "高".
  int PropertyCount() const override { return 7; }
  TPropertyKind GetPropertyKind(int index) const override;
  void GetProperty(int index, TPropertyInfo& info) override;
  void SetProperty(int index, const TPropertyInfo& info) override;
  void GetChoices(int index, std::string& text) override;

 private:
  // New sides along the current edge directions, centre kept.
  void Resize(float height, float width);
};

// The corners of a rectangle with one corner at `origin` and sides `heightSide` (vertex 0 to 1)
// and `widthSide` (vertex 0 to 3).
std::array<TVec3f, 4> RectCorners(const TVec3f& origin, const TVec3f& heightSide, const TVec3f& widthSide);

// The scaling by `factor` along `direction` (need not be unit; zero gives the identity) that
// keeps the plane through `fixedPoint` perpendicular to it in place.
TMat4f DirectionalScaleMatrix(const TVec3f& fixedPoint, const TVec3f& direction, float factor);

}  // namespace homara

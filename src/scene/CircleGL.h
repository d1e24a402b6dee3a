// TCircleGL: a circle drawn as a regular polygon (kind 16) around a stored centre, kept regular
// when its segments, radius or centre are edited or one of its vertices is dragged.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "scene/LineGL.h"

namespace homara {

class TPointsGl;

inline constexpr int kMinCircleSegments = 3;
inline constexpr int kMaxCircleSegments = 36;
inline constexpr std::size_t kCircleImageSize = 52;

class TCircleGL : public TLineGL {
 public:
  // Kind 16, the circles' style, name "圆" and a random number, then SetContainer(container).
  explicit TCircleGL(TLinesGL* container);
  // Kind 16, no vertices, no style (CreateByKind, before Assign or loading).
  TCircleGL();

  std::unique_ptr<TPickAbleObject> NewEmpty() const override;

  // Only 16.
  void SetKind(TObjectKind kind) override;
  // Base line fields, then Segments and Center.
  void Assign(const TPickAbleObject& source) override;
  // As the rectangle: drawn through CornerDragMatrix while some vertices are selected.
  void RenderEdit() override;

  int Segments() const { return segments_; }
  const TVec3f& Center() const { return center_; }
  // Distance from the centre to vertex 0 (0 without vertices).
  float Radius() const;
  // Ignored unless r > 0, different, and the current radius is not 0 (a zero circle has no
  // direction to grow in). Scales every vertex about the centre.
  void SetRadius(float radius);
  void SetCenter(const TVec3f& center);
  // Clamped to 3..36. Only when the count changes, the radius is not 0 and the circle has a
  // plane: vertices are dropped from the end or made in vertex 0's container, then all are
  // placed as a regular polygon around the centre starting at vertex 0.
  void SetSegments(int segments);
  // The centre of the circle through vertices 0, 1 and 2; unchanged when they are collinear.
  void RecomputeCenter();

  // Keeps the circle about its centre: the first vertex with EditState exactly 0x80 is dragged
  // by the tool matrix; the circle scales and turns in its plane to follow it.
  TMat4f CornerDragMatrix(const TMat4f& toolMatrix) const;

  // Detached circles only: a regular polygon of `segments` (clamped 3..36) new vertices around
  // centre in the plane with the given normal, vertex 0 at `start` (a start at the centre or a
  // zero normal gives nothing and false). Vertices are created in `points` (null: detached).
  bool MakePolygon(const TVec3f& center, const TVec3f& normal, const TVec3f& start, int segments,
                   TPointsGl* points);
  // The circle through three points, vertex 0 at the first; false when they are collinear.
  bool MakeThroughPoints(const TVec3f& a, const TVec3f& b, const TVec3f& c, int segments, TPointsGl* points);

  // 1 name, 2 colour, 3 line type, 4 pattern scale, 5 line width, 6 "段数", 7 "半径", 8 "圆心".
  int PropertyCount() const override { return 8; }
  TPropertyKind GetPropertyKind(int index) const override;
  void GetProperty(int index, TPropertyInfo& info) override;
  void SetProperty(int index, const TPropertyInfo& info) override;
  void GetChoices(int index, std::string& text) override;

  // The 52-byte record image: the line image, Segments at 36, three spare bytes (0), Center X, Y,
  // Z at 40, 44, 48.
  void WriteImage(std::span<std::uint8_t, kCircleImageSize> out) const;
  // The line part as the line reads it; Segments brought into 3..36. Throws EReadError when the
  // centre is not a finite point.
  void ReadImage(std::span<const std::uint8_t, kCircleImageSize> in);

 protected:
  // The centre follows moves, turns, scales and mirrors; template placement leaves it.
  void TransformShape(const TMat4f& matrix, TTransformMode mode) override;

 private:
  std::uint8_t segments_ = 24;
  TVec3f center_{};
};

// The centre and unit normal of the circle through three points; false when they are (nearly)
// collinear. The normal follows a -> b -> c counter-clockwise.
bool CircleThroughPoints(const TVec3f& a, const TVec3f& b, const TVec3f& c, TVec3f& center, TVec3f& normal);

// The corners of a regular polygon around center in the plane with the given unit normal,
// starting at start and turning counter-clockwise about the normal.
std::vector<TVec3f> RegularPolygon(const TVec3f& center, const TVec3f& normal, const TVec3f& start,
                                   int segments);

}  // namespace homara

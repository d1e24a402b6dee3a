// Circles: a regular polygon kept about its centre through segment, radius and centre edits,
// transforms and vertex drags; the property protocol and the 52-byte record image.
#include "scene/CircleGL.h"

#include <algorithm>
#include <cmath>

#include "foundation/Gbk.h"
#include "foundation/Streams.h"
#include "scene/DefaultName.h"
#include "scene/ImageBytes.h"
#include "scene/ShapeSupport.h"
#include "scene/VertexGL.h"

namespace homara {

namespace {

// Keeps the vertices of a regular polygon in step with a separately stored centre and segment
// count. The radius is not stored: it is measured from the centre to vertex 0, while SetSegments
// and the corner drag take their plane from the vertices through PlaneOf. The setters check their
// input first, then call AddChangeFlags and Changing, and only then move vertices. TransformShape
// and RecomputeCenter change the centre alone. Property writes go through the same setters, and
// the record image puts the segment count and centre behind the line's own bytes.
constexpr std::size_t kSegmentsAt = 36, kSpareAt = 37, kCenterAt = 40;
// Three 4-byte floats from offset 40 end exactly at byte 52, so the centre closes the record.
static_assert(kCenterAt + 12 == kCircleImageSize);

bool Finite(const TVec3f& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// 2 becomes 3 and 100 becomes 36; the result therefore fits the one-byte segments_ field and its
// byte in the record.
int ClampSegments(int n) { return std::clamp(n, kMinCircleSegments, kMaxCircleSegments); }

// Moves the point to the origin, applies m there and moves back, so a scale or turn leaves the
// point itself fixed.
TMat4f AboutPoint(const TVec3f& point, const TMat4f& m) {
  return Multiply(Multiply(TranslationMatrix(-point), m), TranslationMatrix(point));
}

}  // namespace

// For a = (0,0,0), b = (1,0,0), c = (0,1,0): n is (0,0,1), both squared sides are 1, and the sum
// (0,1,0) + (1,0,0) over 2 gives the centre (0.5, 0.5, 0).
bool CircleThroughPoints(const TVec3f& a, const TVec3f& b, const TVec3f& c, TVec3f& center, TVec3f& normal) {
  // In doubles relative to a: the circumcentre formula divides by the squared normal, which
  // floats lose for nearly collinear points.
  const double ab[3] = {double(b.x) - a.x, double(b.y) - a.y, double(b.z) - a.z};
  const double ac[3] = {double(c.x) - a.x, double(c.y) - a.y, double(c.z) - a.z};
  const double n[3] = {ab[1] * ac[2] - ab[2] * ac[1], ab[2] * ac[0] - ab[0] * ac[2],
                       ab[0] * ac[1] - ab[1] * ac[0]};
  const double nn = n[0] * n[0] + n[1] * n[1] + n[2] * n[2];
  const double abab = ab[0] * ab[0] + ab[1] * ab[1] + ab[2] * ab[2];
  const double acac = ac[0] * ac[0] + ac[1] * ac[1] + ac[2] * ac[2];
  const double bc2 = double(SqrDistance(b, c));
  const double extent = std::max({abab, acac, bc2});
  // The root of nn is twice the triangle's area, compared with the longest squared side, so the
  // test does not depend on the size of the triangle. Three equal points give 0 > 0 and fail, and
  // the negated form also refuses NaN.
  if (!(std::sqrt(nn) > double(kCollinearRatio) * extent)) return false;
  // centre = a + (|ac|^2 (n x ab) + |ab|^2 (ac x n)) / (2 |n|^2)
  const double nab[3] = {n[1] * ab[2] - n[2] * ab[1], n[2] * ab[0] - n[0] * ab[2],
                         n[0] * ab[1] - n[1] * ab[0]};
  const double acn[3] = {ac[1] * n[2] - ac[2] * n[1], ac[2] * n[0] - ac[0] * n[2],
                         ac[0] * n[1] - ac[1] * n[0]};
  TVec3f result;
  for (int i = 0; i < 3; ++i)
    result[i] = static_cast<float>(a[i] + (acac * nab[i] + abab * acn[i]) / (2 * nn));
  const double length = std::sqrt(nn);
  const TVec3f unit{float(n[0] / length), float(n[1] / length), float(n[2] / length)};
  // A far-off centre can overflow when narrowed to float. The outputs are written only after this
  // test, so a false return leaves both untouched.
  if (!Finite(result) || !Finite(unit)) return false;
  center = result;
  normal = unit;
  return true;
}

// The normal must have unit length. With centre 0, normal (0,0,1), start (1,0,0) and 4 segments,
// side is (0,1,0) and the second point is (0,1,0), a quarter turn on.
std::vector<TVec3f> RegularPolygon(const TVec3f& center, const TVec3f& normal, const TVec3f& start,
                                   int segments) {
  std::vector<TVec3f> points;
  if (segments <= 0) return points;
  const TVec3f u = start - center;
  const TVec3f side = Cross(normal, u);
  // Zero when start lies in the plane through the centre; otherwise this part keeps every corner
  // at the start's height along the normal.
  const float along = Dot(normal, u);
  points.reserve(static_cast<std::size_t>(segments));
  points.push_back(start);
  for (int i = 1; i < segments; ++i) {
    // Worked out from i each time instead of being added up, so rounding errors do not grow around
    // the circle.
    const double angle = 2 * kPi * i / segments;
    const auto c = static_cast<float>(std::cos(angle));
    const auto s = static_cast<float>(std::sin(angle));
    // Rodrigues: the start turned about the normal through the centre.
    points.push_back(center + u * c + side * s + normal * (along * (1 - c)));
  }
  return points;
}

TCircleGL::TCircleGL() { StoreKind(TObjectKind::Circle); }

TCircleGL::TCircleGL(TLinesGL* container) : TCircleGL() {
  TakeStyle(OptionsRecord().LineStyle(kStyleCircles));
  SetName(RandomName("圆", kLineNameRange));
  SetContainer(container);
}

std::unique_ptr<TPickAbleObject> TCircleGL::NewEmpty() const { return std::make_unique<TCircleGL>(); }

// Any other kind is ignored without an error.
void TCircleGL::SetKind(TObjectKind k) {
  if (k == TObjectKind::Circle) TLineGL::SetKind(k);
}

void TCircleGL::Assign(const TPickAbleObject& source) {
  TLineGL::Assign(source);
  // A source that is not a circle supplies just the base line fields; the segment count and centre
  // here stay as they were.
  if (const auto* circle = dynamic_cast<const TCircleGL*>(&source)) {
    segments_ = circle->segments_;
    center_ = circle->center_;
  }
}

float TCircleGL::Radius() const {
  const TVertexGL* first = Vertex(0);
  return first != nullptr ? Distance(center_, first->Position()) : 0.0f;
}

void TCircleGL::SetRadius(float radius) {
  const float current = Radius();
  // A circle of radius 0 has no direction to grow in; scaling by r / 0 would fill it with NaN.
  if (!(radius > 0) || !std::isfinite(radius) || radius == current || current == 0) return;
  const float factor = radius / current;
  // The change is announced while the vertices still have their old positions; keep both calls
  // ahead of the loop.
  AddChangeFlags(change::Geometry);
  Changing();
  for (int i = 0; i < VertexCount(); ++i) {
    TVertexGL* v = Vertex(i);
    // Going from radius 2 to 5 gives a factor of 2.5, so each offset from the centre grows in its
    // own direction and the polygon stays regular.
    v->SetPosition(center_ + (v->Position() - center_) * factor);
  }
}

void TCircleGL::SetCenter(const TVec3f& center) {
  if (center == center_ || !Finite(center)) return;
  const TVec3f offset = center - center_;
  AddChangeFlags(change::Geometry);
  Changing();
  for (int i = 0; i < VertexCount(); ++i) {
    TVertexGL* v = Vertex(i);
    // One shared offset for all vertices leaves the radius and plane unchanged.
    v->SetPosition(v->Position() + offset);
  }
  center_ = center;
}

void TCircleGL::SetSegments(int segments) {
  const int n = ClampSegments(segments);
  // Both counts are compared because segments_ can differ from the real number of vertices; in
  // that case the polygon is rebuilt even if the requested count is already stored.
  if (n == segments_ && n == VertexCount()) return;
  TVec4f plane;
  // A circle without vertices has radius 0 and stops here, which is what makes the Vertex(0) calls
  // below valid.
  if (Radius() == 0 || !PlaneOf(plane)) return;
  // Copied before the vertex list changes: the added vertices all start on top of vertex 0 and
  // would not describe the plane.
  const TVec3f normal = AsVec3(plane);
  AddChangeFlags(change::Geometry);
  Changing();
  while (VertexCount() > n) DeleteVertex(VertexCount() - 1);
  TPointsGl* points = Vertex(0)->Container();
  while (VertexCount() < n) AddVertex(new TVertexGL(Vertex(0)->Position(), points));
  // Going from 24 to 6 segments removes vertices 23 down to 6 and spreads the rest 60 degrees
  // apart. Vertex 0 keeps its place, since removal is from the end and n is at least 3.
  const std::vector<TVec3f> corners = RegularPolygon(center_, normal, Vertex(0)->Position(), n);
  for (int i = 0; i < n; ++i) Vertex(i)->SetPosition(corners[static_cast<std::size_t>(i)]);
  segments_ = static_cast<std::uint8_t>(n);
}

// Looks at the first three vertices only and moves none, so the other vertices need not lie on the
// circle found.
void TCircleGL::RecomputeCenter() {
  if (VertexCount() < 3) return;
  TVec3f center, normal;
  if (!CircleThroughPoints(Vertex(0)->Position(), Vertex(1)->Position(), Vertex(2)->Position(), center,
                           normal))
    return;
  if (center == center_) return;
  AddChangeFlags(change::Geometry);
  Changing();
  center_ = center;
}

void TCircleGL::TransformShape(const TMat4f& matrix, TTransformMode mode) {
  if (mode == TTransformMode::PlaceTemplate) return;
  const TVec3f center = TransformPointKeepingFixed(center_, matrix);
  if (!Finite(center) || center == center_) return;
  AddChangeFlags(change::Geometry);
  Changing();
  center_ = center;
}

// Works only on a circle with no owner and no vertices. All checks come before the first
// AddVertex, so a false return has created nothing.
bool TCircleGL::MakePolygon(const TVec3f& center, const TVec3f& normal, const TVec3f& start, int segments,
                            TPointsGl* points) {
  if (Owner() != nullptr || VertexCount() != 0) return false;
  const TVec3f n = Normalize(normal);
  if (IsNull(n) || !Finite(n) || !Finite(center) || !Finite(start)) return false;
  // Into the plane through the centre, so the polygon stays regular.
  const TVec3f begin = start - n * Dot(start - center, n);
  // A start straight above the centre projects onto it: centre (0,0,0), normal (0,0,1) and start
  // (0,0,5) give (0,0,0), which has no direction for vertex 0.
  if (begin == center) return false;
  const int count = ClampSegments(segments);
  for (const TVec3f& p : RegularPolygon(center, n, begin, count)) AddVertex(new TVertexGL(p, points));
  segments_ = static_cast<std::uint8_t>(count);
  center_ = center;
  return true;
}

// Points b and c only fix the circle; the corners are spaced evenly from a and need not fall on
// them.
bool TCircleGL::MakeThroughPoints(const TVec3f& a, const TVec3f& b, const TVec3f& c, int segments,
                                  TPointsGl* points) {
  TVec3f center, normal;
  if (!CircleThroughPoints(a, b, c, center, normal)) return false;
  return MakePolygon(center, normal, a, segments, points);
}

// Returns the identity when there is no plane or no dragged vertex. The tool matrix is applied to
// that one vertex, and its new offset from the centre decides the scale and turn for the whole
// circle.
TMat4f TCircleGL::CornerDragMatrix(const TMat4f& toolMatrix) const {
  TMat4f result = IdentityMatrix();
  TVec4f plane;
  if (!PlaneOf(plane)) return result;
  const TVertexGL* dragged = nullptr;
  for (int i = 0; i < VertexCount() && dragged == nullptr; ++i)
    if (Vertex(i)->EditState() == edit::Primary) dragged = Vertex(i);
  if (dragged == nullptr) return result;
  const TVec3f normal = AsVec3(plane);
  const TVec3f before = dragged->Position() - center_;
  const TVec3f after = TransformPoint(dragged->Position(), toolMatrix) - center_;
  // Qualified: the line's own Length (its perimeter) hides the vector one here.
  const float r = homara::Length(before), moved = homara::Length(after);
  // A corner dragged from distance 2 to distance 3 scales the circle by 1.5 about its centre.
  if (moved != r && r != 0) result = AboutPoint(center_, ScaleMatrix({moved / r, moved / r, moved / r}));
  if (r == 0 || moved == 0) return result;
  const TVec3f u = before * (1 / r), v = after * (1 / moved);
  // Rounding can push the dot product of two unit vectors just past 1, where acos would return
  // NaN.
  float angle = std::acos(std::clamp(Dot(u, v), -1.0f, 1.0f));
  // acos gives no direction. With normal (0,0,1), u = (1,0,0) and v = (0,1,0), normal x v is
  // (-1,0,0), the dot product is -1 and the angle becomes -90 degrees.
  if (Dot(u, Cross(normal, v)) < 0) angle = -angle;
  // With this sign the rotation turns u towards v about the normal.
  if (angle != 0) result = Multiply(result, AboutPoint(center_, AxisAngleMatrix(normal, angle)));
  return result;
}

void TCircleGL::RenderEdit() {
  if ((EditState() & edit::Partial) == 0) {
    TLineGL::RenderEdit();
    return;
  }
  // With a partial selection the whole circle is drawn through one matrix, so the preview stays
  // regular.
  RenderThroughMatrix(*this, CornerDragMatrix(PushedToolMatrix()));
}

// ---- property protocol ----

TPropertyKind TCircleGL::GetPropertyKind(int index) const {
  switch (index) {
    case 6:
      return TPropertyKind::Integer;
    case 7:
      return TPropertyKind::Length;
    case 8:
      return TPropertyKind::Point;
    default:
      // Indices other than 6 to 8 are translated to the line's own numbering; the get and set
      // methods must use the same mapping.
      return TLineGL::GetPropertyKind(LinePropertyOfShape(index));
  }
}

void TCircleGL::GetProperty(int index, TPropertyInfo& info) {
  switch (index) {
    case 6:
      info = TPropertyInfo::Make(TPropertyKind::Integer, Gbk("段数"));
      info.Value = segments_;
      break;
    case 7:
      info = TPropertyInfo::Make(TPropertyKind::Length, Gbk("半径"));
      info.Number = Radius();
      break;
    case 8:
      info = TPropertyInfo::Make(TPropertyKind::Point, Gbk("圆心"));
      info.Vector = {center_.x, center_.y, center_.z, 0};
      break;
    default:
      TLineGL::GetProperty(LinePropertyOfShape(index), info);
      break;
  }
}

void TCircleGL::SetProperty(int index, const TPropertyInfo& info) {
  // Each kind uses its own field of info, so a mismatched kind would make the cases below read a
  // field the caller never filled.
  if (index >= 6 && index <= 8 && info.Kind != GetPropertyKind(index)) return;
  switch (index) {
    case 6:
      // The setter applies the limits: 100 segments become 36, and a radius of -1 sent to case 7
      // is ignored.
      SetSegments(info.Value);
      break;
    case 7:
      SetRadius(static_cast<float>(info.Number));
      break;
    case 8:
      SetCenter(AsVec3(info.Vector));
      break;
    default:
      TLineGL::SetProperty(LinePropertyOfShape(index), info);
      break;
  }
}

void TCircleGL::GetChoices(int index, std::string& text) {
  TLineGL::GetChoices(LinePropertyOfShape(index), text);
}

// ---- record image ----

void TCircleGL::WriteImage(std::span<std::uint8_t, kCircleImageSize> out) const {
  TLineGL::WriteImage(out.first<kLineImageSize>());
  out[kSegmentsAt] = segments_;
  // Bytes 37 to 39 are cleared so that nothing left in the caller's buffer ends up in the record.
  for (std::size_t i = kSpareAt; i < kCenterAt; ++i) out[i] = 0;
  image::PutF32(out, kCenterAt, center_.x);
  image::PutF32(out, kCenterAt + 4, center_.y);
  image::PutF32(out, kCenterAt + 8, center_.z);
}

void TCircleGL::ReadImage(std::span<const std::uint8_t, kCircleImageSize> in) {
  const TVec3f center{image::GetF32(in, kCenterAt), image::GetF32(in, kCenterAt + 4),
                      image::GetF32(in, kCenterAt + 8)};
  // Checked before anything is stored, so a bad record leaves the circle as it was.
  if (!Finite(center)) throw EReadError("Invalid circle centre");
  // Runs before the circle's own fields are stored, so if it throws, segments_ and center_ keep
  // their values.
  TLineGL::ReadImage(in.first<kLineImageSize>());
  // A stored 0 becomes 3 and 200 becomes 36. No vertices are added or removed to match.
  segments_ = static_cast<std::uint8_t>(ClampSegments(in[kSegmentsAt]));
  center_ = center;
}

}  // namespace homara

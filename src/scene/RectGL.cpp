// Rectangles: size edits that keep centre and orientation, the corner drag, the property protocol.
#include "scene/RectGL.h"

#include <cmath>

#include "foundation/Gbk.h"
#include "scene/DefaultName.h"
#include "scene/ShapeSupport.h"
#include "scene/VertexGL.h"

namespace homara {

namespace {

// Keeps four shared vertices rectangular through two kinds of edit. A size typed in the option bar
// goes from SetProperty through SetWidth or SetHeight to Resize, which writes new vertex positions
// about the old centre. A corner drag writes nothing here: RenderEdit asks CornerDragMatrix for a
// matrix built from directional scalings and draws through it. Both rely on the corner order that
// RectCorners lays down.
constexpr int kCorners = 4;

bool Finite(float v) { return std::isfinite(v); }

TVec3f Mean(const std::array<TVec3f, 4>& p) { return (p[0] + p[1] + p[2] + p[3]) * 0.25f; }

// Any selection bit counts, pending ones included; a missing vertex counts as not moving.
bool Moving(const TVertexGL* v) { return v != nullptr && v->EditState() != 0; }

}  // namespace

std::array<TVec3f, 4> RectCorners(const TVec3f& origin, const TVec3f& heightSide, const TVec3f& widthSide) {
  return {origin, origin + heightSide, origin + heightSide + widthSide, origin + widthSide};
}

TMat4f DirectionalScaleMatrix(const TVec3f& fixedPoint, const TVec3f& direction, float factor) {
  const TVec3f u = Normalize(direction);
  TMat4f r = IdentityMatrix();
  if (IsNull(u) || !Finite(u.x) || !Finite(u.y) || !Finite(u.z)) return r;
  // p' = p + (factor - 1) ((p - fixed) . u) u, written for row vectors.
  const float k = factor - 1.0f;
  // Worked example: factor 2 along X with the fixed point at x = 1 gives k = 1, m[0][0] = 2 and
  // m[3][0] = -1. Then x = 1 maps to 2 - 1 = 1 and stays, while x = 3 maps to 6 - 1 = 5, twice as
  // far away.
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) r.m[i][j] += k * u[i] * u[j];
  const float shift = -k * Dot(fixedPoint, u);
  for (int j = 0; j < 3; ++j) r.m[3][j] = shift * u[j];
  return r;
}

TRectGL::TRectGL() { StoreKind(TObjectKind::Rect); }

TRectGL::TRectGL(TLinesGL* container) : TRectGL() {
  TakeStyle(OptionsRecord().LineStyle(kStyleRectangles));
  SetName(RandomName("矩形", kLineNameRange));
  SetContainer(container);
}

std::unique_ptr<TPickAbleObject> TRectGL::NewEmpty() const { return std::make_unique<TRectGL>(); }

void TRectGL::SetKind(TObjectKind k) {
  if (k == TObjectKind::Rect) TLineGL::SetKind(k);
}

float TRectGL::Height() const {
  if (VertexCount() < kCorners) return 0;
  return Distance(Vertex(0)->Position(), Vertex(1)->Position());
}

float TRectGL::Width() const {
  if (VertexCount() < kCorners) return 0;
  return Distance(Vertex(0)->Position(), Vertex(3)->Position());
}

void TRectGL::SetWidth(float width) {
  // Width() == 0 is refused because Resize takes the direction from the current side, and a
  // zero-length side has none.
  if (width == 0 || !Finite(width) || width == Width() || Width() == 0) return;
  Resize(Height(), width);
}

void TRectGL::SetHeight(float height) {
  if (height == 0 || !Finite(height) || height == Height() || Height() == 0) return;
  Resize(height, Width());
}

void TRectGL::Resize(float height, float width) {
  if (VertexCount() != kCorners) return;
  std::array<TVec3f, 4> old;
  for (int i = 0; i < kCorners; ++i) old[i] = Vertex(i)->Position();
  const TVec3f heightDir = Normalize(old[1] - old[0]);
  const TVec3f widthDir = Normalize(old[3] - old[0]);
  std::array<TVec3f, 4> corners = RectCorners(old[0], heightDir * height, widthDir * width);
  // Growing from corner 0 alone would move the centre. A width going from 2 to 4 along X from x =
  // 0 has its mean at 2 instead of 1, so the shift is -1 and the corners end at x = -1 and x = 3.
  const TVec3f shift = Mean(old) - Mean(corners);
  // The flag and the Changing call come before any vertex moves, because the change hook expects
  // flags that already say what changes and fields that still hold the old values.
  AddChangeFlags(change::Geometry);
  Changing();
  for (int i = 0; i < kCorners; ++i) Vertex(i)->SetPosition(corners[i] + shift);
}

void TRectGL::MakeCorners(const std::array<TVec3f, 4>& corners, TPointsGl* points) {
  if (Owner() != nullptr) return;
  for (const TVec3f& p : corners) AddVertex(new TVertexGL(p, points));
}

TMat4f TRectGL::CornerDragMatrix(const TMat4f& toolMatrix) const {
  const TMat4f identity = IdentityMatrix();
  if (VertexCount() != kCorners) return identity;
  // Picks a moving corner whose opposite one stands still, so the opposite one can be the fixed
  // point. With 0 and 1 selected, the last test gives k = 1 and corner 3 stays. Corner 0 is the
  // fallback when no test matches.
  int k = 0;
  if (!Moving(Vertex(0)) && Moving(Vertex(2)))
    k = 2;
  else if (!Moving(Vertex(1)) && Moving(Vertex(3)))
    k = 3;
  else if (Moving(Vertex(1)) && !Moving(Vertex(3)))
    k = 1;
  const TVec3f moved = TransformPoint(Vertex(k)->Position(), toolMatrix);
  // The opposite corner is two steps round; its neighbours at c + 1 and c + 3 end the two sides
  // that start from it.
  const int c = (k + 2) % kCorners;
  const TVec3f fixed = Vertex(c)->Position();
  const TVec3f e1 = Vertex((c + 1) % kCorners)->Position() - fixed;
  const TVec3f e2 = Vertex((c + 3) % kCorners)->Position() - fixed;
  const float l1 = homara::Length(e1), l2 = homara::Length(e2);
  // The projection of the dragged corner on a side is that side's new length: a side of 4 with a
  // projection of 6 is scaled by 1.5. The zero test prevents a division by zero, and an unchanged
  // length needs no scaling.
  const bool first = l1 != 0 && Dot(moved - fixed, e1 * (1 / l1)) != l1;
  const bool second = l2 != 0 && Dot(moved - fixed, e2 * (1 / l2)) != l2;
  TMat4f result = identity;
  // A negative distance gives a negative factor: the rectangle mirrors through the fixed corner.
  if (first) result = DirectionalScaleMatrix(fixed, e1, Dot(moved - fixed, e1 * (1 / l1)) / l1);
  if (second)
    result = Multiply(result, DirectionalScaleMatrix(fixed, e2, Dot(moved - fixed, e2 * (1 / l2)) / l2));
  return result;
}

void TRectGL::RenderEdit() {
  if ((EditState() & edit::Partial) == 0) {
    TLineGL::RenderEdit();
    return;
  }
  RenderThroughMatrix(*this, CornerDragMatrix(PushedToolMatrix()));
}

// ---- property protocol ----

TPropertyKind TRectGL::GetPropertyKind(int index) const {
  if (index == 6 || index == 7) return TPropertyKind::Length;
  return TLineGL::GetPropertyKind(LinePropertyOfShape(index));
}

void TRectGL::GetProperty(int index, TPropertyInfo& info) {
  if (index == 6 || index == 7) {
    info = TPropertyInfo::Make(TPropertyKind::Length, Gbk(index == 6 ? "宽" : "高"));
    info.Number = index == 6 ? Width() : Height();
    return;
  }
  TLineGL::GetProperty(LinePropertyOfShape(index), info);
}

void TRectGL::SetProperty(int index, const TPropertyInfo& info) {
  if (index == 6 || index == 7) {
    // A descriptor of another kind is ignored, since its Number need not hold a length.
    if (info.Kind != TPropertyKind::Length) return;
    const auto value = static_cast<float>(info.Number);
    if (index == 6)
      SetWidth(value);
    else
      SetHeight(value);
    return;
  }
  TLineGL::SetProperty(LinePropertyOfShape(index), info);
}

void TRectGL::GetChoices(int index, std::string& text) {
  TLineGL::GetChoices(LinePropertyOfShape(index), text);
}

}  // namespace homara

// TTransformTool: hover, the rectangle, and the handle box of the selection command.
#include "tools/TransformTool.h"

#include <cmath>
#include <vector>

#include "editing/RootGL.h"
#include "editing/SelectState.h"
#include "editing/SelectionLink.h"
#include "editing/TracerLink.h"
#include "editing/TracerMath.h"
#include "foundation/AppState.h"
#include "foundation/Gbk.h"
#include "foundation/Tolerance.h"
#include "foundation/UIBridge.h"
#include "foundation/UICodes.h"
#include "foundation/ValueParsers.h"
#include "scene/RectGL.h"
#include "scene/VertexGL.h"
#include "tools/PointTransformTool.h"
#include "tools/PropertyText.h"
#include "tools/TransformMath.h"

namespace homara {

namespace {

// Lets the selection be moved, rotated or scaled by a box around its vertices. Hovering picks a
// handle, a press grabs it, pointer moves rebuild matrix_ from the grab point, and a second press
// or a typed value applies it through PutDown. The document's geometry stays untouched during the
// drag, so DropGrab just discards the matrix. The grab fields keep the handle chosen at the press,
// and FollowSelection rebuilds the box when the selection changes.
TVec3f AxisVector(int axis) {
  TVec3f v{};
  v[axis] = 1;
  return v;
}

// Which axes a corner scales along (x, y, z); corners 3 and 5 scale uniformly.
std::array<bool, 3> CornerAxes(int corner) {
  switch (corner) {
    case 0:
      return {true, false, false};
    case 2:
      return {false, true, false};
    case 7:
      return {false, false, true};
    case 1:
      return {false, true, true};
    case 4:
      return {true, true, false};
    case 6:
      return {true, false, true};
    default:
      return {true, true, true};
  }
}

// Must name the same corners that fall to the default of CornerAxes, since ApplyKind and
// CornerScaling choose by it.
bool UniformCorner(int corner) { return corner == 3 || corner == 5; }

}  // namespace

TTransformTool::TTransformTool(TRootGL& root) : TModifyTool(root), matrix_(IdentityMatrix()) {
  // The callback captures this, so the destructor has to take it back. It offers the tool's
  // properties while a handle is hovered or grabbed, except when muted_ is set.
  Root().SelectManager().HandleProperties = [this]() -> TEditAbleObject* {
    return !muted_ && HandlesActive() ? this : nullptr;
  };
  FollowSelection();
  if (handlesShown_) Root().RequestQuickRepaint();
}

TTransformTool::~TTransformTool() {
  // Withdrawn before EditableChanged below, so that call cannot reach a tool being destroyed.
  Root().SelectManager().HandleProperties = nullptr;
  if (hoverKind_ != handle::None) UINotify(kNotifyCursorDefault);
  if (handlesShown_) Root().EditableChanged(Root().SelectManager());
}

// ---- Selection and box ----

void TTransformTool::OnPick(int code) {
  TModifyTool::OnPick(code);
  if (code == pickcode::Changed) FollowSelection();
}

void TTransformTool::FollowSelection() {
  const bool any = !Root().SelectManager().List().Items().empty();
  // An emptied selection also ends a grab, as nothing is left to transform.
  if (!any) {
    handlesShown_ = false;
    grabbed_ = false;
    SetHover(handle::None, 0);
    return;
  }
  // During a grab the handles stay hidden even when the selection changes.
  handlesShown_ = !grabbed_;
  RecomputeBox();
}

void TTransformTool::RecomputeBox() {
  std::vector<TVec3f> points;
  // The box is built from vertices alone; a selection without one hides the handles.
  for (const TPickAbleObject* o : Root().SelectManager().List().Items())
    if (o->Kind() == TObjectKind::Vertex) points.push_back(static_cast<const TVertexGL*>(o)->Position());
  const std::optional<THandleBox> box = BoxOver(points, handle::kMarginTolerances * ViewTolerance());
  if (!box) {
    handlesShown_ = false;
    return;
  }
  box_ = *box;
}

void TTransformTool::PointerLeft() {
  if (!grabbed_) SetHover(handle::None, 0);
}

bool TTransformTool::HandlesActive() const {
  return grabbed_ || (handlesShown_ && hoverKind_ != handle::None);
}

// ---- Hover ----

void TTransformTool::MouseMove(int x, int y) {
  if (grabbed_) {
    Drag(x, y);
    return;
  }
  if (TSelectionLink* selection = Selection()) selection->Hover(x, y);
  if (!handlesShown_) {
    SetHover(handle::None, 0);
    return;
  }
  // The margin is taken anew on each move, so the hit test uses the current view tolerance rather
  // than that of the last rebuild.
  box_.margin = handle::kMarginTolerances * ViewTolerance();
  THandleHit hit = HitHandle(box_, Root().Camera(), x, y);
  // The faces cover the whole box: over something not selected, a click selects it instead.
  if (hit.kind == handle::Face && UnselectedUnderPointer()) hit.kind = handle::None;
  hoverFace_ = hit.face;
  SetHover(hit.kind, hit.index);
  // Cleared before snapping, so Grab cannot start from the snap of an earlier pointer position.
  hasCurrent_ = false;
  if (hit.kind == handle::None) return;
  if (TTracerLink* tracer = Tracer())
    if (const std::optional<TVec3f> snap = tracer->SnapAt(x, y)) {
      currentPoint_ = *snap;
      hasCurrent_ = true;
    }
}

bool TTransformTool::UnselectedUnderPointer() {
  for (const TPickAbleObject* o : Root().SelectManager().HoverHits())
    if (selectstate::Committed(o->EditState()) == 0) return true;
  return false;
}

void TTransformTool::SetHover(int kind, int index) {
  // Both comparisons are made before the fields are overwritten, and the fields are set before
  // NotifyCursor, which reads hoverKind_. Moving between handles of one kind needs just a repaint.
  const bool kindChanged = kind != hoverKind_;
  const bool indexChanged = index != hoverIndex_;
  hoverKind_ = kind;
  hoverIndex_ = index;
  if (kindChanged) {
    NotifyCursor();
    RefreshDisplay();
  }
  if (kindChanged || indexChanged) Root().RequestQuickRepaint();
}

void TTransformTool::NotifyCursor() const {
  switch (hoverKind_) {
    case handle::Corner:
      UINotify(kNotifyCursorScale);
      return;
    case handle::Edge:
      UINotify(kNotifyCursorMove);
      return;
    case handle::Face:
      UINotify(rotateSet_ ? kNotifyCursorRotate : kNotifyCursorMove);
      return;
    default:
      UINotify(kNotifyCursorDefault);
      return;
  }
}

void TTransformTool::RefreshDisplay() { Root().EditableChanged(Root().SelectManager()); }

// ---- Grab, drag, put down ----

void TTransformTool::LeftPress(int x, int y, std::uint32_t /*shift*/) {
  if (grabbed_) {
    // A second press without a drag between applies nothing and keeps the grab.
    if (hasCurrent_ && moved_) PutDown();
    return;
  }
  if (handlesShown_ && hoverKind_ != handle::None) Grab(x, y);
}

void TTransformTool::Grab(int x, int y) {
  const TRay ray = PointerRay(Root().Camera(), x, y);
  std::optional<TVec3f> grab;
  // A point snapped while hovering wins over the fallbacks below.
  if (hasCurrent_) grab = currentPoint_;
  switch (hoverKind_) {
    case handle::Corner:
      dragKind_ = handledrag::Scale;
      // The scale factor is measured from the box centre, not from the grab point, which here
      // serves as the tracer's reference.
      if (!grab) grab = box_.Centre();
      break;
    case handle::Edge: {
      dragKind_ = handledrag::Move;
      const auto ends = THandleBox::EdgeCorners(hoverIndex_);
      if (!grab)
        grab = LineNearestToRay(box_.Corner(ends[0]), AxisVector(THandleBox::EdgeAxis(hoverIndex_)), ray);
      break;
    }
    default: {
      dragKind_ = rotateSet_ ? handledrag::Rotate : handledrag::Move;
      // Any corner of the face fixes its plane; the first is taken.
      const TVec3f on = box_.Corner(THandleBox::FaceCorners(hoverIndex_)[0]);
      if (!grab)
        grab = RayPlaneHit(ray, PlaneThrough(on, AxisVector(THandleBox::FaceNormalAxis(hoverIndex_))));
      break;
    }
  }
  // A ray that gives no point leaves the tool ungrabbed with the handles still shown.
  if (!grab) return;
  grabPoint_ = *grab;
  // Copied from the hover fields so that the drag keeps its handle whatever they hold later.
  grabKind_ = hoverKind_;
  grabIndex_ = hoverIndex_;
  grabbed_ = true;
  handlesShown_ = false;
  moved_ = false;
  hasCurrent_ = false;
  matrix_ = IdentityMatrix();
  Root().RequestQuickRepaint();
}

std::optional<TVec3f> TTransformTool::Constrained(int x, int y) const {
  const TRay ray = PointerRay(Root().Camera(), x, y);
  switch (grabKind_) {
    case handle::Corner:
      // Keeps the point on the line from the centre through the grabbed corner.
      return LineNearestToRay(box_.Centre(), box_.Corner(grabIndex_) - box_.Centre(), ray);
    case handle::Edge:
      return LineNearestToRay(grabPoint_, AxisVector(THandleBox::EdgeAxis(grabIndex_)), ray);
    default:
      return RayPlaneHit(ray, PlaneThrough(grabPoint_, AxisVector(THandleBox::FaceNormalAxis(grabIndex_))));
  }
}

void TTransformTool::Drag(int x, int y) {
  moved_ = true;
  std::optional<TVec3f> current;
  if (TTracerLink* tracer = Tracer()) {
    // The reference is held just for this one snap, which measures from the grab point, and is
    // released straight after.
    tracer->SetKeepReference(true);
    tracer->SetReference(grabPoint_);
    current = tracer->SnapAt(x, y);
    tracer->SetKeepReference(false);
  }
  // A snapped point is taken as it is, so it may lie off the handle's axis or plane; the
  // constraint applies only without one.
  if (!current) current = Constrained(x, y);
  // With no point at all the previous matrix stays.
  if (!current) return;
  currentPoint_ = *current;
  hasCurrent_ = true;
  Recompute(currentPoint_);
  Root().RequestQuickRepaint();
}

TMat4f TTransformTool::CornerScaling(float factor) const {
  const TVec3f centre = box_.Centre();
  if (UniformCorner(grabIndex_)) return UniformScaleAbout(centre, factor);
  TMat4f m = IdentityMatrix();
  const std::array<bool, 3> axes = CornerAxes(grabIndex_);
  // One scaling about the centre per chosen axis: corner 1 with factor 2 doubles y and z and
  // leaves x alone.
  for (int axis = 0; axis < 3; ++axis)
    if (axes[static_cast<std::size_t>(axis)])
      m = Multiply(m, DirectionalScaleMatrix(centre, AxisVector(axis), factor));
  return m;
}

// Works from the grab point or the box each time and does not add to the last matrix, so rounding
// does not build up. False leaves the matrix and shown value of the last good position.
bool TTransformTool::Recompute(const TVec3f& current) {
  const TVec3f centre = box_.Centre();
  switch (dragKind_) {
    case handledrag::Move: {
      const TVec3f v = current - grabPoint_;
      matrix_ = TranslationMatrix(v);
      // Shown in thousandths of a document unit: a move of 0.25 reads 250.
      SetShownValue(Length(v) * 1000.0);
      return true;
    }
    case handledrag::Rotate: {
      const TVec3f axis = THandleBox::FaceAxis(grabIndex_);
      const std::optional<double> angle = AngleInPlaneAbout(axis, grabPoint_ - centre, current - centre);
      // A point on the axis through the centre has no direction to measure.
      if (!angle) return false;
      matrix_ = RotationAbout(centre, axis, *angle);
      SetShownValue(RadToDeg(*angle));
      return true;
    }
    default: {
      const TVec3f d = box_.Corner(grabIndex_) - centre;
      const float dd = Dot(d, d);
      if (!(dd > 0)) return false;
      // Projects the pointer onto the centre-to-corner line: 1 at the corner, 0 at the centre,
      // negative beyond it, which mirrors. With d = (2,0,0) and an offset of (3,0,0) it is 6 / 4 =
      // 1.5.
      const float factor = Dot(current - centre, d) / dd;
      // A factor of 0 would flatten the selection.
      if (factor == 0 || !std::isfinite(factor)) return false;
      const TMat4f m = CornerScaling(factor);
      if (!FiniteMatrix(m)) return false;
      matrix_ = m;
      SetShownValue(factor);
      return true;
    }
  }
}

void TTransformTool::SetShownValue(double value) {
  // Spares the option bar a refresh when the number has not changed.
  if (value == shownValue_) return;
  shownValue_ = value;
  RefreshDisplay();
}

TTransformMode TTransformTool::ApplyKind() const {
  switch (dragKind_) {
    case handledrag::Move:
      return TTransformMode::Move;
    case handledrag::Rotate:
      return TTransformMode::Rotate;
    default:
      return UniformCorner(grabIndex_) ? TTransformMode::Scale : TTransformMode::ScaleDirectional;
  }
}

void TTransformTool::PutDown() {
  // The command code is set for the time of ApplyTransform and put back to 0 right after.
  AppState().LastCommand = kTransformOperationCode;
  Root().SelectManager().ApplyTransform(matrix_, ApplyKind());
  AppState().LastCommand = 0;
  grabbed_ = false;
  handlesShown_ = true;
  // Runs after the vertices have moved and after handlesShown_ is set, since it hides the handles
  // again if no vertex is left.
  RecomputeBox();
  if (TTracerLink* tracer = Tracer()) {
    tracer->DiscardCandidates();
    tracer->ClearReference();
  }
  moved_ = false;
  hasCurrent_ = false;
  matrix_ = IdentityMatrix();
  SetShownValue(0);
  Root().RequestQuickRepaint();
}

void TTransformTool::DropGrab() {
  grabbed_ = false;
  moved_ = false;
  hasCurrent_ = false;
  matrix_ = IdentityMatrix();
  if (TTracerLink* tracer = Tracer()) tracer->ClearReference();
  // Must follow the reset of grabbed_, as must FollowSelection, which shows the handles only when
  // nothing is grabbed.
  SetHover(handle::None, 0);
  FollowSelection();
  SetShownValue(0);
  Root().RequestQuickRepaint();
}

// ---- Right button, Esc, typed values ----

void TTransformTool::RightPress(int /*x*/, int /*y*/, std::uint32_t /*shift*/) {
  if (grabbed_) {
    DropGrab();
    return;
  }
  // The choice is kept when no face is hovered and takes effect on the next one; corners and edges
  // ignore it.
  rotateSet_ = !rotateSet_;
  if (hoverKind_ == handle::Face) {
    NotifyCursor();
    RefreshDisplay();
    Root().RequestQuickRepaint();
  }
}

void TTransformTool::Cancel() {
  if (Rectangle().Active()) {
    Rectangle().Cancel();
    return;
  }
  if (grabbed_) {
    DropGrab();
    return;
  }
  // The selection command never ends itself: with nothing else under way, Esc lets go of the
  // selection, as in the tools that select first.
  if (TSelectionLink* selection = Selection()) selection->ClearSelection();
}

bool TTransformTool::TakesValue(std::string_view text) const {
  return grabbed_ && ParseExpression(text).has_value();
}

void TTransformTool::TypedValue(std::string_view text) {
  // With nothing grabbed the text is passed on as a name to select.
  if (!grabbed_) {
    if (TSelectionLink* selection = Selection()) selection->SelectByName(text);
    return;
  }
  // A distance needs the direction of the drag, so no typed value is taken before the pointer has
  // given a point.
  if (!hasCurrent_) return;
  const std::optional<float> value = ParseExpression(text);
  if (!value) return;
  switch (dragKind_) {
    case handledrag::Move: {
      const TVec3f direction = Normalize(currentPoint_ - grabPoint_);
      if (IsNull(direction)) return;
      // The typed distance replaces the dragged one along the same direction: 250 moves by 0.25.
      matrix_ = TranslationMatrix(direction * (*value / 1000));
      break;
    }
    case handledrag::Rotate:
      // The typed degrees count from the start position, not from the angle dragged so far.
      matrix_ = RotationAbout(box_.Centre(), THandleBox::FaceAxis(grabIndex_), DegToRad(*value));
      break;
    default:
      // 0 keeps the factor of the drag.
      if (*value != 0 && std::isfinite(*value)) matrix_ = CornerScaling(*value);
      break;
  }
  moved_ = true;
  PutDown();
}

// ---- Option bar ----

int TTransformTool::PropertyCount() {
  // While muted_ is set, HandleProperties answers null, so the manager reports its own properties
  // and does not hand this tool back. The three calls after this one do the same.
  muted_ = true;
  const int count = Root().SelectManager().PropertyCount();
  muted_ = false;
  return count;
}

void TTransformTool::GetProperty(int index, TPropertyInfo& info) {
  muted_ = true;
  Root().SelectManager().GetProperty(index, info);
  muted_ = false;
}

void TTransformTool::SetProperty(int index, const TPropertyInfo& info) {
  muted_ = true;
  Root().SelectManager().SetProperty(index, info);
  muted_ = false;
}

void TTransformTool::GetChoices(int index, std::string& text) {
  muted_ = true;
  Root().SelectManager().GetChoices(index, text);
  muted_ = false;
}

void TTransformTool::GetStatus(std::string& text) {
  // A grab shows its frozen handle, a hover the one that a press would grab.
  const int kind = grabbed_ ? grabKind_ : hoverKind_;
  const int drag = grabbed_                             ? dragKind_
                   : kind == handle::Corner             ? handledrag::Scale
                   : kind == handle::Face && rotateSet_ ? handledrag::Rotate
                                                        : handledrag::Move;
  static const char* const kNames[] = {"移动", "旋转", "缩放"};
  // drag serves as the index, so the names must stay in the order of the handledrag values.
  text = Gbk(kNames[drag]);
  TPropertyInfo item;
  if (drag == handledrag::Move)
    item = TPointTransformTool::RealItem("距离", shownValue_, TPropertyKind::ShowWhole);
  else if (drag == handledrag::Rotate)
    item = TPointTransformTool::RealItem("角度", shownValue_, TPropertyKind::ShowWhole);
  else
    item = TPointTransformTool::RealItem("比例", shownValue_, TPropertyKind::ShowReal);
  text += PropertyValueText(item);
}

}  // namespace homara

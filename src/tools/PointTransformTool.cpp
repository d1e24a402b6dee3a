// TPointTransformTool: the shared flow of the point-picking transform tools.
#include "tools/PointTransformTool.h"

#include <GL/gl.h>

#include "editing/RootGL.h"
#include "editing/SelectState.h"
#include "editing/SelectionLink.h"
#include "editing/TracerLink.h"
#include "foundation/AppState.h"
#include "foundation/Gbk.h"
#include "foundation/IniRecord.h"
#include "foundation/OptionsRecord.h"
#include "foundation/ValueParsers.h"
#include "tools/PropertyText.h"
#include "tools/TransformMath.h"

namespace homara {

// Runs the pick, preview and apply cycle for transform tools that supply their own points and
// matrix. Until FirstPicked returns a point, pointer moves go to the base class; after that each
// move tracks from the picked point and calls the derived Recompute, which leaves its result in
// matrix_. DrawOverlay previews the selection through that matrix, and Apply commits the same
// matrix or repeats it as copies. Reset ends each cycle, and matrix_ and moved_ are the state
// these steps share.
TPointTransformTool::TPointTransformTool(TRootGL& root, TTransformMode kind)
    : TModifyTool(root), kind_(kind), matrix_(IdentityMatrix()) {}

void TPointTransformTool::LeftPress(int /*x*/, int /*y*/, std::uint32_t /*shift*/) { Click(); }

void TPointTransformTool::MouseMove(int x, int y) {
  if (!FirstPicked()) {
    TModifyTool::MouseMove(x, y);
    return;
  }
  TrackFromFirst(x, y);
}

void TPointTransformTool::TrackFromFirst(int x, int y) {
  TTracerLink* tracer = Tracer();
  const std::optional<TVec3f> first = FirstPicked();
  if (tracer == nullptr || !first) return;
  // The keep-reference setting covers this one Track call and is switched off right after it, so
  // later tracer work runs without it.
  tracer->SetKeepReference(true);
  // A reference the tracer acquired by resting on a point stays: tracking runs from there.
  if (!tracer->Reference()) tracer->SetReference(LastPicked().value_or(*first));
  tracer->Track(x, y);
  tracer->SetKeepReference(false);
  RecomputeNow();
}

void TPointTransformTool::RecomputeNow() {
  const TTracerLink* tracer = Tracer();
  if (tracer == nullptr || !tracer->Valid()) return;
  // moved_ is only ever set here. If the pointer reaches a degenerate position after a good one,
  // Recompute returns false and the preview stays at the last good matrix.
  if (Recompute()) moved_ = true;
}

void TPointTransformTool::SetMatrix(const TMat4f& m) {
  // A matrix that fails the test is dropped without notice, so matrix_ keeps its last accepted
  // value, at first the identity.
  if (FiniteMatrix(m)) matrix_ = m;
}

void TPointTransformTool::SelectionHint(bool selectable) {
  // Once a first point exists, hints are ignored, so selection or modifier keys cannot change the
  // ready state in the middle of an operation.
  if (!FirstPicked()) SelectionReady(selectable);
}

bool TPointTransformTool::TakesValue(std::string_view text) const {
  // Empty text must pass too, because tools give it a meaning of its own, such as applying with
  // the copy count flipped.
  return text.empty() || IsPointEntryText(text);
}

void TPointTransformTool::TracerChanged(int code) {
  switch (code) {
    case tracer::ChangeReferenceSet:
      // No reference exists while the selection is being made.
      if (!Ready())
        if (TTracerLink* tracer = Tracer()) tracer->ClearReference();
      return;
    case tracer::ChangeProperty:
    case tracer::ChangePlane:
      Changing();
      return;
    case tracer::ChangePoint:
      // The status shows the pointer's coordinate and the angle or factor it gives: the option
      // bar follows it (coalescing the refreshes itself).
      Changing();
      Root().RequestQuickRepaint();
      return;
    default:
      return;
  }
}

bool TPointTransformTool::TracerQuery(int code, TTracerAnswer& answer) {
  switch (code) {
    case tracer::QueryChosenPoint:
      answer.point = Root().Camera().Target();
      return true;
    case tracer::QueryLastPoint:
      // LastPicked falls back to FirstPicked unless a tool overrides it, so before any pick the
      // query is answered with false.
      if (const std::optional<TVec3f> last = LastPicked()) {
        answer.point = *last;
        return true;
      }
      return false;
    case tracer::QueryPointCount:
      answer.count = 0;
      return true;
    default:
      return false;
  }
}

void TPointTransformTool::DrawOverlay() {
  const TTracerLink* tracer = Tracer();
  const std::optional<TVec3f> first = FirstPicked();
  // Saves the enables, line state and current colour changed below. The matching glPopAttrib is at
  // the end, so a return between the two would leave the attribute stack unbalanced.
  glPushAttrib(GL_ENABLE_BIT | GL_LINE_BIT | GL_CURRENT_BIT);
  glDisable(GL_LIGHTING);
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_DEPTH_TEST);
  if (first && tracer != nullptr && tracer->Valid()) {
    // The tracer draws its own line from the reference: only a reference elsewhere needs this.
    const std::optional<TVec3f> reference = tracer->Reference();
    if (!(reference && *reference == *first)) {
      const TRgb c = IniRecord().DisplayColours[kColourLineMoving];
      const TVec3f p = tracer->Point();
      glEnable(GL_LINE_STIPPLE);
      // The pattern is read from its lowest bit: 0xCCCC gives two pixels off, then two on,
      // repeated.
      glLineStipple(1, 0xCCCC);
      glColor3ub(c.r, c.g, c.b);
      glBegin(GL_LINES);
      glVertex3f(first->x, first->y, first->z);
      glVertex3f(p.x, p.y, p.z);
      glEnd();
    }
  }
  // Guides are solid lines, so the stipple that the block above may have enabled has to go first.
  glDisable(GL_LINE_STIPPLE);
  DrawGuides();
  if (Ready() && moved_) {
    const TLineStyle style = OptionsRecord().LineStyle(kStyleLines);
    glEnable(GL_LINE_STIPPLE);
    // A pattern of 0 would draw nothing at all, so it is replaced by 0xFFFF, a solid line; the
    // factor is kept at 1 or more.
    glLineStipple(std::max<int>(1, style.factor), style.pattern != 0 ? style.pattern : 0xFFFF);
    Root().SelectManager().DrawTransformed(matrix_, kTransformPreviewAlpha);
  }
  glPopAttrib();
  Rectangle().DrawOverlay();
}

void TPointTransformTool::DrawGuideLine(const TVec3f& a, const TVec3f& b) {
  const TRgb c = IniRecord().DisplayColours[kColourAuxiliary];
  glColor3ub(c.r, c.g, c.b);
  glBegin(GL_LINES);
  glVertex3f(a.x, a.y, a.z);
  glVertex3f(b.x, b.y, b.z);
  glEnd();
}

void TPointTransformTool::Apply() {
  AppState().LastCommand = kTransformOperationCode;
  TSelectManager& selection = Root().SelectManager();
  // Vertices are always moved in place, even with a copy count set.
  if (CopyCount() > 0 && selection.CommonClass() != TSelectClass::Vertex)
    ApplyCopies();
  else
    selection.ApplyTransform(matrix_, ApplyKind());
  // Reset comes after the transform because it puts matrix_ back to the identity, and the copies
  // take their step from matrix_ through CopyStep.
  Reset();
  SelectionReady(false);
  AppState().LastCommand = 0;
}

void TPointTransformTool::ApplyFlipped() {
  const int count = CopyCount();
  // Apply reads the count itself, so the flipped value is stored before the call and the old one
  // put back after it. A count of 3 applies as 0 and returns to 3; a count of 0 applies as 1 and
  // returns to 0.
  SetCopyCount(count > 0 ? 0 : 1);
  Apply();
  SetCopyCount(count);
}

void TPointTransformTool::Reset() {
  ForgetPicked();
  if (TSelectionLink* selection = Selection()) selection->ClearHover();
  if (TTracerLink* tracer = Tracer()) {
    tracer->RestoreOrthogonal();
    tracer->ClearReference();
    tracer->DiscardCandidates();
  }
  matrix_ = IdentityMatrix();
  moved_ = false;
  Changing();
}

void TPointTransformTool::CancelWithoutPoints() { TSelectAbleTool::Cancel(); }

bool TPointTransformTool::ReferenceReturned() {
  TTracerLink* tracer = Tracer();
  // Without a tracer this is false, so the caller goes on to drop its picked point.
  return tracer != nullptr && tracer->ResetReferenceToTool();
}

bool TPointTransformTool::SelectionEmpty() const {
  // By the committed bit: an object under the hover carries pending bits beside it and would
  // not count as primary-selected.
  for (const TPickAbleObject* o : Root().SelectManager().List().Items())
    if (selectstate::IsSelected(o->EditState())) return false;
  return true;
}

std::optional<TVec3f> TPointTransformTool::TracerPoint() const {
  const TTracerLink* tracer = Tracer();
  if (tracer == nullptr || !tracer->Valid()) return std::nullopt;
  return tracer->Point();
}

TPropertyInfo TPointTransformTool::PointItem(const char* caption, const TVec3f& p) {
  TPropertyInfo info = TPropertyInfo::Make(TPropertyKind::ShowPoint, Gbk(caption));
  info.Vector = {p.x, p.y, p.z, 0};
  return info;
}

TPropertyInfo TPointTransformTool::RealItem(const char* caption, double value, TPropertyKind kind) {
  TPropertyInfo info = TPropertyInfo::Make(kind, Gbk(caption));
  info.Number = value;
  return info;
}

TPropertyInfo TPointTransformTool::HoverItem() const {
  const TPickAbleObject* hover = Root().SelectManager().HoverObject();
  if (hover == nullptr) return {};
  TPropertyInfo info = TPropertyInfo::Make(TPropertyKind::Label, {});
  info.SetCaption(hover->Name());
  return info;
}

TPropertyInfo TPointTransformTool::CoordinateItem() const {
  if (const std::optional<TVec3f> p = TracerPoint()) return PointItem("坐标", *p);
  return {};
}

std::string TPointTransformTool::ItemText(int index) {
  TPropertyInfo info;
  // GetProperty is virtual, so the index follows the numbering of the concrete tool.
  GetProperty(index, info);
  return PropertyValueText(info);
}

}  // namespace homara

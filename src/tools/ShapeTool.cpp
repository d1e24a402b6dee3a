// TShapeTool: input, abandoning and finishing shared by the rectangle and circle tools.
#include "tools/ShapeTool.h"

#include "editing/EditingConstants.h"
#include "editing/RootGL.h"
#include "editing/TracerLink.h"
#include "foundation/AppState.h"
#include "geometry/BaseBool.h"
#include "scene/LineGL.h"
#include "scene/LinesGL.h"
#include "scene/VertexGL.h"
#include "tools/LineTool.h"
#include "tools/ShapeToolSupport.h"

namespace homara {

// Carries a shape from its first point into the document. Clicks and typed points both end in the
// derived tool's AddPoint, and pointer moves go to ShowPreview. FinishShape hands the preview to
// the line container and prepares the next one. The preview starts as null, so FreshPreview must
// have run before FinishShape or EndGesture, which use it directly.
TShapeTool::TShapeTool(TRootGL& root) : TDrawTool(root) {}

TShapeTool::~TShapeTool() { FreeDetachedShape(preview_); }

void TShapeTool::FreshPreview() {
  FreeDetachedShape(preview_);
  preview_ = MakePreview();
  previewShown_ = false;
}

void TShapeTool::LeftPress(int /*x*/, int /*y*/, std::uint32_t /*shift*/) {
  const TTracerLink* tracer = Tracer();
  if (tracer == nullptr || !tracer->Valid()) return;
  // The point comes from the tracer, not from the raw click position, so a press without a valid
  // tracer point adds nothing.
  AddPoint(tracer->Point());
}

void TShapeTool::MouseMove(int x, int y) {
  TDrawTool::MouseMove(x, y);
  if (const TTracerLink* tracer = Tracer(); tracer != nullptr && tracer->Valid())
    ShowPreview(tracer->Point());
  DrawFront();
}

void TShapeTool::TypedValue(std::string_view text) {
  const std::optional<TVec3f> last = LastPlaced();
  // Before the first click there is no last point, and the parser receives null in its place.
  if (const std::optional<TVec3f> point = PointEntry(text, last ? &*last : nullptr)) {
    PlaceCursor(*point);
    AddPoint(*point);
  }
}

void TShapeTool::FinishShape() {
  AppState().LastCommand = kDrawOperationCode;
  TTracerLink* tracer = Tracer();
  if (tracer != nullptr) {
    tracer->ClearReference();
    tracer->ResetDwell();
    tracer->SetOrtho(false);
    // Flattened before MendShape, so the tool's own mending starts from points already on the
    // locked plane.
    if (tracer->PlaneLocked()) preview_->ProjectToPlane(tracer->Plane());
  }
  MendShape();
  TLineGL* shape = preview_;
  // The tool lets go of the shape before attaching it; from here on the document owns it, and the
  // FreshPreview call below cannot touch it.
  preview_ = nullptr;
  // In the document first: the boolean step works on shapes in the line container.
  shape->SetVisible(true);
  Root().Lines().Attach(shape);
  // A true result means the shape itself is no longer wanted and is deleted. Otherwise it stays in
  // the document, and for a cut it also divides faces.
  if (RunShapeOperation(Root(), GetOperation(), *shape))
    Root().DeleteObject(shape);
  else if (GetOperation() == boolop::Cut)
    CutFacesByShape(Root(), *shape);
  // Must come before FreshPreview, because MakePreview builds the new shape from the current
  // settings.
  ForgetUnlockedSizes();
  clicks_ = 0;
  FreshPreview();
  if (tracer != nullptr) tracer->RestoreOrthogonal();
  Changing();
  Root().Invalidate(dirty::Scene);
}

void TShapeTool::EndGesture() {
  clicks_ = 0;
  // The preview object is kept for the next gesture; its vertices return to the origin and it is
  // hidden.
  for (int i = 0; i < preview_->VertexCount(); ++i) preview_->Vertex(i)->SetPosition({});
  previewShown_ = false;
  if (TTracerLink* tracer = Tracer()) tracer->RestoreOrthogonal();
  Changing();
  DrawFront();
}

std::optional<TVec3f> TShapeTool::LastPlaced() const {
  if (clicks_ == 0) return std::nullopt;
  // One click gives the first point; any higher count gives the second.
  return clicks_ == 1 ? first_ : second_;
}

void TShapeTool::DrawOverlay() {
  if (previewShown_ && preview_ != nullptr) DrawPreviewOutline(*preview_);
}

// Returns true only when the answer was filled in. The last point is refused while nothing is
// placed, whereas a count of 0 is a proper answer.
bool TShapeTool::TracerQuery(int code, TTracerAnswer& answer) {
  switch (code) {
    case tracer::QueryLastPoint:
      if (const std::optional<TVec3f> last = LastPlaced()) {
        answer.point = *last;
        return true;
      }
      return false;
    case tracer::QueryPointCount:
      answer.count = clicks_;
      return true;
    default:
      return false;
  }
}

}  // namespace homara

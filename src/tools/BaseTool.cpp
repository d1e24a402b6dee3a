// TBaseTool: life cycle, default input and the shared point entry.
#include "tools/BaseTool.h"

#include "editing/RootGL.h"
#include "editing/TracerLink.h"
#include "foundation/UIBridge.h"
#include "foundation/UICodes.h"
#include "foundation/ValueParsers.h"

namespace homara {

// Gives tools a common start, end and input behaviour by passing the work to the document's
// tracer, which is fetched anew on each use and left out when null. Highlights go when a tool
// starts, and the tracer's point, reference and candidates go when it is destroyed, so the next
// tool does not inherit them.
TBaseTool::TBaseTool(TRootGL& root) : root_(root) {
  if (TTracerLink* tracer = Tracer()) tracer->UnhighlightCandidates();
}

TBaseTool::~TBaseTool() {
  if (TTracerLink* tracer = Tracer()) {
    tracer->InvalidatePoint();
    tracer->ClearReference();
    tracer->DiscardCandidates();
  }
}

TTracerLink* TBaseTool::Tracer() const { return root_.Tracer(); }

void TBaseTool::DrawFront() { root_.RequestQuickRepaint(); }

void TBaseTool::MouseMove(int x, int y) {
  if (TTracerLink* tracer = Tracer()) tracer->Track(x, y);
}

void TBaseTool::GetStatus(std::string& text) { text.clear(); }

void TBaseTool::Finish() {
  if (TTracerLink* tracer = Tracer()) tracer->DiscardCandidates();
  UINotify(kNotifyToolDone);
}

void TBaseTool::PlaceCursor(const TVec3f& point) {
  if (TTracerLink* tracer = Tracer()) tracer->SetPoint(point);
}

std::optional<TVec3f> TBaseTool::PointEntry(std::string_view text, const TVec3f* lastPlaced) const {
  std::optional<TVec3f> reference;
  TVec3f direction{};
  if (const TTracerLink* tracer = Tracer()) {
    reference = tracer->Reference();
    direction = tracer->Direction();
  }
  // The last placed point serves only when the tracer has no reference of its own. With neither,
  // the parser gets a null reference, and without a tracer the direction is zero.
  if (!reference && lastPlaced != nullptr) reference = *lastPlaced;
  return ParsePointEntry(text, reference ? &*reference : nullptr, direction);
}

}  // namespace homara

// TLineTool: placing points, joining open lines, finishing and the undo resynchronisation.
#include "tools/LineTool.h"

#include <GL/gl.h>

#include <algorithm>

#include "editing/RootGL.h"
#include "editing/TracerLink.h"
#include "foundation/AppState.h"
#include "foundation/Gbk.h"
#include "foundation/IniRecord.h"
#include "foundation/OptionsRecord.h"
#include "scene/LineGL.h"
#include "scene/SceneConstants.h"
#include "scene/VertexGL.h"
#include "tools/PropertyText.h"

namespace homara {
namespace {

// Draws polylines and single segments point by point, and can start from, join or close an open
// line whose end is under the pointer. A press or a typed point goes through AddPoint, which
// starts a gesture, joins the target or extends the line; FinishLine ends it and runs the chosen
// operation. count_, line_ and extendAtStart_ describe the gesture and are reset together in
// DropGesture. The line is in the document from the second point on, so undo and deletion can
// change it behind the tool; LineInDocument, Resynchronise and ObjectLeft deal with that.
constexpr int kMethodPolyline = 0;
constexpr int kMethodSegment = 1;

bool IsOpenLine(const TPickAbleObject* object) {
  return object != nullptr && object->Kind() == TObjectKind::OpenLine &&
         dynamic_cast<const TLineGL*>(object) != nullptr;
}

void SetColour(TRgb c) { glColor3ub(c.r, c.g, c.b); }

}  // namespace

// ---- Connect target ----

TVertexGL* TConnectTarget::End() const {
  if (line == nullptr) return nullptr;
  return atStart ? line->FirstVertex() : line->LastVertex();
}

TVertexGL* TConnectTarget::OtherEnd() const {
  if (line == nullptr) return nullptr;
  return atStart ? line->LastVertex() : line->FirstVertex();
}

// Finds an open line with an end vertex inside the square around the pointer. Both the line and
// that vertex must be among the hits, so touching a line halfway along gives no target.
TConnectTarget FindConnectTarget(TRootGL& root, int x, int y, const std::optional<TVec3f>& exclude,
                                 const TVertexGL* excludeVertex) {
  TPickList hits;
  root.SelectManager().Table().ObjectsInRect(x - kConnectSquareHalf, y - kConnectSquareHalf,
                                             x + kConnectSquareHalf, y + kConnectSquareHalf, hits);
  // Ascending by kind and read from the back, so higher kinds come first; among equals the one
  // listed last is tried first.
  std::stable_sort(hits.begin(), hits.end(),
                   [](const TPickAbleObject* a, const TPickAbleObject* b) { return a->Kind() < b->Kind(); });
  const auto hit = [&hits](const TVertexGL* v) {
    return v != nullptr && std::find(hits.begin(), hits.end(), v) != hits.end();
  };
  // exclude is compared by position, excludeVertex by identity: the first also rules out another
  // line's end lying exactly on the last placed point.
  const auto usable = [&](const TVertexGL* v) {
    return hit(v) && v != excludeVertex && !(exclude && v->Position() == *exclude);
  };
  for (auto it = hits.rbegin(); it != hits.rend(); ++it) {
    if ((*it)->Kind() == TObjectKind::Vertex) break;
    if (!IsOpenLine(*it)) continue;
    auto* line = static_cast<TLineGL*>(*it);
    if (line->VertexCount() < 2) continue;
    if (usable(line->FirstVertex())) return {line, true};
    if (usable(line->LastVertex())) return {line, false};
  }
  return {};
}

void DrawConnectTarget(const TConnectTarget& target) {
  const TVertexGL* end = target.End();
  if (end == nullptr) return;
  glPushAttrib(GL_ENABLE_BIT | GL_POINT_BIT | GL_CURRENT_BIT);
  glDisable(GL_LIGHTING);
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_DEPTH_TEST);
  glPointSize(kConnectMarkerSize);
  SetColour(IniRecord().DisplayColours[kColourSnapped]);
  glBegin(GL_POINTS);
  glVertex3f(end->X(), end->Y(), end->Z());
  glEnd();
  glPopAttrib();
}

// Compares addresses only and does not read through line, so it can be asked about a pointer whose
// line may have been freed.
bool InLines(TRootGL& root, const TLineGL* line) {
  if (line == nullptr) return false;
  TLinesGL& lines = root.Lines();
  for (int i = lines.Count() - 1; i >= 0; --i)
    if (lines.Line(i) == line) return true;
  return false;
}

bool TargetInDocument(TRootGL& root, const TConnectTarget& target) {
  // InLines must come before Kind and End, which read the line.
  return target && InLines(root, target.line) && target.line->Kind() == TObjectKind::OpenLine &&
         target.End() != nullptr;
}

// Adds the target's vertices to line, beginning with the end that was hit. With line A B C growing
// at its end and a target D E F hit at F, the vertices are read as F E D and the result is A B C F
// E D. Growing at the start, each one is inserted at 0, which gives D E F A B C.
void AppendTarget(TRootGL& root, TLineGL& line, bool atStart, const TConnectTarget& target) {
  TLineGL* other = target.line;
  if (other == nullptr || other == &line) return;
  const int n = other->VertexCount();
  for (int i = 0; i < n; ++i) {
    TVertexGL* v = other->Vertex(target.atStart ? i : n - 1 - i);
    if (atStart)
      line.InsertVertex(0, v);
    else
      line.AddVertex(v);
  }
  // Its vertices are held by `line` now, so they stay in the document.
  root.DeleteObject(other);
}

// ---- Settings ----

TLineTool::TLineTool(TRootGL& root) : TConnectDrawTool(root) {}

void TLineTool::SetOperation(int operation) {
  if (!IsBuiltOperation(operation)) return;
  OptionsRecord().SetLineBoolean(operation);
}

int TLineTool::GetOperation() const {
  const int operation = OptionsRecord().LineBoolean();
  return IsBuiltOperation(operation) ? operation : 0;
}

bool TLineTool::GetConnect() const { return OptionsRecord().LineConnect(); }

void TLineTool::SetConnect(bool connect) {
  OptionsRecord().SetLineConnect(connect);
  // MouseMove looks for targets only while connect is on, so an old one would stay marked.
  if (!connect) target_ = {};
}

TPickAbleObject* TLineTool::CurrentLine() const { return line_; }

bool TLineTool::LastPoint(TVec3f& point) const {
  if (count_ == 0) return false;
  point = last_;
  return true;
}

// ---- Properties and prompt ----

void TLineTool::GetProperty(int index, TPropertyInfo& info) {
  switch (index) {
    case 1:
      info = TPropertyInfo::Make(TPropertyKind::Choice, Gbk("方法"));
      info.Value = OptionsRecord().LineMethod() + 1;
      return;
    case 7:
      info = TPropertyInfo{};
      if (count_ > 0) {
        info = TPropertyInfo::Make(TPropertyKind::ShowPoint, statustext::PreviousPoint());
        info.Vector = {last_.x, last_.y, last_.z, 0};
      }
      return;
    case 8: {
      info = TPropertyInfo::Make(TPropertyKind::ShowPoint, statustext::Coordinate());
      const TTracerLink* tracer = Tracer();
      const TVec3f p = tracer != nullptr ? tracer->Point() : TVec3f{};
      info.Vector = {p.x, p.y, p.z, 0};
      return;
    }
    default:
      if (index >= 2 && index <= 6) {
        // Each layer takes off one index: 4 here is 3 in the connect tool, 2 in the drawing tool
        // and 1 in the tracer.
        TConnectDrawTool::GetProperty(index - 1, info);
        return;
      }
      info = TPropertyInfo{};
  }
}

void TLineTool::SetProperty(int index, const TPropertyInfo& info) {
  if (index == 1) {
    if (info.Kind != TPropertyKind::Choice || info.Value < 1 || info.Value > 2) return;
    if (info.Value - 1 == OptionsRecord().LineMethod()) return;
    Changing();
    OptionsRecord().SetLineMethod(info.Value - 1);
    return;
  }
  if (index >= 2 && index <= 6) TConnectDrawTool::SetProperty(index - 1, info);
}

void TLineTool::GetChoices(int index, std::string& text) {
  if (index == 1) {
    static const std::string methods = Gbk("折线") + std::string(1, '\0') + Gbk("线段");
    text = methods;
    return;
  }
  if (index == 3) {
    text = BuiltOperationChoices();
    return;
  }
  if (index >= 2 && index <= 6) {
    TConnectDrawTool::GetChoices(index - 1, text);
    return;
  }
  text.clear();
}

void TLineTool::GetStatus(std::string& text) {
  text = std::string(count_ == 0 ? statustext::FirstPoint() : statustext::NextPoint());
  for (int index : {7, 8}) {
    TPropertyInfo item;
    GetProperty(index, item);
    text += PropertyValueText(item);
  }
  // Same limit as in TypedValue: the hint appears only when an empty entry would close the line.
  if (count_ > 2) text += StatusHint(statustext::EnterKey(), statustext::CloseLine());
  text += StatusHint(statustext::EscKey(), statustext::Quit());
}

// ---- Input ----

void TLineTool::LeftPress(int /*x*/, int /*y*/, std::uint32_t /*shift*/) {
  const TTracerLink* tracer = Tracer();
  if (tracer == nullptr || !tracer->Valid()) return;
  AddPoint(tracer->Point(), true);
}

void TLineTool::MouseMove(int x, int y) {
  TConnectDrawTool::MouseMove(x, y);
  if (GetConnect()) {
    // Once a point is placed, its position is left out of the search, so the drawing end does not
    // offer itself as a target.
    const TConnectTarget found =
        FindConnectTarget(Root(), x, y, count_ > 0 ? std::optional<TVec3f>(last_) : std::nullopt);
    if (found.line != target_.line || found.atStart != target_.atStart) {
      target_ = found;
      Changing();
    }
  }
  DrawFront();
}

void TLineTool::TypedValue(std::string_view text) {
  if (text.empty()) {
    // An empty entry finishes the line and closes it from three placed points on; with one or two
    // it stays open.
    if (count_ > 0) FinishLine(count_ > 2);
    return;
  }
  if (const std::optional<TVec3f> point = PointEntry(text, count_ > 0 ? &last_ : nullptr)) {
    PlaceCursor(*point);
    // A typed point is taken literally: joinable is false, so a target under the pointer is
    // ignored.
    AddPoint(*point, false);
  }
}

void TLineTool::AddPoint(const TVec3f& point, bool joinable) {
  AppState().LastCommand = kDrawOperationCode;
  // A line that left the document is extended no more: the click starts afresh.
  if (line_ != nullptr && !LineInDocument()) DropGesture();
  if (count_ == 0) {
    if (joinable && GetConnect() && TargetInDocument(Root(), target_)) {
      line_ = target_.line;
      continuing_ = true;
      extendAtStart_ = target_.atStart;
      // The target's own end becomes the last point instead of the click position, so the line
      // continues without a gap.
      PlaceReference(target_.End()->Position());
    } else {
      PlaceReference(point);
    }
    count_ = 1;
    target_ = {};
    Changing();
    return;
  }
  if (joinable && TryJoin()) return;
  // The first point creates no geometry. The line is made here with both points at once, so a
  // gesture given up after one point leaves no stray line in the document.
  if (count_ == 1 && line_ == nullptr) {
    auto* line = new TLineGL(nullptr);
    line->AddVertex(new TVertexGL(last_, nullptr));
    line->AddVertex(new TVertexGL(point, nullptr));
    Root().Lines().Attach(line);
    line_ = line;
  } else {
    ExtendLine(point);
  }
  ++count_;
  PlaceReference(point);
  Changing();
  // In segment mode the gesture ends as soon as a second point is placed.
  if (OptionsRecord().LineMethod() == kMethodSegment) FinishLine(false);
}

bool TLineTool::TryJoin() {
  if (!GetConnect() || !TargetInDocument(Root(), target_)) return false;
  // A copy, because deleting the joined line can reach ObjectLeft, which clears target_.
  TConnectTarget target = target_;
  if (line_ == nullptr) {
    // The first point becomes a new end of the target, which then is the line.
    auto* vertex = new TVertexGL(last_, &Root().Points());
    target.line->InsertVertex(target.atStart ? 0 : target.line->VertexCount(), vertex);
    line_ = target.line;
  } else if (target.line == line_) {
    // The target is the far end of the line being drawn; changing the kind closes it, with no
    // vertex added.
    line_->SetKind(TObjectKind::ClosedLine);
  } else {
    AppendTarget(Root(), *line_, extendAtStart_, target);
  }
  // count_ was at least 1, so it is now at least 2 and FinishLine goes on to the chosen operation.
  ++count_;
  FinishLine(false);
  return true;
}

void TLineTool::ExtendLine(const TVec3f& point) {
  if (line_ == nullptr) return;
  auto* vertex = new TVertexGL(point, &Root().Points());
  line_->InsertVertex(extendAtStart_ ? 0 : line_->VertexCount(), vertex);
}

// last_ and the tracer's reference are set together; Cancel and DrawOverlay take a difference
// between them as a reference moved elsewhere.
void TLineTool::PlaceReference(const TVec3f& point) {
  last_ = point;
  if (TTracerLink* tracer = Tracer()) tracer->SetReference(point);
}

void TLineTool::FinishLine(bool close) {
  if (count_ == 0) return;
  AppState().LastCommand = kDrawOperationCode;
  TLineGL* line = LineInDocument() ? line_ : nullptr;
  const int placed = count_;
  // The gesture is over before the operation may take the line out of the document.
  DropGesture();
  if (line == nullptr) return;
  if (close) line->SetKind(TObjectKind::ClosedLine);
  // When the operation produces lines, they stand in for the selected ones and the drawn shape is
  // removed; otherwise the shape stays as an ordinary line.
  if (placed >= 2 && RunShapeOperation(Root(), GetOperation(), *line)) Root().DeleteObject(line);
}

void TLineTool::DropGesture() {
  count_ = 0;
  line_ = nullptr;
  continuing_ = false;
  extendAtStart_ = false;
  target_ = {};
  if (TTracerLink* tracer = Tracer()) {
    tracer->ClearReference();
    tracer->ResetDwell();
  }
  Changing();
  Root().RequestQuickRepaint();
}

void TLineTool::Stopping() {
  FinishLine(false);
  TConnectDrawTool::Stopping();
}

// ---- Undo ----

bool TLineTool::LineInDocument() const { return InLines(Root(), line_); }

// Brings count_ and last_ back in line with the document after undo or redo. If undo takes the
// line from 5 vertices to 4, count_ becomes 4 and last_ the position of the new drawing end. With
// only a first point placed there is no line to follow, and the gesture is dropped.
void TLineTool::Resynchronise() {
  // The history may have taken the target's line away; the next move finds a target again.
  target_ = {};
  if (count_ == 0) return;
  // Only the line of this gesture, still in the document and still open, can be followed; the
  // history may have freed anything else, so nothing else is touched.
  if (!LineInDocument() || line_->Kind() != TObjectKind::OpenLine || line_->VertexCount() < 2) {
    DropGesture();
    return;
  }
  // Every vertex of the line counts as placed: one less would make the next click start a
  // separate line instead of continuing this one.
  count_ = line_->VertexCount();
  const TVertexGL* end = extendAtStart_ ? line_->FirstVertex() : line_->LastVertex();
  PlaceReference(end->Position());
  target_ = {};
  Changing();
}

void TLineTool::AfterUndo() { Resynchronise(); }

void TLineTool::ObjectLeft(TPickAbleObject& object) {
  if (&object == target_.line) target_ = {};
  if (count_ == 0 || line_ == nullptr) return;
  if (&object == line_) {
    // Still listed while the container tells of its leaving: forget it before anything looks.
    line_ = nullptr;
    DropGesture();
  } else if (object.Kind() == TObjectKind::Vertex) {
    // A leaving vertex has left every line already: the drawing end may be another one now.
    const TVertexGL* end = extendAtStart_ ? line_->FirstVertex() : line_->LastVertex();
    // A vertex that leaves some other place keeps the drawing end at last_, and nothing changes.
    if (end == nullptr || !(end->Position() == last_)) Resynchronise();
  }
}

void TLineTool::AfterRedo() { Resynchronise(); }

// ---- Overlay and tracer ----

void TLineTool::DrawOverlay() {
  DrawConnectTarget(target_);
  const TTracerLink* tracer = Tracer();
  if (count_ == 0 || tracer == nullptr || !tracer->Valid()) return;
  const std::optional<TVec3f> reference = tracer->Reference();
  if (reference && !(*reference == last_)) return;
  const TVec3f p = tracer->Point();
  glPushAttrib(GL_ENABLE_BIT | GL_LINE_BIT | GL_CURRENT_BIT);
  glDisable(GL_LIGHTING);
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_LINE_STIPPLE);
  glLineStipple(1, kRubberSegmentPattern);
  glLineWidth(1.0f);
  SetColour(IniRecord().DisplayColours[kColourLineMoving]);
  glBegin(GL_LINES);
  glVertex3f(last_.x, last_.y, last_.z);
  glVertex3f(p.x, p.y, p.z);
  glEnd();
  glPopAttrib();
}

// Answers the tracer's questions by code; false means no answer, as for the last point before one
// is placed.
bool TLineTool::TracerQuery(int code, TTracerAnswer& answer) {
  switch (code) {
    case 3:
      // The camera's target: a point in view wherever the user looks.
      answer.point = Root().Camera().Target();
      return true;
    case 4:
      if (count_ == 0) return false;
      answer.point = last_;
      return true;
    case 7:
      answer.count = count_;
      return true;
    default:
      return false;
  }
}

}  // namespace homara

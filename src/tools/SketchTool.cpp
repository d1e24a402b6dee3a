// TSketchTool: pen, step, closing and joining of freehand strokes, and their simplification.
#include "tools/SketchTool.h"

#include <GL/gl.h>

#include "editing/RootGL.h"
#include "editing/TracerLink.h"
#include "foundation/AppState.h"
#include "foundation/Gbk.h"
#include "foundation/IniRecord.h"
#include "foundation/OptionsRecord.h"
#include "geometry/BaseBool.h"
#include "scene/LineGL.h"
#include "scene/SceneConstants.h"
#include "scene/VertexGL.h"
#include "tools/PropertyText.h"

namespace homara {
namespace {

// Sine of the angle below which three points count as lying on one line; float coordinates of
// points that are on one line in decimal seldom are so in binary.
constexpr double kCollinearSine = 1e-6;

// Collects a freehand stroke in stroke_ and turns it into a document line. A left press starts the
// stroke, pointer moves append points, and it ends through FinishStroke, CloseStroke or
// JoinTarget. These three simplify a copy of the points, write them to a new line or to the line
// being extended, run the shape operation and call Reset. A non-empty stroke_ is what counts as
// pen down. extended_ and startVertex_ point at objects the document may drop, so undo, redo and
// ObjectLeft let go of them when they no longer fit.
bool OnLineThrough(const TVec3f& a, const TVec3f& b, const TVec3f& c) {
  const double ux = double(b.x) - a.x, uy = double(b.y) - a.y, uz = double(b.z) - a.z;
  const double vx = double(c.x) - a.x, vy = double(c.y) - a.y, vz = double(c.z) - a.z;
  const double uu = ux * ux + uy * uy + uz * uz;
  const double vv = vx * vx + vy * vy + vz * vz;
  // Coincident neighbours span no line: only a vertex on top of them goes.
  if (vv == 0) return uu == 0;
  // The squared length of the cross product is uu * vv * sine², so comparing squares needs no root
  // and works at any scale. For a (0,0,0), b (1,0.001,0), c (2,0,0) the left side is 4e-6 and the
  // right about 4e-12: b stays. The test is about the whole line, so b need not lie between a and
  // c.
  const double cx = uy * vz - uz * vy, cy = uz * vx - ux * vz, cz = ux * vy - uy * vx;
  return cx * cx + cy * cy + cz * cz <= kCollinearSine * kCollinearSine * uu * vv;
}

// Returns views, so the converted texts are static and outlive the call.
std::string_view PenText(bool down) {
  static const std::string penDown = Gbk("笔落");
  static const std::string penUp = Gbk("笔提");
  return down ? penDown : penUp;
}

}  // namespace

// Going backwards means an erase shifts just the vertices already visited. In the open stroke
// (0,0), (1,0), (2,0), (2,1) the corner at index 2 stays, index 1 goes, and three points remain.
void SimplifyStroke(std::vector<TVec3f>& points, bool closed) {
  for (int i = static_cast<int>(points.size()) - 1; i >= 0; --i) {
    const int n = static_cast<int>(points.size());
    // Checked again after each erase, so a closed stroke lying wholly on one line still keeps two
    // points.
    if (n < 3) return;
    if (i >= n) continue;
    if (!closed && (i == 0 || i == n - 1)) continue;
    const int prev = i == 0 ? n - 1 : i - 1;
    const int next = i == n - 1 ? 0 : i + 1;
    if (OnLineThrough(points[static_cast<std::size_t>(prev)], points[static_cast<std::size_t>(i)],
                      points[static_cast<std::size_t>(next)]))
      points.erase(points.begin() + i);
  }
}

TSketchTool::TSketchTool(TRootGL& root) : TConnectDrawTool(root) {}

// ---- Settings ----

void TSketchTool::SetOperation(int operation) {
  // An operation that is not built is ignored and the stored one stays.
  if (!IsBuiltOperation(operation)) return;
  OptionsRecord().SetSketchBoolean(operation);
}

int TSketchTool::GetOperation() const {
  const int operation = OptionsRecord().SketchBoolean();
  // The stored number may name an operation that is not built; it then reads as 0.
  return IsBuiltOperation(operation) ? operation : 0;
}

bool TSketchTool::GetConnect() const { return OptionsRecord().SketchConnect(); }

void TSketchTool::SetConnect(bool connect) {
  OptionsRecord().SetSketchConnect(connect);
  // MouseMove refreshes target_ only while connecting is on but tests it either way, so a target
  // left here could still catch the stroke.
  if (!connect) target_ = {};
}

TPickAbleObject* TSketchTool::CurrentLine() const { return extended_; }

bool TSketchTool::LastPoint(TVec3f& point) const {
  if (stroke_.empty()) return false;
  point = stroke_.back();
  return true;
}

// The option holds thousandths of a document unit: 50 gives 0.05.
float TSketchTool::Step() const { return static_cast<float>(OptionsRecord().SketchStep()) * 0.001f; }

// ---- Properties and prompt ----

void TSketchTool::GetProperty(int index, TPropertyInfo& info) {
  switch (index) {
    case 1:
    case 2:
    case 3:
      TConnectDrawTool::GetProperty(index, info);
      return;
    case 4:
      info = TPropertyInfo::Make(TPropertyKind::Integer, Gbk("步长"));
      info.Value = OptionsRecord().SketchStep();
      return;
    case 5:
      info = TPropertyInfo::Make(TPropertyKind::Counter, Gbk("点数"));
      info.Value = static_cast<std::int32_t>(stroke_.size());
      return;
    case 6: {
      info = TPropertyInfo::Make(TPropertyKind::ShowPoint, statustext::Coordinate());
      // Without a tracer the item shows the origin.
      const TTracerLink* tracer = Tracer();
      const TVec3f p = tracer != nullptr ? tracer->Point() : TVec3f{};
      info.Vector = {p.x, p.y, p.z, 0};
      return;
    }
    default:
      info = TPropertyInfo{};
  }
}

void TSketchTool::SetProperty(int index, const TPropertyInfo& info) {
  if (index >= 1 && index <= 3) {
    TConnectDrawTool::SetProperty(index, info);
    return;
  }
  if (index == 4 && info.Kind == TPropertyKind::Integer) {
    // Entering the same step again announces no change.
    if (info.Value == OptionsRecord().SketchStep()) return;
    Changing();
    OptionsRecord().SetSketchStep(info.Value);
  }
}

void TSketchTool::GetChoices(int index, std::string& text) {
  if (index == 2) {
    text = BuiltOperationChoices();
    return;
  }
  if (index == 1 || index == 3) {
    TConnectDrawTool::GetChoices(index, text);
    return;
  }
  // Empties the caller's string, so no text from an earlier index stays in it.
  text.clear();
}

void TSketchTool::GetStatus(std::string& text) {
  text = std::string(PenText(PenDown()));
  // Items 5 and 6 lie beyond PropertyCount and are fetched here directly for the prompt.
  for (int index : {5, 6}) {
    TPropertyInfo item;
    GetProperty(index, item);
    text += PropertyValueText(item);
  }
  text += StatusHint(statustext::EscKey(), statustext::Quit());
}

// ---- Input ----

void TSketchTool::LeftPress(int /*x*/, int /*y*/, std::uint32_t /*shift*/) {
  // Tested before the tracer, so the pen can be lifted even where the tracer has no valid point.
  // The position of this press adds no vertex.
  if (PenDown()) {
    FinishStroke();
    return;
  }
  const TTracerLink* tracer = Tracer();
  if (tracer == nullptr || !tracer->Valid()) return;
  PenDownAt(tracer->Point());
}

void TSketchTool::PenDownAt(const TVec3f& point) {
  AppState().LastCommand = kDrawOperationCode;
  // The target was found by an earlier pointer move, so it is checked against the document again
  // before its pointers are used.
  if (GetConnect() && TargetInDocument(Root(), target_)) {
    extended_ = target_.line;
    extendAtStart_ = target_.atStart;
    startVertex_ = target_.End();
    // The stroke starts exactly on the existing end, not at the clicked point, so stroke_[0]
    // stands for startVertex_ from here on.
    stroke_ = {startVertex_->Position()};
  } else {
    stroke_ = {point};
  }
  // Cleared after its line and end have been taken over; otherwise the end just picked up would
  // remain as a target.
  target_ = {};
  if (TTracerLink* tracer = Tracer()) tracer->SetReference(stroke_.front());
  Changing();
}

void TSketchTool::MouseMove(int x, int y) {
  TTracerLink* tracer = Tracer();
  if (tracer == nullptr) return;
  tracer->TrackFaceOnly(x, y);
  if (GetConnect()) {
    // The last point exists only with the pen down; calling back() on an empty stroke is
    // undefined.
    const std::optional<TVec3f> last = PenDown() ? std::optional<TVec3f>(stroke_.back()) : std::nullopt;
    target_ = FindConnectTarget(Root(), x, y, last, startVertex_);
  }
  if (PenDown() && tracer->Valid()) {
    const TVec3f p = tracer->Point();
    const float step = Step();
    bool added = false;
    // One move adds at most one vertex, however far the pointer jumped: with a step of 0.05, a
    // move of 0.2 still adds a single point.
    if (Distance(p, stroke_.back()) >= step) {
      stroke_.push_back(p);
      tracer->SetReference(p);
      added = true;
      Changing();
    }
    // A stroke joins once it has a point of its own besides the one under the target.
    if (TargetInDocument(Root(), target_) && stroke_.size() - (added ? 1 : 0) >= 2) {
      // The subtraction leaves out the vertex this same move added: start, one earlier point and a
      // new one count as 2 and join. The return is needed because JoinTarget empties stroke_,
      // which the closing test below reads.
      JoinTarget(added);
      return;
    }
    // Four points leave three once CloseStroke has dropped the last, enough for a triangle before
    // simplification.
    if (added && stroke_.size() >= 4 && Distance(p, stroke_.front()) < step) {
      CloseStroke();
      return;
    }
  }
  DrawFront();
}

// ---- Finishing ----

bool TSketchTool::ExtendedInDocument() const {
  // The list lookup comes first, so extended_ is dereferenced only when the document still holds
  // it. A line that has been closed meanwhile has no end to continue.
  return InLines(Root(), extended_) && extended_->Kind() == TObjectKind::OpenLine;
}

TLineGL* TSketchTool::MakeLine(const std::vector<TVec3f>& points) {
  auto* line = new TLineGL(nullptr);
  // FinishStroke and JoinTarget come here only without a usable extended line, so sharing the
  // start vertex happens for a stroke that closes on itself.
  const bool shareStart = startVertex_ != nullptr && ExtendedInDocument();
  for (std::size_t i = 0; i < points.size(); ++i)
    line->AddVertex(i == 0 && shareStart ? startVertex_ : new TVertexGL(points[i], nullptr));
  // Attached after its vertices are in, so the document receives a complete line.
  Root().Lines().Attach(line);
  return line;
}

void TSketchTool::ExtendLine(const std::vector<TVec3f>& points) {
  // points[0] is the end vertex the line already has, so copying starts at 1.
  for (std::size_t i = 1; i < points.size(); ++i) {
    auto* vertex = new TVertexGL(points[i], &Root().Points());
    // Inserting at 0 puts each new vertex in front of the one before: P1 and P2 on a line A, B
    // give P2, P1, A, B. At the other end the count is read anew each time and gives A, B, P1, P2.
    extended_->InsertVertex(extendAtStart_ ? 0 : extended_->VertexCount(), vertex);
  }
}

void TSketchTool::FinishStroke() {
  if (!PenDown()) return;
  AppState().LastCommand = kDrawOperationCode;
  std::vector<TVec3f> points = stroke_;
  SimplifyStroke(points, false);
  TLineGL* shape = nullptr;
  // Two presses without a step between them leave one point and create nothing; Reset still runs.
  if (points.size() >= 2) {
    if (ExtendedInDocument()) {
      ExtendLine(points);
      shape = extended_;
    } else {
      shape = MakeLine(points);
    }
  }
  // A true result means the drawn line is deleted, even when it is the extended one. When Cut
  // returns false, the line is kept and used to cut faces instead. The branches exclude each
  // other, so a deleted shape is not used again.
  if (shape != nullptr && RunShapeOperation(Root(), GetOperation(), *shape))
    Root().DeleteObject(shape);
  else if (shape != nullptr && GetOperation() == boolop::Cut)
    CutFacesByShape(Root(), *shape);
  Reset();
}

void TSketchTool::CloseStroke() {
  AppState().LastCommand = kDrawOperationCode;
  std::vector<TVec3f> points = stroke_;
  // The closing segment takes the place of the last step.
  points.pop_back();
  SimplifyStroke(points, true);
  // A closed stroke gets its own line even when it began on an existing one; that line is left as
  // it was.
  TLineGL* line = MakeLine(points);
  // The kind is set before the operation runs, so the operation sees a closed outline.
  line->SetKind(TObjectKind::ClosedLine);
  if (RunShapeOperation(Root(), GetOperation(), *line)) Root().DeleteObject(line);
  Reset();
}

void TSketchTool::JoinTarget(bool dropLast) {
  AppState().LastCommand = kDrawOperationCode;
  // Copied because changes to the document can reach ObjectLeft or Resynchronise, which may clear
  // target_ while it is still needed.
  const TConnectTarget target = target_;
  std::vector<TVec3f> points = stroke_;
  // The vertex placed at the pointer gives way to the target's end under it.
  if (dropLast && points.size() > 1) points.pop_back();
  SimplifyStroke(points, false);
  TLineGL* line = nullptr;
  if (ExtendedInDocument()) {
    ExtendLine(points);
    line = extended_;
  } else {
    line = MakeLine(points);
  }
  // Reaching the other end of the line being extended closes it; there is no second line to
  // append.
  if (target.line == line) {
    line->SetKind(TObjectKind::ClosedLine);
  } else {
    // The flag asks for the start of the line only when an extended line was drawn from there; a
    // new line continues at its last vertex.
    AppendTarget(Root(), *line, extendAtStart_ && line == extended_, target);
  }
  if (RunShapeOperation(Root(), GetOperation(), *line)) Root().DeleteObject(line);
  Reset();
}

void TSketchTool::Reset() {
  // Emptying the stroke is what lifts the pen; the pointers after it must go too, or the next
  // stroke would extend the old line.
  stroke_.clear();
  extended_ = nullptr;
  startVertex_ = nullptr;
  extendAtStart_ = false;
  target_ = {};
  if (TTracerLink* tracer = Tracer()) {
    tracer->ClearReference();
    tracer->ResetDwell();
  }
  Changing();
  Root().RequestQuickRepaint();
}

// ---- Undo ----

void TSketchTool::AfterUndo() { Resynchronise(); }

void TSketchTool::AfterRedo() { Resynchronise(); }

void TSketchTool::ObjectLeft(TPickAbleObject& object) {
  // Done before the early return, because a target can exist without an extended line.
  if (&object == target_.line) target_ = {};
  if (extended_ == nullptr) return;
  if (&object == extended_ || &object == startVertex_) {
    // Still listed while the container tells of its leaving: forget it before anything looks.
    extended_ = nullptr;
    startVertex_ = nullptr;
    extendAtStart_ = false;
  } else if (object.Kind() == TObjectKind::Vertex) {
    // Another vertex leaving may have changed which vertex is at the drawing end, so the end is
    // compared again.
    Resynchronise();
  }
}

void TSketchTool::Resynchronise() {
  target_ = {};
  if (extended_ == nullptr) return;
  // The stroke is not in the document, but the line it extends is: when the history took that
  // line or its end away, the stroke becomes a line of its own.
  const TVertexGL* end =
      ExtendedInDocument() ? (extendAtStart_ ? extended_->FirstVertex() : extended_->LastVertex()) : nullptr;
  // A missing line gives a null end, which differs from startVertex_ as well. The points in
  // stroke_ are untouched, so drawing goes on from the old position.
  if (end == startVertex_) return;
  extended_ = nullptr;
  startVertex_ = nullptr;
  extendAtStart_ = false;
}

// ---- Overlay and tracer ----

void TSketchTool::DrawOverlay() {
  DrawConnectTarget(target_);
  if (stroke_.size() < 2) return;
  // Saves the enable flags, line width and colour changed below; glPopAttrib must match it, or
  // they would leak into later drawing.
  glPushAttrib(GL_ENABLE_BIT | GL_LINE_BIT | GL_CURRENT_BIT);
  glDisable(GL_LIGHTING);
  glDisable(GL_TEXTURE_2D);
  // Without the depth test the stroke shows in front of the scene.
  glDisable(GL_DEPTH_TEST);
  glLineWidth(1.0f);
  const TRgb c = IniRecord().DisplayColours[kColourLineMoving];
  glColor3ub(c.r, c.g, c.b);
  glBegin(GL_LINE_STRIP);
  for (const TVec3f& p : stroke_) glVertex3f(p.x, p.y, p.z);
  glEnd();
  glPopAttrib();
}

bool TSketchTool::TracerQuery(int code, TTracerAnswer& answer) {
  switch (code) {
    case 4:
      // With the pen up there is no last point, and the answer stays unwritten.
      if (stroke_.empty()) return false;
      answer.point = stroke_.back();
      return true;
    case 7:
      answer.count = static_cast<int>(stroke_.size());
      return true;
    default:
      return false;
  }
}

}  // namespace homara

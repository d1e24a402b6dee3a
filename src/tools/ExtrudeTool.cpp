// TExtrudeTool: sources from the selection, the drag along a face normal or a line's direction,
// typed and locked heights, the preview over the cached picture, and the properties.
#include "tools/ExtrudeTool.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "editing/EditingConstants.h"
#include "editing/RootGL.h"
#include "editing/SelectManager.h"
#include "editing/SelectState.h"
#include "editing/SelectionLink.h"
#include "editing/TracerMath.h"
#include "editing/WorkManager.h"
#include "foundation/AppState.h"
#include "foundation/Gbk.h"
#include "foundation/IniRecord.h"
#include "foundation/OptionsRecord.h"
#include "foundation/Tolerance.h"
#include "foundation/ValueParsers.h"
#include "scene/LineGL.h"
#include "scene/MeshGL.h"
#include "scene/VertexGL.h"
#include "tools/PropertyText.h"

namespace homara {

namespace {

// How far the pointer's ray reaches when it looks for the face under it (metres).
constexpr float kRayReach = 1e5f;
// Alpha of the side faces in the preview.
constexpr std::uint8_t kPreviewAlpha = 90;

bool IsSourceLineKind(TObjectKind k) { return k >= TObjectKind::OpenLine && k <= TObjectKind::Circle; }
bool IsSourceKind(TObjectKind k) { return k == TObjectKind::Contour || IsSourceLineKind(k); }

void SetPending(TPickAbleObject* o, std::uint8_t level) {
  o->SetEditState(static_cast<std::uint8_t>(selectstate::Committed(o->EditState()) | level));
}

}  // namespace

TExtrudeTool::TExtrudeTool(TRootGL& root) : TSelectAbleTool(root) {}

TExtrudeTool::~TExtrudeTool() {
  if (!OptionsRecord().ExtrudeHeightLock()) OptionsRecord().SetExtrudeHeight(0);
}

void TExtrudeTool::Started() { PrepareSources(true); }

float TExtrudeTool::Height() const { return OptionsRecord().ExtrudeHeight(); }

void TExtrudeTool::SetHeight(float height) {
  if (!std::isfinite(height) || height == Height()) return;
  OptionsRecord().SetExtrudeHeight(height);
  Changing();
}

void TExtrudeTool::PrepareSources(bool applyLocked) {
  sources_.clear();
  const TSelectionLink* selection = Selection();
  if (selection == nullptr) return;
  const int taper = OptionsRecord().ExtrudeTaper();
  for (TPickAbleObject* o : selection->PrimarySelected()) {
    if (!IsSourceKind(o->Kind()) || o->Owner() == nullptr) continue;
    TExtrudeSource source;
    source.object = o;
    if (auto* face = dynamic_cast<TMeshGL*>(o))
      source.records = FaceDirections(*face, taper, ViewTolerance());
    else if (auto* line = dynamic_cast<TLineGL*>(o))
      source.records.push_back(LineDirections(*line, taper));
    if (!source.records.empty()) sources_.push_back(std::move(source));
  }
  if (!OptionsRecord().ExtrudeHeightLock()) {
    OptionsRecord().SetExtrudeHeight(kExtrudeStartHeight);
  } else if (applyLocked && !sources_.empty()) {
    Apply();
  }
}

void TExtrudeTool::OnPick(int code) {
  TSelectManager& manager = Root().SelectManager();
  if (code == pickcode::ChooseHover) {
    TPickAbleObject* choice = nullptr;
    for (TPickAbleObject* o : manager.HoverHits()) {
      if (IsSolidKind(o->Kind())) continue;
      if (IsSourceKind(o->Kind())) {
        choice = o;
        break;
      }
    }
    manager.SetHoverChoice(choice);
    return;
  }
  if (code == pickcode::Candidates) {
    if (manager.CandidateFlag() != 0) return;
    TPickList& candidates = manager.Candidates();
    std::unordered_set<const TPickAbleObject*> edges;
    for (const TPickAbleObject* o : candidates)
      if (o->Kind() == TObjectKind::Contour && selectstate::Pending(o->EditState()) == edit::PendingPrimary)
        for (const TLineGL* line : static_cast<const TMeshGL*>(o)->Lines()) edges.insert(line);
    for (TPickAbleObject* o : candidates) {
      const std::uint8_t pending = selectstate::Pending(o->EditState());
      if (IsSourceLineKind(o->Kind()) && edges.contains(o) && pending == edit::PendingPrimary)
        SetPending(o, edit::PendingComplete);
      else if (o->Kind() == TObjectKind::Vertex && pending > edit::PendingPartial)
        SetPending(o, edit::PendingPartial);
    }
    return;
  }
  if (code == pickcode::Changed && !applying_) {
    StopDrag();
    PrepareSources(true);
  }
  TSelectAbleTool::OnPick(code);
}

void TExtrudeTool::SelectionReady(bool ready) {
  TSelectAbleTool::SelectionReady(ready);
  if (!ready || sources_.empty() || dragging_) return;
  const TInputEvent& event = Root().Work().Event();
  if (StartDrag(event.X, event.Y)) swallowPress_ = event.Event == input::Press;
}

bool TExtrudeTool::StartDrag(int x, int y) {
  const TPickAbleObject* hover = Root().SelectManager().HoverObject();
  if (hover == nullptr || sources_.empty()) return false;
  const TRay ray = PointerRay(Root().Camera(), x, y);
  const float reach = Length(ray.direction);
  if (!(reach > 0)) return false;
  const TVec3f far = ray.origin + ray.direction * (kRayReach / reach);
  TVec3f base{}, axis{};
  if (const auto* face = dynamic_cast<const TMeshGL*>(hover)) {
    if (!face->NearestHitWithNormal(ray.origin, far, axis, base)) {
      // The pick square reaches past the face's edge: take its first triangle's plane.
      if (face->TriangleCount() == 0) return false;
      axis = TriangleNormal(face->Corner(0), face->Corner(1), face->Corner(2));
      base = RayPlaneHit(ray, PlaneThrough(face->Corner(0), axis)).value_or(face->Corner(0));
    }
  } else if (const auto* line = dynamic_cast<const TLineGL*>(hover);
             line != nullptr && line->VertexCount() >= 2) {
    const int n = line->VertexCount();
    const int segments = line->IsClosed() ? n : n - 1;
    float best = -1;
    int start = 0;
    for (int i = 0; i < segments; ++i) {
      const TVec3f p =
          SegmentNearestToRay(line->Vertex(i)->Position(), line->Vertex((i + 1) % n)->Position(), ray);
      const TVec3f dir = Normalize(ray.direction);
      const float off = Length(Cross(p - ray.origin, dir));
      if (best < 0 || off < best) {
        best = off;
        base = p;
        start = i;
      }
    }
    for (const TExtrudeSource& source : sources_)
      if (source.object == hover) axis = source.records.front().pairs[static_cast<std::size_t>(start)].first;
    if (IsNull(axis))
      axis = LineDirections(*const_cast<TLineGL*>(line), 0).pairs[static_cast<std::size_t>(start)].first;
  } else {
    return false;
  }
  axis = Normalize(axis);
  if (IsNull(axis) || !std::isfinite(base.x + base.y + base.z)) return false;
  base_ = base;
  axis_ = axis;
  dragging_ = true;
  Changing();
  Root().RequestQuickRepaint();
  return true;
}

void TExtrudeTool::StopDrag() {
  if (!dragging_) return;
  dragging_ = false;
  swallowPress_ = false;
  TSelectAbleTool::SelectionReady(false);
  Changing();
  Root().RequestQuickRepaint();
}

void TExtrudeTool::MouseMove(int x, int y) {
  lastX_ = x;
  lastY_ = y;
  if (!dragging_) {
    if (TSelectionLink* selection = Selection()) selection->Hover(x, y);
    return;
  }
  if (OptionsRecord().ExtrudeHeightLock()) return;
  FollowPointer(x, y);
  Root().RequestQuickRepaint();
}

void TExtrudeTool::FollowPointer(int x, int y) {
  const TRay ray = PointerRay(Root().Camera(), x, y);
  float height = 0;
  if (const std::optional<TVec3f> p = LineNearestToRay(base_, axis_, ray)) {
    height = Dot(*p - base_, axis_);
  } else {
    const TVec3f dir = Normalize(ray.direction);
    height = Length(Cross(base_ - ray.origin, dir));
  }
  SetHeight(height);
}

void TExtrudeTool::LeftPress(int x, int y, std::uint32_t /*shift*/) {
  if (swallowPress_) {
    swallowPress_ = false;
    return;
  }
  if (dragging_) {
    // The press itself places the top: a second click where the drag began, with no move
    // between, is no height rather than the hair the drag starts from.
    if (!OptionsRecord().ExtrudeHeightLock()) FollowPointer(x, y);
    Apply();
    return;
  }
  if (sources_.empty()) return;
  if (TSelectionLink* selection = Selection()) selection->FlushHover();
  StartDrag(x, y);
}

void TExtrudeTool::TypedValue(std::string_view text) {
  if (sources_.empty()) return;
  if (!text.empty()) {
    const std::optional<float> value = ParseExpression(text);
    if (!value) return;
    const float sign = Height() < 0 ? -1.0f : 1.0f;
    SetHeight(sign * *value * 0.001f);
  }
  Apply();
}

bool TExtrudeTool::TakesValue(std::string_view text) const {
  return !sources_.empty() && (text.empty() || ParseExpression(text).has_value());
}

void TExtrudeTool::Cancel() {
  if (Rectangle().Active()) {
    Rectangle().Cancel();
    return;
  }
  if (dragging_) {
    StopDrag();
    if (!OptionsRecord().ExtrudeHeightLock()) SetHeight(0);
    return;
  }
  TSelectAbleTool::Cancel();
}

void TExtrudeTool::Apply() {
  const std::uint8_t before = AppState().LastCommand;
  AppState().LastCommand = kExtrudeOperationCode;
  applying_ = true;
  // A face the rebuild gives up leaves the document and reaches ObjectLeft: the list being built
  // from must not be the one that forgets it.
  const std::vector<TExtrudeSource> sources = std::move(sources_);
  sources_.clear();
  BuildExtrusion({Root().Points(), Root().Lines(), Root().Meshes()}, sources, Height(), ViewTolerance());
  dragging_ = false;
  swallowPress_ = false;
  if (TSelectionLink* selection = Selection()) selection->ClearSelection();
  applying_ = false;
  TSelectAbleTool::SelectionReady(false);
  if (!OptionsRecord().ExtrudeHeightLock()) OptionsRecord().SetExtrudeHeight(0);
  AppState().LastCommand = before;
  Changing();
  Root().RequestQuickRepaint();
}

void TExtrudeTool::Resync() {
  dragging_ = false;
  swallowPress_ = false;
  PrepareSources(false);
  TSelectAbleTool::SelectionReady(false);
  Changing();
}

void TExtrudeTool::ObjectLeft(TPickAbleObject& object) {
  const auto uses = [&object](const TExtrudeSource& s) {
    if (s.object == &object) return true;
    return std::ranges::any_of(s.records, [&object](const TExtrudeRecord& r) {
      if (r.line == &object) return true;
      for (int i = 0; i < r.line->VertexCount(); ++i)
        if (r.line->Vertex(i) == &object) return true;
      return false;
    });
  };
  if (std::erase_if(sources_, uses) > 0) StopDrag();
}

// ---- Preview ----

void TExtrudeTool::DrawPreview() const {
  const float height = Height();
  const TRgb lineColour = IniRecord().DisplayColours[kColourLineMoving];
  const TRgb faceColour = IniRecord().DisplayColours[kColourMeshMoving];
  for (const TExtrudeSource& source : sources_) {
    const bool face = source.object->Kind() == TObjectKind::Contour;
    for (const TExtrudeRecord& record : source.records) {
      const std::vector<std::vector<TVec3f>> moved = MovedPoints(record, height);
      const int n = record.line->VertexCount();
      const auto top = [&](int k, bool last) {
        const std::vector<TVec3f>& row = moved[static_cast<std::size_t>(k)];
        if (row.empty()) return record.line->Vertex(k)->Position();
        return last ? row.back() : row.front();
      };
      const bool closed = face || record.line->IsClosed();
      const int edges = closed ? n : n - 1;
      glColor4ub(faceColour.r, faceColour.g, faceColour.b, kPreviewAlpha);
      glBegin(GL_QUADS);
      for (int i = 0; i < edges; ++i) {
        const int j = (i + 1) % n;
        const TVec3f a = record.line->Vertex(i)->Position(), b = record.line->Vertex(j)->Position();
        const TVec3f ta = top(i, true), tb = top(j, false);
        for (const TVec3f& p : {a, b, tb, ta}) glVertex3f(p.x, p.y, p.z);
      }
      glEnd();
      glColor3ub(lineColour.r, lineColour.g, lineColour.b);
      glBegin(closed ? GL_LINE_LOOP : GL_LINE_STRIP);
      for (int k = 0; k < n; ++k) {
        const std::vector<TVec3f>& row = moved[static_cast<std::size_t>(k)];
        if (row.empty()) {
          const TVec3f p = record.line->Vertex(k)->Position();
          glVertex3f(p.x, p.y, p.z);
        }
        for (const TVec3f& p : row) glVertex3f(p.x, p.y, p.z);
      }
      glEnd();
      glBegin(GL_LINES);
      for (int k = 0; k < n; ++k) {
        const TVec3f a = record.line->Vertex(k)->Position();
        for (const TVec3f& p : moved[static_cast<std::size_t>(k)]) {
          glVertex3f(a.x, a.y, a.z);
          glVertex3f(p.x, p.y, p.z);
        }
      }
      glEnd();
    }
  }
}

void TExtrudeTool::DrawOverlay() {
  if (dragging_ && !sources_.empty()) {
    glPushAttrib(GL_ENABLE_BIT | GL_LINE_BIT | GL_CURRENT_BIT | GL_COLOR_BUFFER_BIT | GL_POLYGON_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    DrawPreview();
    glPopAttrib();
  }
  Rectangle().DrawOverlay();
}

// ---- Properties and status ----

void TExtrudeTool::GetProperty(int index, TPropertyInfo& info) {
  info = TPropertyInfo{};
  switch (PropertyIndex(index)) {
    case 1:
      TSelectAbleTool::GetProperty(1, info);
      return;
    case 2:
      info = TPropertyInfo::Make(TPropertyKind::Integer, Gbk("倾角"));
      info.Value = OptionsRecord().ExtrudeTaper();
      return;
    case 3:
      info = TPropertyInfo::Make(TPropertyKind::SwitchLength, Gbk("高度"));
      info.Switch = OptionsRecord().ExtrudeHeightLock();
      info.Number = Height();
      return;
    case 4:
      if (const TPickAbleObject* hover = Root().SelectManager().HoverObject()) {
        info = TPropertyInfo::Make(TPropertyKind::Label, {});
        info.SetCaption(hover->Name());
      }
      return;
    default:
      return;
  }
}

void TExtrudeTool::SetProperty(int index, const TPropertyInfo& info) {
  switch (PropertyIndex(index)) {
    case 1:
      TSelectAbleTool::SetProperty(1, info);
      return;
    case 2:
      if (info.Kind != TPropertyKind::Integer) return;
      OptionsRecord().SetExtrudeTaper(info.Value);
      // The directions depend on the angle; a drag in progress keeps its height.
      {
        const float height = Height();
        const bool dragging = dragging_;
        PrepareSources(false);
        if (dragging) OptionsRecord().SetExtrudeHeight(height);
      }
      Changing();
      return;
    case 3:
      if (info.Kind != TPropertyKind::SwitchLength || !std::isfinite(info.Number)) return;
      OptionsRecord().SetExtrudeHeight(static_cast<float>(info.Number));
      OptionsRecord().SetExtrudeHeightLock(info.Switch);
      Changing();
      Root().RequestQuickRepaint();
      return;
    default:
      return;
  }
}

void TExtrudeTool::GetChoices(int index, std::string& text) {
  text.clear();
  if (PropertyIndex(index) == 1) TSelectAbleTool::GetChoices(1, text);
}

void TExtrudeTool::GetStatus(std::string& text) {
  Root().SelectManager().GetTitle(text);
  if (sources_.empty())
    text += Gbk("选择目标/指定距离");
  else
    text += Gbk(dragging_ ? "第二点/指定高度" : "第一点/指定高度");
  TPropertyInfo hover;
  GetProperty(HasSources() ? 4 : 3, hover);
  text += PropertyValueText(hover);
}

}  // namespace homara

// TLoftTool: choosing path, profile, target and alignment point; its properties and prompt.
#include "tools/LoftTool.h"

#include <vector>

#include "editing/EditingConstants.h"
#include "editing/RootGL.h"
#include "editing/SelectManager.h"
#include "editing/SelectionLink.h"
#include "foundation/Gbk.h"
#include "foundation/UIBridge.h"
#include "foundation/UICodes.h"
#include "scene/LineGL.h"
#include "scene/LinesGL.h"
#include "scene/LoftGL.h"
#include "scene/MeshsGL.h"
#include "scene/VertexGL.h"
#include "tools/PropertyText.h"

namespace homara {

namespace {

constexpr int kFirst = 1, kSecond = 2, kHoverLabel = 3;

}  // namespace

TLoftTool::TLoftTool(TRootGL& root) : TCaptureAbleTool(root) {}

void TLoftTool::Started() {
  if (TSelectionLink* selection = Selection()) {
    for (TPickAbleObject* object : selection->PrimarySelected())
      if (auto* loft = dynamic_cast<TLoftGL*>(object);
          loft != nullptr && loft->Container() == &Root().Meshes())
        target_ = loft;
    selection->ClearSelection();
  }
  UINotify(kNotifyNeedVertices);
  UINotify(kNotifyNeedLines);
  UINotify(kNotifyNeedFaces);
}

void TLoftTool::Stopping() {
  UINotify(kNotifyRestoreVertices);
  UINotify(kNotifyRestoreLines);
  UINotify(kNotifyRestoreFaces);
}

int TLoftTool::PropertyCount() {
  return (target_ != nullptr || path_ != nullptr ? 1 : 0) + (target_ != nullptr && path_ != nullptr ? 1 : 0);
}

void TLoftTool::GetProperty(int index, TPropertyInfo& info) {
  const auto named = [&](const char* caption, const TPickAbleObject& object) {
    info = TPropertyInfo::Make(TPropertyKind::Text, Gbk(caption));
    info.Text = object.Name();
  };
  switch (index) {
    case kFirst:
      if (target_ != nullptr) return named("目标", *target_);
      if (path_ != nullptr) return named("路径", *path_);
      break;
    case kSecond:
      if (target_ != nullptr && path_ != nullptr) return named("路径", *path_);
      break;
    case kHoverLabel:
      if (const TPickAbleObject* hover = Hovered()) {
        info = TPropertyInfo::Make(TPropertyKind::Label, hover->Name());
        return;
      }
      break;
    default:
      break;
  }
  info = TPropertyInfo{};
}

void TLoftTool::SetProperty(int index, const TPropertyInfo& info) {
  if (info.Kind != TPropertyKind::Text) return;
  TPickAbleObject* named = nullptr;
  if (index == kFirst) named = target_ != nullptr ? static_cast<TPickAbleObject*>(target_) : path_;
  if (index == kSecond && target_ != nullptr) named = path_;
  if (named == nullptr) return;
  Changing();
  named->SetName(info.Text);
}

void TLoftTool::GetStatus(std::string& text) {
  const TPickAbleObject* hover = Hovered();
  const bool isLoft = hover != nullptr && hover->Kind() == TObjectKind::Loft;
  const bool isVertex = hover != nullptr && hover->Kind() == TObjectKind::Vertex;
  if (target_ != nullptr && hover != nullptr)
    text = Gbk(isLoft ? "目标" : isVertex ? "对齐点" : "路径");
  else if (target_ != nullptr)
    text = Gbk("拾取目标/路径/对齐点");
  else if (hover != nullptr)
    text = Gbk(isLoft ? "目标" : path_ != nullptr ? "轮廓" : "路径");
  else if (path_ != nullptr)
    text = Gbk("轮廓");
  else
    text = Gbk("拾取目标/路径");
}

bool TLoftTool::Acceptable(const TPickAbleObject& object) const {
  const auto* loft = dynamic_cast<const TLoftGL*>(&object);
  const bool otherLoft = loft != nullptr && loft != target_ && loft->Container() == &Root().Meshes();
  if (target_ != nullptr) {
    const auto* vertex = dynamic_cast<const TVertexGL*>(&object);
    const TLineGL* profile = target_->Profile();
    return otherLoft || (vertex != nullptr && profile != nullptr && profile->HasVertex(vertex));
  }
  const auto* line = dynamic_cast<const TLineGL*>(&object);
  const bool drawnLine =
      line != nullptr && IsDrawnLineKind(line->Kind()) && line->Container() == &Root().Lines();
  if (path_ != nullptr) return drawnLine && line != path_;
  return otherLoft || drawnLine;
}

TPickAbleObject* TLoftTool::Hovered() const {
  if (!HasHover()) return nullptr;
  TPickAbleObject* hover = Root().SelectManager().HoverObject();
  return hover != nullptr && Acceptable(*hover) ? hover : nullptr;
}

void TLoftTool::OnPick(int code) {
  if (code == pickcode::ChooseHover) {
    // The lowest kind first, as the selection manager would choose; nothing usable, no hover.
    TSelectManager& manager = Root().SelectManager();
    const TPickList& hits = manager.HoverHits();
    TPickAbleObject* choice = nullptr;
    for (auto it = hits.rbegin(); it != hits.rend() && choice == nullptr; ++it)
      if (*it != nullptr && Acceptable(**it)) choice = *it;
    manager.SetHoverChoice(choice);
    return;
  }
  TCaptureAbleTool::OnPick(code);
}

void TLoftTool::MouseMove(int x, int y) {
  if (TSelectionLink* selection = Selection()) selection->Hover(x, y);
  DrawFront();
}

void TLoftTool::LeftPress(int /*x*/, int /*y*/, std::uint32_t /*shift*/) {
  TSelectionLink* selection = Selection();
  if (selection != nullptr) selection->FlushHover();
  TPickAbleObject* hover = Hovered();
  if (hover == nullptr) return;
  if (auto* loft = dynamic_cast<TLoftGL*>(hover)) {
    target_ = loft;
  } else if (auto* vertex = dynamic_cast<TVertexGL*>(hover)) {
    if (target_ != nullptr && target_->Profile() != nullptr && target_->Profile()->StartAt(vertex))
      target_->Regenerate();
  } else if (auto* line = dynamic_cast<TLineGL*>(hover)) {
    if (path_ != nullptr) {
      auto* loft = new TLoftGL(nullptr);
      loft->SetPath(path_);
      loft->SetProfile(line);
      loft->SetContainer(&Root().Meshes());
      target_ = loft;
      path_ = nullptr;
    } else {
      path_ = line;
      target_ = nullptr;
    }
  }
  if (selection != nullptr) selection->ClearHover();
  Root().Invalidate(dirty::Scene);
  Changing();
  DrawFront();
}

void TLoftTool::Cancel() {
  if (target_ != nullptr) {
    target_ = nullptr;
  } else if (path_ != nullptr) {
    path_ = nullptr;
  } else {
    Finish();
    return;
  }
  Changing();
  DrawFront();
}

void TLoftTool::ObjectLeft(TPickAbleObject& object) {
  if (&object != target_ && &object != path_) return;
  if (&object == target_) target_ = nullptr;
  if (&object == path_) path_ = nullptr;
  Changing();
}

void TLoftTool::DrawOverlay() {
  if (path_ != nullptr) path_->RenderHighlight();
  if (target_ != nullptr && target_->Profile() != nullptr) target_->Profile()->RenderHighlight();
}

}  // namespace homara

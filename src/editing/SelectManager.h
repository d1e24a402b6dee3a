// TSelectManager: the hover object, the selection and the ways of changing it (click, window and
// crossing rectangles, name, fence), the highlight and transform-preview drawing, and the
// forwarding of the selection's common properties to the option bar.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "editing/ModeGLList.h"
#include "editing/SelectTable.h"
#include "editing/SelectionLink.h"
#include "scene/BaseObject.h"
#include "scene/EditAbleObject.h"

namespace homara {

class ITimer;

// The most specific class shared by the primary-selected objects, as the option bar names it.
enum class TSelectClass : std::uint8_t {
  None,
  Mixed,
  Vertex,
  Line,
  Perfab,
  Circle,
  Rect,
  Wall,
  Hole,
  Mesh,
  Loft,
  Contour,
  Solid,
  Group,
  Ghost,
  Proxy,
};

// The on-screen delay before the object under the pointer is highlighted.
inline constexpr int kHoverDelayMs = 200;
// The click and hover square: from (x - 2, y - 2) to (x + 4, y + 4).
inline constexpr int kPickSquareBefore = 2;
inline constexpr int kPickSquareAfter = 4;
// lastX of this value makes the next hover pick a no-op.
inline constexpr int kSkipNextHover = 32767;
// Pick-listener codes beyond those of SelectionLink.h.
namespace pickcode {
inline constexpr int ChooseHover = 31;
}
// Alpha of face previews while a transform tool drags.
inline constexpr std::uint8_t kTransformPreviewAlpha = 170;

class TSelectManager final : public TEditAbleObject, public TSelectionLink {
 public:
  explicit TSelectManager(const TPickScene& scene);
  ~TSelectManager() override;

  TSelectTable& Table() { return table_; }
  TModeGLList& List() { return list_; }

  // ---- TSelectionLink ----
  TEditAbleObject& Properties() override { return *this; }
  void SetSelectMode(int mode) override;
  void FlushHover() override;
  bool HasHover() const override { return hover_ != nullptr; }
  bool HoverIsPrimarySelected() const override;
  void ClearHover() override;
  void ClearHoverHits() override { hoverHits_.clear(); }
  void ClickSelectHover() override;
  void Hover(int x, int y) override { HoverPick(x, y); }
  bool SelectAt(int x, int y) override;
  void SelectRect(int x0, int y0, int x1, int y1) override;
  void SelectByName(std::string_view gbk) override;
  void ClearSelection() override { list_.Clear(); }
  std::vector<TPickAbleObject*> PrimarySelected() const override;
  void ApplySolidRules() override { SolidRules(candidates_); }
  std::optional<std::pair<TVec4f, TVec3f>> HoverPlane() const override;
  void SetPickListener(std::function<void(int code)> listener) override { onPick_ = std::move(listener); }

  // ---- Picking ----
  void HoverPick(int x, int y);
  TPickAbleObject* HoverObject() const { return hover_; }
  const TPickList& HoverHits() const { return hoverHits_; }
  // Resolves one target out of the hits (the given one when among them) and trims the rest by
  // their relation to it. Null when there is none; the hits then stay as they are.
  TPickAbleObject* SelectHits(TPickList& hits, TPickAbleObject* target);
  void SelectFence(const std::vector<std::pair<int, int>>& points);
  void SelectLines(const TPickList& lines, bool add);
  // The listener's view of a pick: the candidates of code 29 (it may filter them) with the flag
  // (0 click, 1 rectangle), and the hover choice of code 31.
  TPickList& Candidates() { return candidates_; }
  int CandidateFlag() const { return candidateFlag_; }
  TPickAbleObject* HoverChoice() const { return hoverChoice_; }
  void SetHoverChoice(TPickAbleObject* choice) { hoverChoice_ = choice; }
  // After the pick buffer was rebuilt or the viewport asked: forget one object or everything.
  void Forget(const TPickAbleObject* object);
  void Clear();

  // ---- Derived state ----
  TSelectClass CommonClass() const { return commonClass_; }
  int PrimaryCount() const;
  // The average of the vertices of the selected objects.
  std::optional<TVec3f> Center() const;
  // Faces arrive with their class; until then no point lies on a selected face.
  bool FaceHit(const TVec3f& point, const TPickAbleObject* line) const;

  // ---- Drawing (context current, model-view of the scene) ----
  bool ShowHighlight() const { return showHighlight_; }
  void SetShowHighlight(bool yes) { showHighlight_ = yes; }
  void DrawHighlight();
  // The front buffer of old is the next quick repaint.
  void DrawHighlightFront();
  void DrawTransformed(const TMat4f& matrix, std::uint8_t alpha);
  void ApplyTransform(const TMat4f& matrix, TTransformMode mode);

  // ---- Option bar ----
  void GetProperty(int index, TPropertyInfo& info) override;
  void SetProperty(int index, const TPropertyInfo& info) override;
  void GetChoices(int index, std::string& text) override;
  void GetTitle(std::string& text) override;
  int PropertyCount() override;
  // The option bar refreshes on this (the document's editable-change report by default).
  std::function<void()> OnShowProperties;
  // The transform handles of the selection tool, whose properties then show instead.
  std::function<TEditAbleObject*()> HandleProperties;

 private:
  void SetHover(TPickAbleObject* object);
  void PickSquare(int x, int y, TPickList& hits);
  void SolidRules(TPickList& hits);
  void Notify(int code);
  void SelectionChanged();
  TPickList PrimaryOutsideSolids() const;
  TEditAbleObject* HandleTarget() const;

  TPickScene scene_;
  TSelectTable table_;
  TModeGLList list_;
  TPickAbleObject* hover_ = nullptr;
  TPickList hoverHits_;
  std::unique_ptr<ITimer> hoverTimer_;
  TPickAbleObject* hoverPending_ = nullptr;
  TSelectClass commonClass_ = TSelectClass::None;
  bool showHighlight_ = true;
  int lastX_ = 0;
  int lastY_ = 0;
  std::function<void(int code)> onPick_;
  TPickList candidates_;
  int candidateFlag_ = 0;
  TPickAbleObject* hoverChoice_ = nullptr;
};

}  // namespace homara

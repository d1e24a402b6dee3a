// TTransformTool: the tool of the selection command (选择). Hover and the window or crossing
// rectangle while selecting; around a selection, the handle box whose corners scale, whose edges
// move and whose faces move or rotate it, picked up with one click and put down with the next.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "tools/ModifyTool.h"
#include "tools/TransformHandles.h"

namespace homara {

// What a grabbed handle does.
namespace handledrag {
inline constexpr int Move = 0;
inline constexpr int Rotate = 1;
inline constexpr int Scale = 2;
}  // namespace handledrag

class TTransformTool : public TModifyTool {
 public:
  explicit TTransformTool(TRootGL& root);
  ~TTransformTool() override;

  // Hover pick at the pointer; with handles shown, the handle under it; while grabbed, the drag.
  void MouseMove(int x, int y) override;
  // A hovered handle is grabbed; a grabbed one is put down and the selection transformed.
  void LeftPress(int x, int y, std::uint32_t shift) override;
  // Grabbed: the grab is dropped. Otherwise face handles switch between moving and rotating.
  void RightPress(int x, int y, std::uint32_t shift) override;
  // While grabbed: a distance, an angle or a factor, applied at once. Otherwise a name to select.
  void TypedValue(std::string_view text) override;
  bool TakesValue(std::string_view text) const override;
  // An open rectangle is abandoned, a grab dropped; the selection command never ends itself.
  void Cancel() override;
  // Code 30: no selection hides the handles, a selection shows them around it.
  void OnPick(int code) override;
  void DrawOverlay() override;
  void AfterUndo() override { FollowSelection(); }
  void AfterRedo() override { FollowSelection(); }
  bool HandlesActive() const override;
  // The handles are no longer under the pointer; a grabbed one stays grabbed.
  void PointerLeft() override;
  bool HandleGrabbed() const override { return grabbed_; }

  // The selection manager's properties; the status names the handle and its value.
  int PropertyCount() override;
  void GetProperty(int index, TPropertyInfo& info) override;
  void SetProperty(int index, const TPropertyInfo& info) override;
  void GetChoices(int index, std::string& text) override;
  void GetStatus(std::string& text) override;

  bool HandlesShown() const { return handlesShown_; }
  bool Grabbed() const { return grabbed_; }
  int HoverKind() const { return hoverKind_; }
  int HoverIndex() const { return hoverIndex_; }
  bool RotateSet() const { return rotateSet_; }
  int HandleDrag() const { return dragKind_; }
  const THandleBox& Box() const { return box_; }
  const TMat4f& TransformMatrix() const { return matrix_; }
  bool Moved() const { return moved_; }
  double ShownValue() const { return shownValue_; }

 protected:
  // Nothing here places points on the working plane, and the next drawing tool would start in
  // the plane of whatever the pointer last crossed while selecting.
  bool HoverLendsPlane() const override { return false; }
  TMat4f CopyStep() const override { return matrix_; }
  TTransformMode CopyKind() const override { return ApplyKind(); }

 private:
  void FollowSelection();
  void RecomputeBox();
  void SetHover(int kind, int index);
  // Something not selected lies under the pointer (the hover pick's hits).
  bool UnselectedUnderPointer();
  void NotifyCursor() const;
  void RefreshDisplay();
  void Grab(int x, int y);
  void Drag(int x, int y);
  // The pointer held to the grabbed handle's line or plane.
  std::optional<TVec3f> Constrained(int x, int y) const;
  // The matrix for the current point; false (matrix kept) when it gives none.
  bool Recompute(const TVec3f& current);
  // The scaling by the factor about the box centre along the axes of the grabbed corner.
  TMat4f CornerScaling(float factor) const;
  void PutDown();
  void DropGrab();
  TTransformMode ApplyKind() const;
  void SetShownValue(double value);
  void DrawHandles() const;

  THandleBox box_;
  bool grabbed_ = false;
  TVec3f grabPoint_{};
  bool hasCurrent_ = false;
  TVec3f currentPoint_{};
  bool handlesShown_ = false;
  int dragKind_ = handledrag::Move;
  int hoverKind_ = handle::None;
  int hoverIndex_ = 0;
  int hoverFace_ = 0;
  // The handle that was grabbed.
  int grabKind_ = handle::None;
  int grabIndex_ = 0;
  bool rotateSet_ = false;
  double shownValue_ = 0;
  TMat4f matrix_;
  bool moved_ = false;
  // Set while the selection manager answers for itself (its properties are the handles' own).
  bool muted_ = false;
};

}  // namespace homara

// TPointTransformTool: what move, rotate, scale and mirror share. The points of the operation
// are picked through the tracer after the selection; each pointer move recomputes the matrix and
// the preview; the last click or a typed value applies it (or places copies) as one step.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "tools/ModifyTool.h"

namespace homara {

// Diagnostic operation code while a transform is applied (run log).
inline constexpr std::uint8_t kTransformOperationCode = 47;

class TPointTransformTool : public TModifyTool {
 public:
  TPointTransformTool(TRootGL& root, TTransformMode kind);

  const TMat4f& TransformMatrix() const { return matrix_; }
  bool Moved() const { return moved_; }

  // Takes the tracer's point as the next point of the operation (Click).
  void LeftPress(int x, int y, std::uint32_t shift) override;
  void MouseMove(int x, int y) override;
  // Before the first point: ready exactly when something is selected and no Ctrl or Shift is
  // held.
  void SelectionHint(bool selectable) override;
  bool TakesValue(std::string_view text) const override;
  void TracerChanged(int code) override;
  bool TracerQuery(int code, TTracerAnswer& answer) override;
  void DrawOverlay() override;
  // Undo and redo move the document under the gesture: its points are forgotten.
  void AfterUndo() override { Reset(); }
  void AfterRedo() override { Reset(); }

  // Applies once with the copy count flipped: none becomes one copy, copies become none.
  void ApplyFlipped();

  // Point and real display items for status prompts.
  static TPropertyInfo PointItem(const char* caption, const TVec3f& p);
  static TPropertyInfo RealItem(const char* caption, double value, TPropertyKind kind);

 protected:
  virtual void Click() = 0;
  // The first point of the operation (base, pivot, first mirror point), when picked.
  virtual std::optional<TVec3f> FirstPicked() const = 0;
  // The point the tracer returns to (the last one picked).
  virtual std::optional<TVec3f> LastPicked() const { return FirstPicked(); }
  // Forgets every picked point.
  virtual void ForgetPicked() = 0;
  // The matrix from the tracer's point; false (matrix kept) for degenerate input.
  virtual bool Recompute() = 0;
  // Guides drawn before the preview (three-point methods, the mirror's line).
  virtual void DrawGuides() {}
  // A solid line between two picked points in the guide colour ("辅助").
  static void DrawGuideLine(const TVec3f& a, const TVec3f& b);
  // The kind handed to ApplyTransform; scale decides by the tracer.
  virtual TTransformMode ApplyKind() const { return kind_; }

  TMat4f CopyStep() const override { return matrix_; }
  TTransformMode CopyKind() const override { return ApplyKind(); }

  // Tracks the pointer with the tracer's reference held at the first point, then recomputes.
  void TrackFromFirst(int x, int y);
  void SetMatrix(const TMat4f& m);
  // A step back keeps the matrix but hides the preview until the pointer moves again.
  void ClearMoved() { moved_ = false; }
  // The matrix from the tracer's point now, as a pointer move would.
  void RecomputeNow();
  // Applies the matrix (or copies) as one step, then resets.
  void Apply();
  // Points forgotten, hover cleared, orthogonal mode restored, reference and candidates gone,
  // identity matrix, not moved; the option bar refreshes.
  void Reset();
  // Esc with no point picked: a rectangle, then a reference point, then the selection, then
  // the tool itself.
  void CancelWithoutPoints();
  // Esc after a point: unless the tracer's reference returns to the tool's last point.
  bool ReferenceReturned();
  bool SelectionEmpty() const;
  // The tracer's point when valid.
  std::optional<TVec3f> TracerPoint() const;
  // Status prompt pieces: a display item's text by index.
  std::string ItemText(int index);
  TPropertyInfo HoverItem() const;
  TPropertyInfo CoordinateItem() const;

 private:
  TTransformMode kind_;
  TMat4f matrix_;
  bool moved_ = false;
};

}  // namespace homara

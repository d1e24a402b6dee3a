// TShapeTool: what the rectangle and circle tools share between TDrawTool and themselves: a
// preview shape that belongs to no container until it is finished, clicks that place points
// (or typed points), Esc that abandons the shape, and the finishing steps.
#pragma once

#include <cstdint>
#include <optional>

#include "tools/DrawTool.h"

namespace homara {

class TLineGL;

class TShapeTool : public TDrawTool {
 public:
  explicit TShapeTool(TRootGL& root);
  // Frees a preview that never reached the document.
  ~TShapeTool() override;

  void LeftPress(int x, int y, std::uint32_t shift) override;
  void MouseMove(int x, int y) override;
  // Point entry, then as a click.
  void TypedValue(std::string_view text) override;
  void DrawOverlay() override;
  // 4 the last placed point while a gesture runs, 7 the click count.
  bool TracerQuery(int code, TTracerAnswer& answer) override;

  int Clicks() const { return clicks_; }

 protected:
  bool InGesture() const override { return clicks_ > 0; }
  // Esc in a gesture abandons the shape: the preview goes to the origin, the clicks to 0.
  void EndGesture() override;
  std::optional<TVec3f> LastPlaced() const override;

  // A click or a typed point.
  virtual void AddPoint(const TVec3f& point) = 0;
  // Places the preview for the pointer at `point`; false when nothing is to be shown.
  virtual bool ShowPreview(const TVec3f& point) = 0;
  // A new empty-shaped preview with the tool's current settings (in no container).
  virtual TLineGL* MakePreview() = 0;
  // The shape's own mending before it enters the document (after the locked-plane projection).
  virtual void MendShape() {}
  // Unlocked sizes are forgotten once a shape is finished.
  virtual void ForgetUnlockedSizes() = 0;

  // Tracer reset, locked-plane projection, into `Lines`, the boolean step, a fresh preview.
  void FinishShape();
  // Replaces the preview by a fresh one.
  void FreshPreview();
  TLineGL* PreviewShape() const { return preview_; }
  bool PreviewShown() const { return previewShown_; }
  void SetPreviewShown(bool shown) { previewShown_ = shown; }

  int clicks_ = 0;
  TVec3f first_{};
  TVec3f second_{};

 private:
  TLineGL* preview_ = nullptr;  // owned while in no container
  bool previewShown_ = false;
};

}  // namespace homara

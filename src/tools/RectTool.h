// TRectTool: rectangles (ADrawRect, mode 3) by two opposite corners, by centre and corner, or by
// three points, in the tracer's working plane, with optionally locked width and height.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "tools/DrawTool.h"

namespace homara {

class TRectGL;

class TRectTool : public TDrawTool {
 public:
  // Methods (options byte 68).
  static constexpr int kTwoPoints = 0;
  static constexpr int kCentre = 1;
  static constexpr int kThreePoints = 2;

  explicit TRectTool(TRootGL& root);
  ~TRectTool() override;

  // Operation byte 69; only "无" exists so far.
  void SetOperation(int operation) override;
  int GetOperation() const override;

  // 1 "方法", 2 to 5 the draw properties, 6 "宽" and 7 "高" (switch and length); 8 "第一点",
  // 9 "第二点", 10 "坐标" are display items of the status prompt, not counted.
  int PropertyCount() override { return 7; }
  void GetProperty(int index, TPropertyInfo& info) override;
  void SetProperty(int index, const TPropertyInfo& info) override;
  void GetChoices(int index, std::string& text) override;
  void GetStatus(std::string& text) override;

  void LeftPress(int x, int y, std::uint32_t shift) override;
  void MouseMove(int x, int y) override;
  // Point entry, then as a click.
  void TypedValue(std::string_view text) override;
  void DrawOverlay() override;
  bool TracerQuery(int code, TTracerAnswer& answer) override;

  int Clicks() const { return clicks_; }
  // The rectangle being shown (in no container), or null when nothing is shown yet.
  const TRectGL* Preview() const { return previewShown_ ? preview_ : nullptr; }

 protected:
  bool InGesture() const override { return clicks_ > 0; }
  // Esc in a gesture abandons the rectangle.
  void EndGesture() override;
  std::optional<TVec3f> LastPlaced() const override;

 private:
  void AddPoint(const TVec3f& point);
  // The preview's corners for the pointer at `point`; none when nothing is to be shown.
  std::optional<std::array<TVec3f, 4>> CornersFor(const TVec3f& point) const;
  void ShowPreview(const TVec3f& point);
  void FinishShape();
  void FreshPreview();
  bool BothLocked() const;

  int clicks_ = 0;
  TVec3f first_{};
  TVec3f second_{};
  TRectGL* preview_ = nullptr;  // owned while in no container
  bool previewShown_ = false;
};

}  // namespace homara

// TCircleTool: circles (ADrawCircle, mode 2) by centre and radius point, by the two ends of a
// diameter, or through three points, as regular polygons in the tracer's working plane.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "tools/DrawTool.h"

namespace homara {

class TCircleGL;

// A finished circle is never smaller than this radius, metres (1 mm).
inline constexpr float kMinCircleRadius = 0.001f;

class TCircleTool : public TDrawTool {
 public:
  // Methods (options byte 54).
  static constexpr int kCentre = 0;
  static constexpr int kTwoPoints = 1;
  static constexpr int kThreePoints = 2;

  explicit TCircleTool(TRootGL& root);
  ~TCircleTool() override;

  // Operation byte 56; only "无" exists so far.
  void SetOperation(int operation) override;
  int GetOperation() const override;

  // 1 "方法", 2 to 5 the draw properties, 6 "段数", 7 "半径" (switch and length); 8 "圆心",
  // 9 "第一点", 10 "第二点", 11 "坐标" are display items of the status prompt, not counted.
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
  // The circle being shown (in no container), or null when nothing is shown yet.
  const TCircleGL* Preview() const { return previewShown_ ? preview_ : nullptr; }

 protected:
  bool InGesture() const override { return clicks_ > 0; }
  // Esc in a gesture abandons the circle.
  void EndGesture() override;
  std::optional<TVec3f> LastPlaced() const override;

 private:
  void AddPoint(const TVec3f& point);
  // Places the preview for the pointer at `point`; false when nothing is to be shown.
  bool ShowPreview(const TVec3f& point);
  // The preview as a regular polygon around center, vertex 0 at start.
  void PlacePreview(const TVec3f& center, const TVec3f& normal, const TVec3f& start);
  void FinishShape();
  // A new preview with the current segment count.
  void FreshPreview();

  int clicks_ = 0;
  TVec3f first_{};
  TVec3f second_{};
  TVec3f center_{};
  TCircleGL* preview_ = nullptr;  // owned while in no container
  bool previewShown_ = false;
};

}  // namespace homara

// TRectTool: rectangles (ADrawRect, mode 3) by two opposite corners, by centre and corner, or by
// three points, in the tracer's working plane, with optionally locked width and height.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "tools/ShapeTool.h"

namespace homara {

class TRectGL;

class TRectTool : public TShapeTool {
 public:
  // Methods (options byte 68).
  static constexpr int kTwoPoints = 0;
  static constexpr int kCentre = 1;
  static constexpr int kThreePoints = 2;

  explicit TRectTool(TRootGL& root);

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

  // Also 3: a point in view, the camera's target.
  bool TracerQuery(int code, TTracerAnswer& answer) override;

  // The rectangle being shown (in no container), or null when nothing is shown yet.
  const TRectGL* Preview() const;

 protected:
  void AddPoint(const TVec3f& point) override;
  bool ShowPreview(const TVec3f& point) override;
  TLineGL* MakePreview() override;
  void ForgetUnlockedSizes() override;

 private:
  // The preview's corners for the pointer at `point`; none when nothing is to be shown.
  std::optional<std::array<TVec3f, 4>> CornersFor(const TVec3f& point) const;
  TRectGL* Rect() const;
  bool BothLocked() const;
};

}  // namespace homara

// TCircleTool: circles (ADrawCircle, mode 2) by centre and radius point, by the two ends of a
// diameter, or through three points, as regular polygons in the tracer's working plane.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "tools/ShapeTool.h"

namespace homara {

class TCircleGL;

// A finished circle is never smaller than this radius, metres (1 mm).
inline constexpr float kMinCircleRadius = 0.001f;

class TCircleTool : public TShapeTool {
 public:
  // Methods (options byte 54).
  static constexpr int kCentre = 0;
  static constexpr int kTwoPoints = 1;
  static constexpr int kThreePoints = 2;

  explicit TCircleTool(TRootGL& root);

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

  // The circle being shown (in no container), or null when nothing is shown yet.
  const TCircleGL* Preview() const;

 protected:
  void AddPoint(const TVec3f& point) override;
  bool ShowPreview(const TVec3f& point) override;
  TLineGL* MakePreview() override;
  // A circle below 1 mm is remade with 1 mm around its first vertex; the centre is found anew.
  void MendShape() override;
  void ForgetUnlockedSizes() override;

 private:
  // The preview as a regular polygon around center, vertex 0 at start.
  void PlacePreview(const TVec3f& center, const TVec3f& normal, const TVec3f& start);
  TCircleGL* Circle() const;

  TVec3f center_{};
};

}  // namespace homara

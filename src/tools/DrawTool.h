// TDrawTool: tools that draw new lines. Adds the boolean-operation property, shows the tracer's
// properties as its own, keeps lines visible while it runs, and the drawing tools' Esc pattern.
#pragma once

#include <optional>
#include <string>

#include "tools/BaseTool.h"

namespace homara {

// The choice texts of "运算" (GBK, NUL-separated).
const std::string& BuiltOperationChoices();

class TDrawTool : public TBaseTool {
 public:
  // Lines are shown even if the user hid them (UINotify 35) and the tracer takes the orthogonal
  // setting (F8) ...
  explicit TDrawTool(TRootGL& root);
  // ... until the tool ends (UINotify 36; the tracer back to the setting).
  ~TDrawTool() override;

  // Operation with the new geometry: 0 none, 1 union, 2 difference, 3 intersection, 4 cut.
  virtual void SetOperation(int operation) = 0;
  virtual int GetOperation() const = 0;

  // 1 "运算" (choice), 2 to 4 the tracer's properties 1 to 3.
  int PropertyCount() override { return 4; }
  void GetProperty(int index, TPropertyInfo& info) override;
  void SetProperty(int index, const TPropertyInfo& info) override;
  void GetChoices(int index, std::string& text) override;

  // In a gesture: a tracer reference point away from the last placed point returns to it, else
  // the gesture ends keeping what was built. Otherwise a reference point is cleared, or the tool
  // finishes.
  void Cancel() override;
  // The tracer's point, reference or locks moved: the option bar shows the tool's coordinates and
  // the tracer's properties, so it must look again.
  void TracerChanged(int code) override;
  // Every point of a drawing tool can be typed: a point or a distance text is the tool's.
  bool TakesValue(std::string_view text) const override;

 protected:
  // A gesture (a line being drawn) is in progress.
  virtual bool InGesture() const = 0;
  // Ends the gesture; what was built so far stays.
  virtual void EndGesture() = 0;
  // The last point the gesture placed.
  virtual std::optional<TVec3f> LastPlaced() const = 0;
};

}  // namespace homara

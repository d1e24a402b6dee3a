// TScrRectTool: the screen rubber-band rectangle, drawn in XOR over the cached picture. The
// zoom-window command uses it as its tool; select-first tools own one for rectangle selection.
#pragma once

#include "editing/RubberBand.h"
#include "tools/BaseTool.h"

namespace homara {

class TScrRectTool : public TBaseTool, public TRubberBand {
 public:
  TScrRectTool(TRootGL& root, bool zoomWindow);
  // Ends an active rectangle.
  ~TScrRectTool() override;

  // Corners in frame-buffer coordinates: window pixel (x, y) is (x + 0.5, height - y - 0.5).
  double X0() const { return x0_; }
  double Y0() const { return y0_; }
  double X1() const { return x1_; }
  double Y1() const { return y1_; }
  bool ZoomWindow() const { return zoomWindow_; }

  // ---- TRubberBand ----
  void Begin(int x, int y) override;
  void Stretch(int x, int y) override;
  void End() override;
  // Active: ends it and clears the work manager's capture; otherwise the tool finishes.
  void Cancel() override;
  bool Active() const override { return active_; }

  void MouseMove(int x, int y) override { Stretch(x, y); }
  void DrawOverlay() override;
  TRubberBand* RubberBand() override { return this; }

 private:
  double FrameX(int x) const;
  double FrameY(int y) const;

  double x0_ = 0, y0_ = 0, x1_ = 0, y1_ = 0;
  bool zoomWindow_ = false;
  bool active_ = false;
};

}  // namespace homara

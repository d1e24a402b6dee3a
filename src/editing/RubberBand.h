// The screen rubber-band rectangle as the work manager drives it (zoom window, selection
// rectangles). The tool framework's screen-rectangle tool implements it.
#pragma once

namespace homara {

class TRubberBand {
 public:
  virtual ~TRubberBand() = default;
  // Window pixels, origin top-left.
  virtual void Begin(int x, int y) = 0;
  virtual void Stretch(int x, int y) = 0;
  virtual void End() = 0;
  // Ends an active rectangle and clears the work manager's capture; with none active the tool
  // that owns it ends.
  virtual void Cancel() = 0;
  virtual bool Active() const = 0;
};

}  // namespace homara

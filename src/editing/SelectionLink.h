// What the work manager and the tools need of the selection manager. It attaches itself to the
// document when it exists; until then the selection mode and select-first tools get no selection.
#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/Vectors.h"

namespace homara {

class TEditAbleObject;
class TPickAbleObject;

// Selection modes from the modifiers.
namespace selectmode {
inline constexpr int Replace = 0;
inline constexpr int Add = 1;        // Ctrl
inline constexpr int Subtract = 2;   // Shift
inline constexpr int Alternate = 3;  // Alt, in the selection mode only; acts as replace
}  // namespace selectmode

// Codes the selection manager sends to the pick listener.
namespace pickcode {
inline constexpr int Candidates = 29;  // click candidates collected
inline constexpr int Changed = 30;     // the selection changed
inline constexpr int Hover = 32;       // the hover object changed
}  // namespace pickcode

class TSelectionLink {
 public:
  virtual ~TSelectionLink() = default;
  // The selection manager's own properties (the option bar's target in the selection mode).
  virtual TEditAbleObject& Properties() = 0;
  virtual void SetSelectMode(int mode) = 0;
  // Takes a pending hover candidate at once (the hover timer may not have fired yet).
  virtual void FlushHover() = 0;
  virtual bool HasHover() const = 0;
  virtual bool HoverIsPrimarySelected() const = 0;
  virtual void ClearHover() = 0;
  virtual void ClearHoverHits() = 0;
  // Click-selects the hover object out of the hover hit list in the current mode.
  virtual void ClickSelectHover() = 0;
  // Empties the hover hit list and picks at the pointer.
  virtual void Hover(int x, int y) = 0;
  // Selects what lies under the pointer in the current mode; false when nothing was hit.
  virtual bool SelectAt(int x, int y) = 0;
  // The rectangle from the first corner to the second, window pixels, in the current mode.
  virtual void SelectRect(int x0, int y0, int x1, int y1) = 0;
  virtual void SelectByName(std::string_view gbk) = 0;
  virtual void ClearSelection() = 0;
  virtual std::vector<TPickAbleObject*> PrimarySelected() const = 0;
  // The solid rules applied to click candidates (modify tools).
  virtual void ApplySolidRules() = 0;
  // The plane (a, b, c, d) of the hovered face or line and the pointer's point on it.
  virtual std::optional<std::pair<TVec4f, TVec3f>> HoverPlane() const = 0;
  // The one pick listener (a tool's OnPick); an empty function removes it.
  virtual void SetPickListener(std::function<void(int code)> listener) = 0;
};

}  // namespace homara

// What the document and the work manager need of the current tool, and the registry that maps a
// mode number to the factory of its tool. The tool framework's TBaseTool implements TDocumentTool
// and registers each tool at start-up; a mode without a registered tool creates nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "foundation/Vectors.h"
#include "scene/EditAbleObject.h"

namespace homara {

class TPickAbleObject;
class TRootGL;
class TRubberBand;

class TDocumentTool : public TEditAbleObject {
 public:
  // The document calls Started right after the factory made the tool and Stopping right before it
  // frees it: life-cycle work that needs the concrete tool's virtual operations goes there.
  virtual void Started() {}
  virtual void Stopping() {}

  // Rubber bands and markers drawn over the cached picture (quick repaints and after full paints).
  virtual void RenderOverlay() {}
  // The walk-through draws the scene itself; true when it did.
  virtual bool RenderScene() { return false; }

  // ---- Input, as the work manager's per-mode table routes it ----
  // Esc and the right button of most modes. A tool may end itself here (UINotify 20): the switch
  // that follows is queued until the event has returned, so the tool stays alive meanwhile, but
  // it must not rely on being current afterwards.
  virtual void Cancel() {}
  virtual void MouseMove(int /*x*/, int /*y*/) {}
  // The mode's left-button action: add a point, pick, place, apply. Shift carries the modifiers.
  virtual void LeftPress(int /*x*/, int /*y*/, std::uint32_t /*shift*/) {}
  // Right button; most tools cancel.
  virtual void RightPress(int /*x*/, int /*y*/, std::uint32_t /*shift*/) { Cancel(); }
  virtual void Release(int /*x*/, int /*y*/, std::uint32_t /*shift*/) {}
  // A value typed into the option bar (GBK); the tool parses it with its own grammar.
  virtual void TypedValue(std::string_view /*text*/) {}
  // Whether a typed text is a value for this tool: such a text goes to the tool even when it
  // reads like a quick command ("x" is the x axis, not 分解).
  virtual bool TakesValue(std::string_view /*text*/) const { return false; }
  // Keys the tool takes directly (the walk-through's arrows), as virtual key codes.
  virtual void Key(int /*keyCode*/, bool /*ctrl*/) {}

  // ---- State the work manager consults ----
  // Select-first tools without a selection yet: presses, moves and typed values go to the common
  // selection handler instead.
  virtual bool WantsSelection() const { return false; }
  // The common selection handler reports that the selection is ready.
  virtual void SelectionReady(bool /*ready*/) {}
  // Transform tools: whether a selection exists and no Ctrl or Shift is held, before they start.
  virtual void SelectionHint(bool /*selectable*/) {}
  // The pointer left the viewport (nothing is captured): what it hovered is no longer under it.
  virtual void PointerLeft() {}
  // The selection tool's transform handles are active (its handle branch takes the input).
  virtual bool HandlesActive() const { return false; }
  virtual bool HandleGrabbed() const { return false; }
  // The tool's screen rectangle, when it has one.
  virtual TRubberBand* RubberBand() { return nullptr; }

  // ---- Undo ----
  // After every undo or redo, so that a tool in the middle of a gesture can resynchronise.
  virtual void AfterUndo() {}
  virtual void AfterRedo() {}
  // The object has just left the document (a delete, or the history took it away). A tool that
  // holds it lets go now: the history may free it at any later edit, and its address may then
  // come back as another object.
  virtual void ObjectLeft(TPickAbleObject& /*object*/) {}

  // ---- Tracer ----
  // The tracer's notices (tracer::Change* codes: 0 reference moved, 1 reference set or cleared,
  // 2 orthogonal mode, 3 a property, 4 plane, 5 point moved or validity, 6 axis).
  virtual void TracerChanged(int /*code*/) {}
  // The tracer asks the tool (3 a point of the tool's choice, 4 the last placed point, 6 a
  // constraint plane for the locked direction, 7 the point count). False when the tool has no
  // answer; otherwise the answer is in the field the code names.
  struct TTracerAnswer {
    TVec3f point{};
    TVec4f plane{};
    int count = 0;
  };
  virtual bool TracerQuery(int /*code*/, TTracerAnswer& /*answer*/) { return false; }
};

using TToolFactory = std::function<std::unique_ptr<TDocumentTool>(TRootGL& root)>;

// Registers (or, with an empty factory, removes) the tool of a mode, 1-255.
void RegisterTool(int mode, TToolFactory factory);
// The factory of a mode; empty when none is registered.
const TToolFactory& ToolFactory(int mode);

}  // namespace homara

// TBaseTool: the root of the tool class tree. Holds the document, keeps the snap candidates and
// the tracer tidy over the tool's life and gives every tool its default input behaviour.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "editing/DocumentTool.h"
#include "foundation/Vectors.h"

namespace homara {

class TRootGL;
class TTracerLink;

class TBaseTool : public TDocumentTool {
 public:
  // Un-highlights every snap candidate.
  explicit TBaseTool(TRootGL& root);
  // The tracer's point becomes invalid, its reference point is cleared and all snap candidates
  // are discarded.
  ~TBaseTool() override;

  TRootGL& Root() const { return root_; }

  // ---- Virtual operations in slot order (GetProperty and SetProperty come from the base) ----
  void Cancel() override {}
  void AfterUndo() override {}
  void AfterRedo() override {}
  // Under a framebuffer there is no front buffer: the overlay is drawn by a quick repaint.
  virtual void DrawFront();
  virtual void DrawOverlay() {}
  // Finds the snap candidate at the pointer and moves the tracer there.
  void MouseMove(int x, int y) override;

  // The status prompt shown in the option bar's status area (GBK).
  virtual void GetStatus(std::string& text);
  void GetTitle(std::string& text) override { GetStatus(text); }
  void RenderOverlay() override { DrawOverlay(); }

 protected:
  TTracerLink* Tracer() const;
  // The tool is done: snap candidates go and the main window returns to the selection command
  // (UINotify 20). The main window's mode switch frees this tool once the current event has
  // returned; callers return straight away.
  void Finish();
  // A typed point (point entry of the drawing and paste tools), in metres: absolute "x/y/z" in
  // millimetres, or a distance expression along the tracer's direction from the tracer's
  // reference point, else from the given last placed point. Empty when the text is ignored.
  std::optional<TVec3f> PointEntry(std::string_view text, const TVec3f* lastPlaced) const;
  // The tracer's point goes to a typed point before the tool acts on it as on a click, so that
  // the coordinate shown and the rubber bands start from there, not from where the pointer was.
  void PlaceCursor(const TVec3f& point);

 private:
  TRootGL& root_;
};

}  // namespace homara

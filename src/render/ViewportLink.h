// What the document needs of the viewport, without the toolkit: repaint scheduling, the camera,
// the surface's DPI, the paint hooks and picture export. The Qt viewport's side is ViewerLink.h.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace homara {

class TCameraGL;

// A rendered picture: rows from the top, 3 bytes R, G, B per pixel, no padding.
struct TPicture {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint8_t> Rgb;
};

// An offscreen framebuffer in the viewport's context (no multisampling, with depth): the pick
// pass draws into it and reads it back while the screen's picture stays untouched.
class TOffscreenTarget {
 public:
  virtual ~TOffscreenTarget() = default;
  // Makes the context current and binds a framebuffer of the given size with the viewport set to
  // it. False (nothing bound) when either cannot be done.
  virtual bool Begin(int width, int height) = 0;
  // Binds back whatever framebuffer was bound before Begin and releases the context if Begin
  // made it current.
  virtual void End() = 0;
  // Between Begin and End: binds a program built from the two GLSL sources, made once per context
  // and kept with the framebuffer. False, with nothing bound, where the context has no shaders or
  // the sources do not build; the caller then draws with the fixed functions.
  virtual bool UseProgram(const char* /*vertexSource*/, const char* /*fragmentSource*/) { return false; }
  // Back to the fixed functions.
  virtual void ReleaseProgram() {}
};

class TViewportLink {
 public:
  virtual ~TViewportLink() = default;
  // Schedules a paint of the whole viewport; AppState().QuickRepaint chooses which kind.
  virtual void InvalidateWindow() = 0;
  // The document's camera (not owned); null detaches it.
  virtual void SetCamera(TCameraGL* camera) = 0;
  // Vertical pixels per inch of the surface.
  virtual double ScreenDpi() const = 0;
  // Run before and after every full repaint (not around quick repaints). Empty functions remove them.
  virtual void SetPaintHooks(std::function<void()> before, std::function<void()> after) = 0;
  // Renders one full frame (before-paint hook, then the full paint notice) offscreen at the given
  // size. False when the picture cannot be made.
  virtual bool RenderPicture(int width, int height, TPicture& out) = 0;
  // The pick pass's framebuffer (owned by the link); null without a context.
  virtual TOffscreenTarget* OffscreenTarget() { return nullptr; }
  // Runs GL work with the viewport's context current (selection-mode picks outside a paint).
  // False, without running it, when no context can be made current.
  virtual bool WithContext(const std::function<void()>& /*work*/) { return false; }
};

}  // namespace homara

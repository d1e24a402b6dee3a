// The Qt viewport seen through TViewportLink, so that the document never includes the toolkit.
#pragma once

#include <memory>

#include "render/ViewportLink.h"

namespace homara {

class TViewerGL;

class TViewerGLLink final : public TViewportLink {
 public:
  // The viewer must outlive the link.
  explicit TViewerGLLink(TViewerGL& viewer) : viewer_(viewer) {}
  ~TViewerGLLink() override;

  void InvalidateWindow() override;
  void SetCamera(TCameraGL* camera) override;
  double ScreenDpi() const override;
  void SetPaintHooks(std::function<void()> before, std::function<void()> after) override;
  bool RenderPicture(int width, int height, TPicture& out) override;
  TOffscreenTarget* OffscreenTarget() override;
  bool WithContext(const std::function<void()>& work) override;

  TViewerGL& Viewer() { return viewer_; }

 private:
  TViewerGL& viewer_;
  std::unique_ptr<TOffscreenTarget> offscreen_;
};

}  // namespace homara

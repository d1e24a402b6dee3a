// See ViewerLink.h.
#include "render/ViewerLink.h"

#include <QImage>

#include <cstring>

#include "render/ViewerGL.h"

namespace homara {

TViewerGLLink::~TViewerGLLink() {
  viewer_.OnBeforePaint = nullptr;
  viewer_.OnAfterPaint = nullptr;
}

void TViewerGLLink::InvalidateWindow() { viewer_.update(); }

void TViewerGLLink::SetCamera(TCameraGL* camera) { viewer_.SetCamera(camera); }

double TViewerGLLink::ScreenDpi() const { return viewer_.ScreenDpi(); }

void TViewerGLLink::SetPaintHooks(std::function<void()> before, std::function<void()> after) {
  if (before)
    viewer_.OnBeforePaint = [before = std::move(before)](TViewerGL&) { before(); };
  else
    viewer_.OnBeforePaint = nullptr;
  if (after)
    viewer_.OnAfterPaint = [after = std::move(after)](TViewerGL&) { after(); };
  else
    viewer_.OnAfterPaint = nullptr;
}

bool TViewerGLLink::RenderPicture(int width, int height, TPicture& out) {
  if (width <= 0 || height <= 0) return false;
  const QImage picture = viewer_.RenderPicture(QSize(width, height)).convertToFormat(QImage::Format_RGB888);
  if (picture.isNull()) return false;
  out.Width = picture.width();
  out.Height = picture.height();
  const std::size_t row = static_cast<std::size_t>(out.Width) * 3;
  out.Rgb.resize(row * static_cast<std::size_t>(out.Height));
  for (int y = 0; y < out.Height; ++y)
    std::memcpy(out.Rgb.data() + row * static_cast<std::size_t>(y), picture.constScanLine(y), row);
  return true;
}

}  // namespace homara

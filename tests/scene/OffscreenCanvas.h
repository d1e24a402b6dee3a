// A compatibility-profile context with a white framebuffer object and a pixel projection (GL
// coordinates = pixels, origin bottom left), for tests that draw scene objects and read the picture.
#pragma once

#include <GL/gl.h>

#include <QImage>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QSurfaceFormat>
#include <memory>

namespace homara::test {

class TOffscreenCanvas {
 public:
  // False when no context or framebuffer could be made current.
  bool Open(int width, int height) {
    QSurfaceFormat format;
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setVersion(2, 1);
    surface_.setFormat(format);
    surface_.create();
    context_.setFormat(format);
    if (!context_.create() || !context_.makeCurrent(&surface_)) return false;
    fbo_ = std::make_unique<QOpenGLFramebufferObject>(width, height);
    if (!fbo_->bind()) return false;
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, width, 0, height, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    return true;
  }
  void Close() {
    if (fbo_) fbo_->release();
    fbo_.reset();
    context_.doneCurrent();
  }
  // What was drawn so far, top row first.
  QImage Grab() const { return fbo_->toImage().convertToFormat(QImage::Format_RGB32); }

 private:
  QOffscreenSurface surface_;
  QOpenGLContext context_;
  std::unique_ptr<QOpenGLFramebufferObject> fbo_;
};

}  // namespace homara::test

// See ViewerLink.h.
#include "render/ViewerLink.h"

#include <QImage>
#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QOpenGLFramebufferObject>
#include <QOpenGLShaderProgram>

#include <cstring>

#include "render/ViewerGL.h"

namespace homara {

namespace {

// The pick pass's framebuffer, kept from one pass to the next while the size and the context
// stay (making it anew cost as much as reading it back); a lost context invalidates it and the
// next pass makes another. RGBA is what software GL stores natively.
class TQtOffscreenTarget final : public TOffscreenTarget {
 public:
  // Only stores the viewer. The framebuffer and the program are made later, by the first Begin and
  // UseProgram that need them.
  explicit TQtOffscreenTarget(TViewerGL& viewer) : viewer_(viewer) {}
  ~TQtOffscreenTarget() override {
    // Closes a pass left open, so the screen's framebuffer and viewport are bound back before
    // anything is deleted.
    End();
    if (target_ == nullptr && program_ == nullptr) return;
    // Deleting GL objects needs their context current, and End has just given up the pass's own
    // scope. With nothing made, the return above spares the switch.
    TViewerGL::TContextScope scope(viewer_);
    target_.reset();
    program_.reset();
  }

  bool Begin(int width, int height) override {
    // A Begin without a matching End first finishes the earlier pass; otherwise the pick
    // framebuffer would be saved below as the one to return to.
    End();
    if (width <= 0 || height <= 0) return false;
    // Held in a member, not a local, because the context must stay current from here until End. A
    // non-null scope_ is also what marks a pass as open for End and UseProgram.
    scope_ = std::make_unique<TViewerGL::TContextScope>(viewer_);
    if (!scope_->Ok()) {
      scope_.reset();
      return false;
    }
    // Both are read before target_ is made or bound, so End restores the caller's state and not
    // this pass's.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous_);
    glGetIntegerv(GL_VIEWPORT, previousViewport_);
    QOpenGLContext* context = QOpenGLContext::currentContext();
    // Any one difference forces a new framebuffer: after an 800x600 pass, another 800x600 pass in
    // the same context reuses target_, while 801x600 does not.
    if (target_ == nullptr || !target_->isValid() || target_->size() != QSize(width, height) ||
        context != context_) {
      QOpenGLFramebufferObjectFormat format;
      format.setAttachment(QOpenGLFramebufferObject::Depth);
      format.setSamples(0);
      format.setInternalTextureFormat(GL_RGBA8);
      target_ = std::make_unique<QOpenGLFramebufferObject>(QSize(width, height), format);
      // A mere change of size keeps the compiled program; only another context drops it, along
      // with the memory of a failed build.
      if (context != context_) ForgetProgram();
      context_ = context;
    }
    if (!target_->isValid() || !target_->bind()) {
      // The framebuffer goes before the scope, while the context is still current. With scope_
      // null, a later End does nothing.
      target_.reset();
      scope_.reset();
      return false;
    }
    glViewport(0, 0, width, height);
    return true;
  }

  // Undoes Begin in reverse: program, framebuffer, viewport, then the context, which has to stay
  // current for the first three. Does nothing when no pass is open, so calling it twice is
  // harmless.
  void End() override {
    if (scope_ == nullptr) return;
    ReleaseProgram();
    QOpenGLContext::currentContext()->extraFunctions()->glBindFramebuffer(GL_FRAMEBUFFER,
                                                                          static_cast<GLuint>(previous_));
    // Binding a framebuffer leaves the viewport as it was, so the pick pass's size has to be
    // replaced separately.
    glViewport(previousViewport_[0], previousViewport_[1], previousViewport_[2], previousViewport_[3]);
    scope_.reset();
  }

  bool UseProgram(const char* vertexSource, const char* fragmentSource) override {
    if (scope_ == nullptr) return false;
    // Sources that failed once are not compiled again on every pass. Another pair of pointers, or
    // a new context, gets a fresh try.
    if (programFailed_ && vertexSource_ == vertexSource && fragmentSource_ == fragmentSource) return false;
    if (program_ == nullptr || vertexSource_ != vertexSource || fragmentSource_ != fragmentSource) {
      ForgetProgram();
      vertexSource_ = vertexSource;
      fragmentSource_ = fragmentSource;
      // Set before the attempt, so each early return below leaves the pair marked as failed; only
      // a successful link clears it.
      programFailed_ = true;
      if (!QOpenGLShaderProgram::hasOpenGLShaderPrograms()) return false;
      auto program = std::make_unique<QOpenGLShaderProgram>();
      if (!program->addShaderFromSourceCode(QOpenGLShader::Vertex, vertexSource) ||
          !program->addShaderFromSourceCode(QOpenGLShader::Fragment, fragmentSource) || !program->link())
        return false;
      program_ = std::move(program);
      programFailed_ = false;
    }
    programBound_ = program_->bind();
    return programBound_;
  }

  void ReleaseProgram() override {
    // Callable at any time, as End does, since it acts only when UseProgram really bound
    // something.
    if (!programBound_) return;
    program_->release();
    programBound_ = false;
  }

 private:
  // As with the framebuffer, a program of a lost context is one Qt has already let go of.
  void ForgetProgram() {
    program_.reset();
    programFailed_ = false;
    programBound_ = false;
    vertexSource_ = fragmentSource_ = nullptr;
  }

  TViewerGL& viewer_;
  std::unique_ptr<TViewerGL::TContextScope> scope_;
  std::unique_ptr<QOpenGLFramebufferObject> target_;
  const QOpenGLContext* context_ = nullptr;  // the one target_ was made in
  GLint previous_ = 0;
  GLint previousViewport_[4] = {};
  std::unique_ptr<QOpenGLShaderProgram> program_;
  const char* vertexSource_ = nullptr;  // the sources program_ was built from, by identity
  const char* fragmentSource_ = nullptr;
  bool programFailed_ = false;
  bool programBound_ = false;
};

}  // namespace

TViewerGLLink::~TViewerGLLink() {
  // Goes first because the target's destructor opens a context scope on the viewer.
  offscreen_.reset();
  // The viewer outlives the link, so hooks left in it would go on calling functions whose owners
  // may be gone.
  viewer_.OnBeforePaint = nullptr;
  viewer_.OnAfterPaint = nullptr;
}

void TViewerGLLink::InvalidateWindow() { viewer_.update(); }

void TViewerGLLink::SetCamera(TCameraGL* camera) { viewer_.SetCamera(camera); }

double TViewerGLLink::ScreenDpi() const { return viewer_.ScreenDpi(); }

void TViewerGLLink::SetPaintHooks(std::function<void()> before, std::function<void()> after) {
  // The empty case is tested here because a lambda around an empty function would itself count as
  // set, and would throw when called.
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
  // Converting a null image gives another null image, so the single test below covers a failed
  // render too. On failure, out is left untouched.
  const QImage picture = viewer_.RenderPicture(QSize(width, height)).convertToFormat(QImage::Format_RGB888);
  if (picture.isNull()) return false;
  out.Width = picture.width();
  out.Height = picture.height();
  // QImage pads its rows to 4 bytes and TPicture has no padding, hence the copy row by row: at
  // width 5, 15 bytes are taken from each 16-byte scan line.
  const std::size_t row = static_cast<std::size_t>(out.Width) * 3;
  out.Rgb.resize(row * static_cast<std::size_t>(out.Height));
  for (int y = 0; y < out.Height; ++y)
    std::memcpy(out.Rgb.data() + row * static_cast<std::size_t>(y), picture.constScanLine(y), row);
  return true;
}

}  // namespace homara

namespace homara {

TOffscreenTarget* TViewerGLLink::OffscreenTarget() {
  // Made on first request and kept for the link's life. This needs no context; Begin is the first
  // to ask for one.
  if (offscreen_ == nullptr) offscreen_ = std::make_unique<TQtOffscreenTarget>(viewer_);
  return offscreen_.get();
}

bool TViewerGLLink::WithContext(const std::function<void()>& work) {
  // Stays open until work has returned, so GL calls inside work find the context current.
  TViewerGL::TContextScope scope(viewer_);
  if (!scope.Ok()) return false;
  work();
  return true;
}

}  // namespace homara

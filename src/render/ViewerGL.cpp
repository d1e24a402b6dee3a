// See ViewerGL.h.
#include "render/ViewerGL.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QEnterEvent>
#include <QImage>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QUrl>
#include <QWheelEvent>

#include <cmath>
#include <optional>
#include <string>

#include "foundation/AppState.h"
#include "foundation/UIBridge.h"
#include "foundation/UICodes.h"
#include "render/CameraGL.h"
#include "render/ViewerGLObjects.h"
#include "render/ViewerStartup.h"

namespace homara {
namespace {

// FatalCode values: a failure inside the full render, the quick repaint, or the GL start-up.
constexpr std::uint8_t kFatalFullRender = 7;
constexpr std::uint8_t kFatalQuickRepaint = 8;
constexpr std::uint8_t kFatalOpenGLStartup = 3;

// The fatal shutdown opens dialogs; started from inside a paint or an event handler it would spin
// a nested event loop while Qt is mid-way through that paint. It runs right after instead.
void NotifyFatalLater() {
  QMetaObject::invokeMethod(
      QCoreApplication::instance(),
      [] {
        try {
          UINotify(kNotifyFatal);
        } catch (...) {
          // The program is already going down; a second failure has nowhere better to go.
        }
      },
      Qt::QueuedConnection);
}

// The first local file among the dropped URLs, as a UTF-8 path of any length.
std::optional<std::string> FirstLocalFile(const QMimeData* mime) {
  if (mime == nullptr || !mime->hasUrls()) return std::nullopt;
  for (const QUrl& url : mime->urls()) {
    if (url.isLocalFile() && !url.toLocalFile().isEmpty()) return url.toLocalFile().toStdString();
  }
  return std::nullopt;
}

}  // namespace

const char* ViewerErrorText(TViewerError kind) {
  switch (kind) {
    case TViewerError::kInit:
    case TViewerError::kMakeCurrent:
      return "初始化失败!";
    case TViewerError::kRenderContext:
      return "初始化渲染上下文失败!";
  }
  return "初始化失败!";
}

QPoint DevicePixel(QPointF logical, qreal devicePixelRatio) {
  return QPoint(static_cast<int>(std::floor(logical.x() * devicePixelRatio)),
                static_cast<int>(std::floor(logical.y() * devicePixelRatio)));
}

TViewerGL::TContextScope::TContextScope(TViewerGL& viewer) : viewer_(viewer) {
  QOpenGLContext* own = viewer.context();
  if (own == nullptr || !viewer.contextReady_) return;
  if (QOpenGLContext::currentContext() != own) {
    viewer.makeCurrent();
    madeCurrent_ = true;
  }
  ok_ = QOpenGLContext::currentContext() == own;
  if (ok_) GLObjects().EnterContext();
}

TViewerGL::TContextScope::~TContextScope() {
  if (ok_) GLObjects().LeaveContext();
  if (madeCurrent_) viewer_.doneCurrent();
}

TViewerGL::TViewerGL(QWidget* parent) : QOpenGLWidget(parent) {
  setFormat(ViewerSurfaceFormat());
  setMouseTracking(true);  // pointer moves drive snapping, with or without a button held
  setAcceptDrops(true);
  setMinimumSize(1, 1);
  ErrorBox = [this](const QString& text) {
    QMessageBox::critical(window(), QStringLiteral("Homara"), text, QMessageBox::Ok);
  };
}

TViewerGL::~TViewerGL() {
  // The base class destroys the context after this object is gone: free GL objects while the
  // derived hooks still exist.
  if (context() != nullptr) {
    disconnect(context(), nullptr, this, nullptr);
    ContextAboutToBeDestroyed();
  }
}

void TViewerGL::SetCamera(TCameraGL* camera) {
  camera_ = camera;
  if (camera_ != nullptr && contextReady_) TellCameraSize(DeviceSize());
}

QSize TViewerGL::DeviceSize() const {
  // The same expression Qt uses to size the widget's framebuffer, so the camera and the
  // framebuffer never disagree by a rounding.
  return size() * devicePixelRatio();
}

void TViewerGL::TellCameraSize(QSize size) {
  if (camera_ == nullptr) return;
  camera_->SetViewWidth(size.width());
  camera_->SetViewHeight(size.height());
}

void TViewerGL::ApplySize() {
  const QSize device = DeviceSize();
  TellCameraSize(device);
  glViewport(0, 0, device.width(), device.height());
}

void TViewerGL::initializeGL() {
  contextReady_ = true;
  connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, &TViewerGL::ContextAboutToBeDestroyed,
          Qt::DirectConnection);
  screenDpi_ = static_cast<std::int16_t>(std::nearbyint(logicalDpiY() * devicePixelRatioF()));
  lastScreenOrigin_ = mapToGlobal(QPoint(0, 0));
  GLObjects().EnterContext();
  try {
    if (OnContextCreated) OnContextCreated(*this);
  } catch (...) {
    Fail(kFatalFullRender);
  }
  GLObjects().LeaveContext();
}

void TViewerGL::ContextAboutToBeDestroyed() {
  if (!contextReady_) return;
  makeCurrent();
  GLObjects().EnterContext();
  GLObjects().Flush();
  try {
    if (OnContextLost) OnContextLost(*this);
  } catch (...) {
    Fail(kFatalFullRender);
  }
  GLObjects().LeaveContext();
  GLObjects().ContextLost();
  contextReady_ = false;
  doneCurrent();
}

void TViewerGL::resizeGL(int, int) {
  // Qt passes logical sizes; the camera and glViewport work in device pixels.
  try {
    ApplySize();
  } catch (...) {
    Fail(kFatalFullRender);
  }
}

void TViewerGL::paintGL() {
  if (AppState().FatalError) return;
  const bool quick = AppState().QuickRepaint;
  GLObjects().EnterContext();
  try {
    GLObjects().Flush();
    // A moved window re-establishes its viewport (and tells the camera again).
    const QPoint origin = mapToGlobal(QPoint(0, 0));
    if (origin != lastScreenOrigin_) {
      lastScreenOrigin_ = origin;
      ApplySize();
    }
    if (quick) {
      UINotify(kNotifyQuickPaint);
    } else {
      if (OnBeforePaint) OnBeforePaint(*this);
      UINotify(kNotifyFullPaint);
      if (OnAfterPaint) OnAfterPaint(*this);
    }
  } catch (...) {
    Fail(quick ? kFatalQuickRepaint : kFatalFullRender);
  }
  GLObjects().LeaveContext();
  // A hook that rendered into its own framebuffer (the pick buffer) must not leave Qt's unbound.
  if (QOpenGLContext* own = context())
    own->functions()->glBindFramebuffer(GL_FRAMEBUFFER, defaultFramebufferObject());
}

QImage TViewerGL::RenderPicture(QSize size) {
  if (size.isEmpty() || AppState().FatalError) return {};
  TContextScope scope(*this);
  if (!scope.Ok()) return {};
  QOpenGLFramebufferObjectFormat format;
  format.setAttachment(QOpenGLFramebufferObject::CombinedDepthStencil);
  // No alpha: the document clears with alpha 0, and an exported picture must be opaque.
  format.setInternalTextureFormat(GL_RGB8);
  QOpenGLFramebufferObject target(size, format);
  if (!target.isValid()) return {};
  target.bind();
  QImage picture;
  try {
    GLObjects().Flush();
    TellCameraSize(size);
    glViewport(0, 0, size.width(), size.height());
    if (OnBeforePaint) OnBeforePaint(*this);
    UINotify(kNotifyFullPaint);
    glFinish();
    picture = target.toImage().convertToFormat(QImage::Format_RGB32);
  } catch (...) {
    Fail(kFatalFullRender);
    picture = QImage();
  }
  target.release();
  try {
    ApplySize();
  } catch (...) {
    Fail(kFatalFullRender);
  }
  return picture;
}

void TViewerGL::ReportError(TViewerError kind) {
  if (errorReported_) return;
  errorReported_ = true;
  if (ErrorBox) ErrorBox(QString::fromUtf8(ViewerErrorText(kind)));
  AppState().Modified = false;  // no save prompt follows
  if (AppState().FatalError) return;
  AppState().FatalError = true;
  AppState().FatalCode = kFatalOpenGLStartup;
  try {
    UINotify(kNotifyFatal);
  } catch (...) {
    // Swallowed: the program closes either way.
  }
}

void TViewerGL::Fail(std::uint8_t fatalCode) {
  if (AppState().FatalError) return;
  AppState().FatalError = true;
  AppState().FatalCode = fatalCode;
  NotifyFatalLater();
}

void TViewerGL::CheckContextMade() {
  // Qt makes the context when the widget first becomes visible with a size; when that failed,
  // initializeGL never ran and Qt only printed a warning. Turn it into the error box.
  if (contextReady_ || errorReported_ || !isVisible() || size().isEmpty()) return;
  QOpenGLContext* own = context();
  if (own == nullptr || !own->isValid())
    ReportError(TViewerError::kRenderContext);
  else
    ReportError(TViewerError::kMakeCurrent);
  // Qt cannot compose a GL widget without its context and would crash flushing the window.
  hide();
}

bool TViewerGL::event(QEvent* e) {
  bool handled = false;
  try {
    handled = QOpenGLWidget::event(e);
    if (e->type() == QEvent::Show) CheckContextMade();
  } catch (...) {
    Fail(kFatalFullRender);
    handled = true;
  }
  return handled;
}

void TViewerGL::enterEvent(QEnterEvent*) { mouseInside_ = true; }

void TViewerGL::leaveEvent(QEvent*) {
  mouseInside_ = false;
  try {
    UINotify(kNotifyMouseLeave);
  } catch (...) {
    Fail(kFatalFullRender);
  }
}

void TViewerGL::ForwardMouse(const TMouseHook& hook, QMouseEvent* e, bool isDouble) {
  if (!hook) return;
  TViewerMouse m;
  m.Position = ToDevicePixels(e->position());
  m.Button = e->button();
  m.Buttons = e->buttons();
  m.Modifiers = e->modifiers();
  m.Double = isDouble;
  try {
    hook(*this, m);
  } catch (...) {
    Fail(kFatalFullRender);
  }
}

void TViewerGL::mousePressEvent(QMouseEvent* e) { ForwardMouse(OnMouseDown, e, false); }
void TViewerGL::mouseMoveEvent(QMouseEvent* e) { ForwardMouse(OnMouseMove, e, false); }
void TViewerGL::mouseReleaseEvent(QMouseEvent* e) { ForwardMouse(OnMouseUp, e, false); }

void TViewerGL::mouseDoubleClickEvent(QMouseEvent* e) {
  // Qt replaces the second press by this event; tools still expect press/release pairs.
  ForwardMouse(OnMouseDown, e, true);
  ForwardMouse(OnDoubleClick, e, true);
}

void TViewerGL::wheelEvent(QWheelEvent* e) {
  if (!OnMouseWheel) return;
  TViewerMouse m;
  m.Position = ToDevicePixels(e->position());
  m.Buttons = e->buttons();
  m.Modifiers = e->modifiers();
  m.WheelDelta = e->angleDelta().y();
  try {
    OnMouseWheel(*this, m);
  } catch (...) {
    Fail(kFatalFullRender);
  }
}

void TViewerGL::dragEnterEvent(QDragEnterEvent* e) {
  if (FirstLocalFile(e->mimeData())) e->acceptProposedAction();
}

void TViewerGL::dragMoveEvent(QDragMoveEvent* e) {
  if (FirstLocalFile(e->mimeData())) e->acceptProposedAction();
}

void TViewerGL::dropEvent(QDropEvent* e) {
  std::optional<std::string> path = FirstLocalFile(e->mimeData());
  if (!path) return;
  e->acceptProposedAction();
  try {
    UIRequest(kRequestOpenDropped, &*path);
  } catch (...) {
    Fail(kFatalFullRender);
  }
}

}  // namespace homara

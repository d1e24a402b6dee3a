// The OpenGL viewport: the one drawing surface of the modelling program. It draws nothing itself;
// it turns Qt's paint, size, mouse and drop events into calls on the main window and the document.
#pragma once

#include <QOpenGLWidget>
#include <QPoint>
#include <QPointF>
#include <QSize>

#include <cstdint>
#include <functional>

class QImage;

namespace homara {

class TCameraGL;

// The three start-up failures; each shows its box and ends the program quietly.
enum class TViewerError : int {
  kInit = 1,           // no GL, no usable surface
  kRenderContext = 2,  // the rendering context cannot be created
  kMakeCurrent = 3,    // the context cannot be made current
};
const char* ViewerErrorText(TViewerError kind);  // UTF-8

// A mouse event as the main window's work manager wants it: positions in device pixels, y down.
struct TViewerMouse {
  QPoint Position;
  Qt::MouseButton Button = Qt::NoButton;  // the button that changed; none for moves and wheel
  Qt::MouseButtons Buttons;               // the buttons held
  Qt::KeyboardModifiers Modifiers;
  bool Double = false;  // the press is the second click of a double click
  int WheelDelta = 0;   // vertical wheel, 120 per notch
};

// The pixel under a logical (widget) position on a surface with the given device-pixel ratio.
// Cut toward negative infinity: the pixel that contains the point, also left of or above the
// widget while the mouse is captured.
QPoint DevicePixel(QPointF logical, qreal devicePixelRatio);

class TViewerGL : public QOpenGLWidget {
 public:
  using THook = std::function<void(TViewerGL&)>;
  using TMouseHook = std::function<void(TViewerGL&, const TViewerMouse&)>;

  explicit TViewerGL(QWidget* parent = nullptr);
  ~TViewerGL() override;

  // The document's camera (not owned). Attaching it to a sized surface tells it the size at once.
  void SetCamera(TCameraGL* camera);
  TCameraGL* Camera() const { return camera_; }

  // Vertical pixels per inch of the surface, in device pixels; read when the context is made.
  std::int16_t ScreenDpi() const { return screenDpi_; }
  bool MouseInside() const { return mouseInside_; }
  // The surface size in device pixels, the size the camera is told.
  QSize DeviceSize() const;
  QPoint ToDevicePixels(QPointF logical) const { return DevicePixel(logical, devicePixelRatioF()); }

  // Renders the scene (before-paint hook, then the document's full render) into an offscreen
  // framebuffer of the given size and returns it, opaque. Null when the size cannot be made or the
  // program is failing. The context stays the same, so lists and textures stay valid.
  QImage RenderPicture(QSize size);

  // Shows the box of an error kind, then ends the program quietly (no save prompt, FatalCode 3).
  void ReportError(TViewerError kind);

  // Hooks assigned by the main window and the document.
  THook OnBeforePaint;     // before a full repaint
  THook OnAfterPaint;      // after a full repaint
  THook OnContextLost;     // context current, about to be destroyed: free lists and textures
  THook OnContextCreated;  // a (new) context is current: lists and textures may be built again
  TMouseHook OnMouseDown, OnMouseMove, OnMouseUp, OnMouseWheel, OnDoubleClick;
  // Shows an error box with one OK button; tests replace it so nothing blocks.
  std::function<void(const QString& text)> ErrorBox;

  // Keeps the context current (and known to GLObjects()) for GL work outside a paint.
  class TContextScope {
   public:
    explicit TContextScope(TViewerGL& viewer);
    ~TContextScope();
    TContextScope(const TContextScope&) = delete;
    TContextScope& operator=(const TContextScope&) = delete;
    bool Ok() const { return ok_; }

   private:
    TViewerGL& viewer_;
    bool madeCurrent_ = false;
    bool ok_ = false;
  };

 protected:
  void initializeGL() override;
  void resizeGL(int w, int h) override;
  void paintGL() override;
  bool event(QEvent* e) override;
  void enterEvent(QEnterEvent* e) override;
  void leaveEvent(QEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dragMoveEvent(QDragMoveEvent* e) override;
  void dropEvent(QDropEvent* e) override;

 private:
  void TellCameraSize(QSize size);
  void ApplySize();
  void ContextAboutToBeDestroyed();
  void CheckContextMade();
  void ForwardMouse(const TMouseHook& hook, QMouseEvent* e, bool isDouble);
  void Fail(std::uint8_t fatalCode);

  TCameraGL* camera_ = nullptr;
  std::int16_t screenDpi_ = 96;
  bool mouseInside_ = false;
  bool contextReady_ = false;  // initializeGL ran for the current context
  bool errorReported_ = false;
  QPoint lastScreenOrigin_;
};

}  // namespace homara

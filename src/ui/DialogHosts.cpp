// See DialogHosts.h.
#include "ui/DialogHosts.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

#include "foundation/UIBridge.h"
#include "foundation/UICodes.h"
#include "ui/Art.h"

namespace homara {
namespace {

// Hosts boxes in a modal dialog and in a tool window that doubles as the splash. The first live
// instance of each class registers itself here and is what Instance returns. An owner picks a
// mode, which sets caption, flags and size, hands over a box, and then shows the host; for the
// modal one, Run blocks and returns whether it was confirmed. A host deletes its old box when a
// different one, or null, is set.
TModalForm* g_modal = nullptr;
TUnModalForm* g_unmodal = nullptr;

struct TModalModeLook {
  const char* caption;
  int width, height;
  bool firstButton, secondButton, toolWindow, sizeable;
};

// Modes 1-10 as the boxes want them, client sizes with the strip; the colour picker's height is
// cut when it has no alpha row.
const TModalModeLook kModalModes[] = {
    {"", 300, 200, true, true, false, false},           // 0: no box yet
    {"拾色器", 132, 214, true, true, true, false},      // 1
    {"拾色器", 132, 234, true, true, true, false},      // 2
    {"线型编辑器", 200, 66, true, true, true, false},   // 3
    {"纹理调色", 240, 117, true, true, true, false},    // 4
    {"关于", 330, 140, true, false, false, false},      // 5
    {"智能建房", 348, 176, true, true, false, false},   // 6
    {"导出图像", 160, 100, false, true, false, false},  // 7
    {"统计", 300, 380, true, true, false, true},        // 8
    {"便笺", 360, 280, true, true, true, true},         // 9
    {"块模型合成", 240, 236, true, true, true, false},  // 10
};

const char* const kUnModalCaptions[] = {"拾色器", "拾色器", "纹理浏览器", "模型浏览器", "选项", ""};

}  // namespace

// ---- Modal host ----

TModalForm::TModalForm(QWidget* parent)
    : QDialog(parent), first_(new QPushButton(this)), second_(new QPushButton(this)) {
  // A second host does not displace the first, and the destructor clears the pointer only for the
  // registered one.
  if (g_modal == nullptr) g_modal = this;
  first_->setObjectName(QStringLiteral("first"));
  second_->setObjectName(QStringLiteral("second"));
  connect(first_, &QPushButton::clicked, this, [this] {
    confirmed_ = true;
    accept();
  });
  connect(second_, &QPushButton::clicked, this, [this] {
    // Mode 7 has only the second button, and it confirms.
    if (mode_ == 7) confirmed_ = true;
    // Run cleared confirmed_, so outside mode 7 this button ends in Rejected.
    done(confirmed_ ? Accepted : Rejected);
  });
  SetMode(0);
}

TModalForm::~TModalForm() {
  if (g_modal == this) g_modal = nullptr;
}

TModalForm* TModalForm::Instance() { return g_modal; }

void TModalForm::SetMode(int mode) {
  const int count = static_cast<int>(std::size(kModalModes));
  // The mode is also the index into kModalModes, here and in Run, so an unknown number must become
  // 0 before it is stored.
  mode_ = (mode >= 0 && mode < count) ? mode : 0;
  const TModalModeLook& look = kModalModes[mode_];
  setWindowTitle(QString::fromUtf8(look.caption));
  Qt::WindowFlags flags = look.toolWindow ? Qt::Tool : Qt::Dialog;
  flags |= Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint;
  // Qt hides a visible window when its flags change, so the mode is to be set before the host is
  // shown.
  setWindowFlags(flags);
  first_->setText(mode_ == 8 ? QStringLiteral("保存") : QStringLiteral("确定"));
  second_->setText(mode_ == 8   ? QStringLiteral("关闭")
                   : mode_ == 7 ? QStringLiteral("确定")
                                : QStringLiteral("取消"));
  first_->setVisible(look.firstButton);
  second_->setVisible(look.secondButton);
  const QSize size(look.width, look.height);
  if (look.sizeable) {
    setMinimumSize(120, 80);
    // An earlier fixed-size mode left minimum and maximum equal; without lifting them, resize
    // would be held to the old size.
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    resize(size);
  } else {
    setFixedSize(size);
  }
  // Needed even though resizeEvent also lays out: a mode of the same size brings no resize.
  Layout();
}

void TModalForm::SetBox(QWidget* box) {
  // The old box is destroyed at once, so pointers to it end here. box_ is a QPointer and turns
  // null if the box is deleted elsewhere, which avoids a second delete.
  if (box_ && box_ != box) delete box_;
  box_ = box;
  if (box_) {
    box_->setParent(this);
    // setParent hides a widget, so it has to be shown again.
    box_->show();
  }
  Layout();
}

bool TModalForm::Run() {
  // Forgets the answer of the previous run; closing from the title bar then leaves it false.
  confirmed_ = false;
  QPoint place;
  // The place is asked for only in tool-window modes, and without an answer the dialog is not
  // moved.
  if (kModalModes[mode_].toolWindow && UIRequest(kRequestToolWindowPlace, &place)) move(place);
  exec();
  return confirmed_;
}

// Holds until the next SetMode, which applies the mode table again.
void TModalForm::SetFirstButtonVisible(bool visible) { first_->setVisible(visible); }

void TModalForm::Layout() {
  const int w = width();
  const int h = height();
  // The colour pickers are too narrow for two buttons of the usual width.
  const QSize button(std::min(75, (w - 18) / 2), 21);
  const int top = h - kStripHeight + (kStripHeight - button.height()) / 2;
  second_->setGeometry(w - button.width() - 6, top, button.width(), button.height());
  first_->setGeometry(w - 2 * (button.width() + 6), top, button.width(), button.height());
  if (box_) box_->setGeometry(0, 0, w, h - kStripHeight);
}

void TModalForm::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  Layout();
}

void TModalForm::paintEvent(QPaintEvent* event) {
  QDialog::paintEvent(event);
  QPainter p(this);
  p.setPen(palette().color(QPalette::Mid));
  const int y = height() - kStripHeight;
  p.drawLine(0, y, width(), y);
}

// ---- Non-modal host ----

TUnModalForm::TUnModalForm(QWidget* parent) : QWidget(parent) {
  if (g_unmodal == nullptr) g_unmodal = this;
  // Qt no longer erases the background, so paintEvent has to cover the whole rectangle in both of
  // its branches.
  setAttribute(Qt::WA_OpaquePaintEvent, true);
}

TUnModalForm::~TUnModalForm() {
  if (g_unmodal == this) g_unmodal = nullptr;
}

TUnModalForm* TUnModalForm::Instance() { return g_unmodal; }

void TUnModalForm::SetMode(int mode) {
  mode_ = mode;
  if (mode == kSplashMode) {
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setWindowTitle(QString());
    setFixedSize(kSplashWidth, kSplashHeight);
    return;
  }
  setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
  // Undoes the fixed size that the splash mode set; otherwise the resize calls below could not
  // take effect.
  setMinimumSize(0, 0);
  setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  if (mode >= 0 && mode < 5) setWindowTitle(QString::fromUtf8(kUnModalCaptions[mode]));
  // Modes 2 and 3 get no size here and keep the current one.
  if (mode == 0) resize(132, 188);
  if (mode == 1) resize(132, 208);
  if (mode == 4) resize(296, 240);
}

void TUnModalForm::SetBox(QWidget* box) {
  if (box_ && box_ != box) delete box_;
  box_ = box;
  if (box_) {
    box_->setParent(this);
    box_->setGeometry(rect());
    box_->show();
  }
}

void TUnModalForm::ShowSplash() {
  SetMode(kSplashMode);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect desk = screen->availableGeometry();
    move(desk.center() - QPoint(kSplashWidth / 2, kSplashHeight / 2));
  }
  show();
  raise();
  // repaint draws at once, where update would wait for the event loop.
  repaint();
  // Painted before the program goes on to build the main window.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TUnModalForm::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (mode_ == kSplashMode) {
    p.drawImage(rect(), SplashPicture());
  } else {
    p.fillRect(rect(), palette().color(QPalette::Window));
  }
}

void TUnModalForm::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  // The splash closes silently; for other modes the listener learns which one was closed.
  if (mode_ != kSplashMode) emit Closed(mode_);
}

void TUnModalForm::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (box_) box_->setGeometry(rect());
}

}  // namespace homara

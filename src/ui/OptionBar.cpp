// See OptionBar.h.
#include "ui/OptionBar.h"

#include <QVBoxLayout>
#include <algorithm>

#include "editing/WorkManager.h"
#include "foundation/Gbk.h"
#include "foundation/Platform.h"
#include "foundation/UIBridge.h"
#include "foundation/UICodes.h"
#include "ui/CameraEditAble.h"
#include "ui/ContainerStatusBar.h"
#include "ui/ControlGuard.h"
#include "ui/ControlPaint.h"
#include "ui/DrawPanel.h"
#include "ui/OptionControls.h"
#include "ui/SlidePanel.h"
#include "ui/SubmitEdit.h"
#include "ui/TitleComboBox.h"
#include "ui/TitleEdit.h"

namespace homara {
namespace {

bool Matches(const TTitlePanel& control, const QString& title, TPropertyKind kind) {
  return control.Kind() == static_cast<int>(kind) && control.Title() == title;
}

}  // namespace

TOptionBar::TOptionBar(QWidget* parent)
    : QWidget(parent), receiver_([this](int row, TPropertyInfo& info) { Receive(row, info); }) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  slide_ = new TSlidePanel(this);
  slide_->setObjectName(QStringLiteral("OptionSlide"));
  layout->addWidget(slide_);
  setFixedHeight(TSlidePanel::kHeight);

  commandPanel_ = new TDrawPanel(slide_);
  commandPanel_->setObjectName(QStringLiteral("CommandPanel"));
  commandPanel_->setGeometry(0, kControlTop, commandPanel_->ContentWidth(), kControlHeight);
  slide_->SetContentWidth(commandPanel_->width());
}

TOptionBar::~TOptionBar() {
  StopRefresh();
  // The status bar may outlive the bar; its edit must not call back into a freed bar.
  if (statusBar_) statusBar_->SetEnterHandler(nullptr);
  // The controls go with the slide panel; the adapter they may show is freed after them.
  delete slide_;
  slide_ = nullptr;
  controls_.clear();
}

QSize TOptionBar::sizeHint() const { return QSize(400, TSlidePanel::kHeight); }

void TOptionBar::SetStatusBar(TContainerStatusBar* bar) {
  if (statusBar_ && statusBar_ != bar) statusBar_->SetEnterHandler(nullptr);
  statusBar_ = bar;
  if (!statusBar_) return;
  statusBar_->SetEnterHandler([this] { GuardQtEntry([&] { ValueEntered(); }); });
  statusBar_->SetStatusText(status_);
}

void TOptionBar::ValueEntered() {
  TSubmitEdit* edit = TSubmitEdit::Shared();
  TInputEvent event;
  event.Event = input::Value;
  event.Text = Utf8ToGbk(edit->text().toStdString());
  // Cleared first: the work manager may switch tools, and the edit is for the next value.
  edit->clear();
  if (typedValue_) typedValue_(event);
}

void TOptionBar::SetTarget(const TEditTarget& target) {
  if (target.Object != nullptr || target.Camera == nullptr) {
    SetObject(target.Object);
    return;
  }
  if (!cameraObject_ || &cameraObject_->Camera() != target.Camera) {
    if (object_ == cameraObject_.get()) SetObject(nullptr);
    cameraObject_ = std::make_unique<TCameraEditAble>(*target.Camera);
  }
  SetObject(cameraObject_.get());
}

void TOptionBar::CameraChanged(const TCameraGL& camera) {
  if (cameraObject_ && &cameraObject_->Camera() == &camera) RequestRefresh(cameraObject_.get());
}

void TOptionBar::SetObject(TEditAbleObject* object) {
  if (object == object_) return;
  // The edit comes home first, so that a value still typed in a control reaches the object that
  // showed it.
  if (statusBar_) statusBar_->ResetEdit();
  StopRefresh();
  object_ = object;
  Rebuild();
}

void TOptionBar::Rebuild() {
  for (QObject* child : slide_->children()) {
    auto* widget = qobject_cast<QWidget*>(child);
    if (widget && widget != commandPanel_) widget->hide();
  }
  controls_.clear();
  if (!object_) {
    status_.clear();
    if (statusBar_) statusBar_->SetStatusText(status_);
    Layout();
    return;
  }
  UpdateStatus();
  const int count = object_->PropertyCount();
  for (int i = 1; i <= count; ++i) {
    TPropertyInfo info;
    object_->GetProperty(i, info);
    if (OptionControlFor(info.Kind) == TOptionControl::None) continue;
    controls_.push_back(CreateControl(info, i));
  }
  Layout();
}

void TOptionBar::UpdateStatus() {
  std::string text;
  object_->GetTitle(text);
  status_ = QString::fromStdString(GbkToUtf8(text));
  if (statusBar_) statusBar_->SetStatusText(status_);
}

TTitlePanel* TOptionBar::CreateControl(const TPropertyInfo& info, int index) {
  const QRect place(0, kControlTop, 0, kControlHeight);
  TTitlePanel* control = nullptr;
  switch (OptionControlFor(info.Kind)) {
    case TOptionControl::Edit:
      control = slide_->Reuse<TTitleEdit>(place);
      break;
    case TOptionControl::Combo:
      control = slide_->Reuse<TTitleComboBox>(place);
      break;
    case TOptionControl::Toggle:
      control = slide_->Reuse<TTitlePanel>(place);
      break;
    case TOptionControl::None:
      return nullptr;
  }
  DressOptionControl(*control, info, index);
  UpdateControl(*control, info, index);
  return control;
}

void TOptionBar::LoadChoices(TTitlePanel& control, int index) {
  auto* combo = qobject_cast<TTitleComboBox*>(&control);
  if (!combo || !object_) return;
  std::string choices;
  object_->GetChoices(index, choices);
  combo->SetChoices(choices);
}

void TOptionBar::UpdateControl(TTitlePanel& control, const TPropertyInfo& info, int index) {
  // The index may have moved when a property before this one came or went.
  control.SetTag(OptionTag(index, info.Kind));
  LoadChoices(control, index);
  control.SetValue(info);
  SizeOptionControl(control);
}

void TOptionBar::Layout() {
  int x = commandPanel_->width() + kGap;
  const int offset = slide_->SlideOffset();
  for (TTitlePanel* control : controls_) {
    control->move(x + offset, kControlTop);
    x += control->width() + kGap;
  }
  commandPanel_->move(offset, kControlTop);
  slide_->SetContentWidth(x - kGap);
}

void TOptionBar::ShowCommand(const QPixmap& image, const QString& caption) {
  commandPanel_->SetImage(image);
  commandPanel_->SetCaption(caption);
  ShowCommand();
}

void TOptionBar::ShowCommand() {
  commandPanel_->FitToContent();
  Layout();
}

void TOptionBar::RequestRefresh(const TEditAbleObject* object) {
  if (object == nullptr || object != object_) return;
  if (!refreshTimer_) {
    refreshTimer_ = TPlatform::Timers().CreateTimer();
    if (!refreshTimer_) return;  // no timer left: the bar shows the values of its last refresh
    refreshTimer_->SetHandler([this] { GuardQtEntry([&] { Refresh(); }); });
  }
  if (!refreshTimer_->Active()) refreshTimer_->Start(kRefreshDelayMs);
}

bool TOptionBar::RefreshPending() const { return refreshTimer_ && refreshTimer_->Active(); }

void TOptionBar::StopRefresh() {
  if (refreshTimer_) refreshTimer_->Stop();
}

void TOptionBar::Refresh() {
  // One shot, also when the refresh fails.
  StopRefresh();
  if (object_) RefreshNow();
}

void TOptionBar::RefreshNow() {
  UpdateStatus();
  std::vector<TTitlePanel*> shown;
  const int count = object_->PropertyCount();
  for (int i = 1; i <= count; ++i) {
    TPropertyInfo info;
    object_->GetProperty(i, info);
    if (OptionControlFor(info.Kind) == TOptionControl::None) continue;
    const QString title = QString::fromStdString(GbkToUtf8(info.Caption));
    const std::size_t n = shown.size();
    // Controls still waiting for a place are those of controls_ not yet taken.
    auto waiting = std::find_if(controls_.begin(), controls_.end(),
                                [&](TTitlePanel* c) { return Matches(*c, title, info.Kind); });
    TTitlePanel* control = nullptr;
    if (waiting != controls_.end()) {
      control = *waiting;
      controls_.erase(waiting);
      UpdateControl(*control, info, i);
    } else {
      control = CreateControl(info, i);
    }
    shown.insert(shown.begin() + static_cast<std::ptrdiff_t>(n), control);
  }
  // What no property claimed any more is hidden, to be reused by a later rebuild. A value typed
  // into it is dropped: its row may already name another property.
  TSubmitEdit* edit = TSubmitEdit::Shared();
  for (TTitlePanel* left : controls_) {
    if (edit->Host() == left) edit->Detach();
    left->hide();
  }
  controls_ = std::move(shown);
  Layout();

  // The edit goes home unless someone is using it: a title edit of a box, or a value half typed
  // into the status bar.
  QWidget* host = edit->parentWidget();
  const bool lost = host == nullptr || host->isHidden();
  const bool idleInStatusBar = host != nullptr && host == statusBar_ && edit->text().isEmpty();
  if (statusBar_ && (lost || idleInStatusBar) && UIRequest(kRequestFormIdle, nullptr))
    statusBar_->ResetEdit();
}

void TOptionBar::Receive(int row, TPropertyInfo& info) {
  // Row 0 belongs to title controls outside the bar (the main window's own boxes).
  if (!object_ || row < 1 || info.Kind == TPropertyKind::None) return;
  // Each value the user enters is a batch of its own: a colour or pattern dialog may ask again.
  UINotify(kNotifyEditBatch);
  object_->SetProperty(row, info);
  if (!object_) return;
  TPropertyInfo stored;
  object_->GetProperty(row, stored);
  if (stored.Kind == TPropertyKind::Choice) {
    for (TTitlePanel* control : controls_)
      if (control->Tag() == OptionTag(row, stored.Kind)) LoadChoices(*control, row);
  }
  // The control shows what the object took; a write that changed other properties (a caption
  // that follows a method, a zoom that follows the projection) is picked up by the refresh the
  // object's change report started, so that refresh is left to run.
  info = stored;
}

}  // namespace homara

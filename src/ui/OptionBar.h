// TOptionBar: the strip under the viewport that shows and edits the properties of whatever is
// current (tool, selection, tracer, camera) as a row of title controls, and sends the values typed
// into the status bar's edit to the work manager.
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "editing/InputEvent.h"
#include "scene/EditAbleObject.h"
#include "ui/TitleReceiver.h"

namespace homara {

class ITimer;
class TCameraEditAble;
class TCameraGL;
class TContainerStatusBar;
class TDrawPanel;
class TSlidePanel;
class TTitlePanel;
struct TEditTarget;

class TOptionBar : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kRefreshDelayMs = 100;
  static constexpr int kControlTop = 2;
  static constexpr int kGap = 2;
  static constexpr int kChoiceRows = 16;

  // Installs itself as the receiver of title-control values for its lifetime.
  explicit TOptionBar(QWidget* parent = nullptr);
  ~TOptionBar() override;

  // The main window's status bar (not owned): panel 1 shows the current object's status, and
  // Enter in its value edit sends the text as a typed value.
  void SetStatusBar(TContainerStatusBar* bar);
  TContainerStatusBar* StatusBar() const { return statusBar_; }

  // Typed values leave as input events of kind 8 (GBK text) for the work manager.
  using TTypedValueHandler = std::function<void(const TInputEvent& event)>;
  void SetTypedValueHandler(TTypedValueHandler handler) { typedValue_ = std::move(handler); }

  // Makes the object current and builds its controls (null: none). The object must stay alive
  // while current; tell the bar nothing before freeing it.
  void SetObject(TEditAbleObject* object);
  TEditAbleObject* Object() const { return object_; }
  // The work manager's target (its OnModeChange): an object, or the camera through the bar's
  // own adapter.
  void SetTarget(const TEditTarget& target);
  // The object reported a change: the controls follow 100 ms later, bursts coalesced.
  void RequestRefresh(const TEditAbleObject* object);
  // The camera changed (UINotify 67): refreshes when the camera is shown.
  void CameraChanged(const TCameraGL& camera);
  bool RefreshPending() const;
  // Runs a pending refresh now (and is what the timer runs).
  void Refresh();

  // The current command's image and caption at the left of the row.
  void ShowCommand(const QPixmap& image, const QString& caption);
  TDrawPanel& CommandPanel() const { return *commandPanel_; }
  // Sizes the command panel to what was drawn into it and moves the controls after it.
  void ShowCommand();

  // The property controls in display order (owned by the slide panel).
  const std::vector<TTitlePanel*>& Controls() const { return controls_; }
  TSlidePanel& Slide() const { return *slide_; }
  QString StatusText() const { return status_; }

  QSize sizeHint() const override;

 private:
  void Rebuild();
  void RefreshNow();
  void UpdateStatus();
  TTitlePanel* CreateControl(const TPropertyInfo& info, int index);
  void UpdateControl(TTitlePanel& control, const TPropertyInfo& info, int index);
  void LoadChoices(TTitlePanel& control, int index);
  void Layout();
  void Receive(int row, TPropertyInfo& info);
  void ValueEntered();
  void StopRefresh();

  TSlidePanel* slide_ = nullptr;
  TDrawPanel* commandPanel_ = nullptr;
  QPointer<TContainerStatusBar> statusBar_;
  TEditAbleObject* object_ = nullptr;
  std::unique_ptr<TCameraEditAble> cameraObject_;
  std::vector<TTitlePanel*> controls_;
  std::unique_ptr<ITimer> refreshTimer_;
  QString status_;
  TTypedValueHandler typedValue_;
  TTitleReceiverScope receiver_;
};

}  // namespace homara

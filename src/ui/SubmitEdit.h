// The one shared single-line edit through which every title control and the status bar take
// typed values. Enter and Space commit, Escape is swallowed; the edit moves into whichever
// control is being edited.
#pragma once

#include <QLineEdit>
#include <QPointer>
#include <functional>

namespace homara {

class TSubmitEdit : public QLineEdit {
  Q_OBJECT
 public:
  using TEnterHandler = std::function<void()>;

  // The shared edit (`SubmitEdit`), created hidden on first use.
  static TSubmitEdit* Shared();
  // True while an Enter or Space commit runs its handler.
  static bool Submitting();

  // Moves the edit into `host` at `geometry` with the new Enter handler. When a title control
  // still holds it (`commitWhenLeaving`), that control's handler runs first, so its typed text is
  // not lost; typed commands in the status bar are not sent without Enter.
  void Attach(QWidget* host, const QRect& geometry, TEnterHandler handler, bool commitWhenLeaving);
  // Runs the current holder's handler outside a submit (text committed only if changed).
  void CommitHolder();
  // Leaves the host (hidden, parentless); the handler is dropped without running.
  void Detach();
  QWidget* Host() const { return host_; }
  void SetEnterHandler(TEnterHandler handler) { handler_ = std::move(handler); }

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  explicit TSubmitEdit(QWidget* parent = nullptr);
  void Submit();

  QPointer<QWidget> host_;
  TEnterHandler handler_;
  bool commitWhenLeaving_ = false;
};

}  // namespace homara

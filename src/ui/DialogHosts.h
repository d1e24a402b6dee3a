// The two hosts of every secondary window: the modal TModalForm (OK and Cancel on a bottom strip)
// and the non-modal, stay-on-top TUnModalForm (also the start-up splash). Each shows one box at a
// time, chosen by a mode number; the boxes themselves are widgets handed in by their owners.
#pragma once

#include <QDialog>
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <optional>

class QPushButton;

namespace homara {

class TModalForm : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kStripHeight = 26;

  explicit TModalForm(QWidget* parent = nullptr);
  ~TModalForm() override;
  // The host the program entry created, if any.
  static TModalForm* Instance();

  // Caption, client size (the button strip included), buttons and border of a mode (1-10);
  // unknown modes keep a plain box.
  void SetMode(int mode);
  int Mode() const { return mode_; }
  // The box shown above the strip (owned from now on); null removes it.
  void SetBox(QWidget* box);
  QWidget* Box() const { return box_; }
  // Runs modally; true when the first button confirmed it. Tool-window modes open where
  // UIRequest 54 says.
  bool Run();
  bool Confirmed() const { return confirmed_; }
  QPushButton* FirstButton() const { return first_; }
  QPushButton* SecondButton() const { return second_; }
  void SetFirstButtonVisible(bool visible);

 private:
  void Layout();
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

  int mode_ = 0;
  bool confirmed_ = false;
  QPointer<QWidget> box_;
  QPushButton* first_;
  QPushButton* second_;
};

// What the colour and line-pattern dialogs answered in the current editing batch (requests 8, 9
// and 15): each shows once per batch, and later requests of the batch get its first answer.
struct TBatchDialogs {
  std::optional<bool> colour;  // the picker's answer, once it has shown
  std::uint32_t rgba = 0;      // and the colour it gave
  std::optional<bool> pattern;
  std::uint16_t lines = 0;
};

class TUnModalForm : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kSplashMode = 5;
  static constexpr int kSplashWidth = 420;
  static constexpr int kSplashHeight = 80;

  explicit TUnModalForm(QWidget* parent = nullptr);
  ~TUnModalForm() override;
  static TUnModalForm* Instance();

  // Modes 0-4 are tool windows; 5 is the borderless splash filled by the start-up picture.
  void SetMode(int mode);
  int Mode() const { return mode_; }
  void SetBox(QWidget* box);
  QWidget* Box() const { return box_; }
  // Shows the splash centred on the desktop and paints it at once.
  void ShowSplash();

 signals:
  void Closed(int mode);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  int mode_ = -1;
  QPointer<QWidget> box_;
};

}  // namespace homara

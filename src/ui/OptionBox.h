// TOptionBox, the option box (选项): edits a copy of the display settings (switches, colours, quick
// commands, storey height, texture style) with title controls and hands it to the main window
// with 应用并关闭. While it exists it is the receiver of title-control notifications.
#pragma once

#include <QStringList>
#include <QWidget>
#include <memory>

#include "ui/OptionSettings.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace homara {

class TTitleComboBox;
class TTitleEdit;
class TTitleReceiverScope;
struct TPropertyInfo;

class TOptionBox : public QWidget {
  Q_OBJECT
 public:
  // The notification number of each title control (the high 16 bits of its tag).
  enum TRow : int {
    kRowColour = 0,
    kRowCategory = 1,
    kRowCommand = 2,
    kRowStyle = 3,
    kRowNewKey = 4,
    kRowHeight = 5
  };

  // Takes its copy of the process-wide settings; the commands come through UIRequest 0.
  explicit TOptionBox(QWidget* parent = nullptr);
  ~TOptionBox() override;

  const TOptionSettings& Settings() const { return settings_; }

  // 默认值, 取消 and 应用并关闭.
  void Defaults();
  void Cancel();
  void ApplyAndClose();

  // The title-control notifications of the rows above.
  void Notify(int row, TPropertyInfo& info);

  TTitleComboBox& Category() const { return *category_; }
  TTitleComboBox& Colour() const { return *colour_; }
  TTitleComboBox& Command() const { return *command_; }
  TTitleEdit& NewKey() const { return *newKey_; }
  TTitleEdit& Height() const { return *height_; }
  TTitleComboBox& Styles() const { return *styles_; }
  QCheckBox& Hardware() const { return *hardware_; }
  QCheckBox& SmartHouse() const { return *smartHouse_; }
  QLabel& CurrentKey() const { return *currentKey_; }
  QLabel& AssignedTo() const { return *assignedTo_; }
  QPushButton& ApplyButton() const { return *apply_; }
  QPushButton& CancelButton() const { return *cancel_; }
  QPushButton& DefaultsButton() const { return *defaults_; }

 private:
  void BuildControls();
  void RefreshAll();
  void RefreshColour();
  void RefreshCommand();
  void RefreshStyles();
  void ShowHolder(const std::string& gbkText);
  int Slot() const;
  int CurrentCommand() const;

  TOptionSettings settings_;
  std::unique_ptr<TTitleReceiverScope> receiver_;
  TTitleComboBox* category_ = nullptr;
  TTitleComboBox* colour_ = nullptr;
  TTitleComboBox* command_ = nullptr;
  TTitleEdit* newKey_ = nullptr;
  TTitleEdit* height_ = nullptr;
  TTitleComboBox* styles_ = nullptr;
  QCheckBox* hardware_ = nullptr;
  QCheckBox* smartHouse_ = nullptr;
  QLabel* currentKey_ = nullptr;
  QLabel* assignedTo_ = nullptr;
  QPushButton* apply_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QPushButton* defaults_ = nullptr;
};

// The sub-folders of the texture library folder, sorted by name (UTF-8); at most a few hundred.
QStringList TextureStyleFolders();

}  // namespace homara

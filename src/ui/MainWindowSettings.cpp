// TForm1's settings: run.ini read at creation and written at close when a setting changed, and
// the option box shown modally in the non-modal host, whose copy the window takes over.
#include <QEventLoop>
#include <QPointer>

#include "foundation/AppState.h"
#include "foundation/IniFile.h"
#include "foundation/IniRecord.h"
#include "foundation/ProgramFolder.h"
#include "render/ViewerGL.h"
#include "ui/ContainerStatusBar.h"
#include "ui/DialogHosts.h"
#include "ui/MainWindow.h"
#include "ui/OptionBox.h"
#include "ui/PopListBox.h"
#include "ui/SettingsFile.h"
#include "ui/TitleComboBox.h"
#include "ui/UserPrompts.h"

namespace homara {
namespace {
constexpr int kOptionBoxMode = 4;
}

void TForm1::ReadSettings() {
  // One guard for all steps: whatever fails skips the rest, and the defaults stand.
  try {
    const std::string path = SettingsFilePath();
    TIniFile ini;
    ini.Load(path);
    StartRunCount(ini, [this] {
      AskBox(TBoxIcon::Information,
             QString::fromUtf8("Homara首次启动,需要运行HM_Update.exe执行初始化,可能会修改注册表!"), kBoxOk);
      FirstRunSetup();
    });
    EnsureFolder(ProgramFolder());
    ini.Save(path);
    commands_->ApplyPlacements(ReadToolBarPlacements(ini));
    TIniRecord& record = IniRecord();
    ReadScalarSettings(ini, record);
    record.RecoveryMinutes = ReadRecoveryMinutes(ini);
    ReadDisplayColours(ini, record);
    commands_->SetQuickCommands(ReadQuickCommands(ini));
  } catch (...) {
  }
}

void TForm1::WriteSettingsFile() {
  if (!settingsDirty_) return;
  // A failed write loses the changes silently, as the program always did.
  try {
    const std::string path = SettingsFilePath();
    TIniFile ini;
    ini.Load(path);
    std::array<TBandPlacement, kToolBarCount> bars;
    for (int b = 0; b < kToolBarCount; ++b) bars[b] = commands_->Placement(b);
    // The wizard rearranges the bars for itself; that layout is not the user's.
    WriteSettings(ini, IniRecord(), WizardRunning() ? nullptr : &bars);
    EnsureFolder(ProgramFolder());
    ini.Save(path);
  } catch (...) {
  }
  settingsDirty_ = false;
}

void TForm1::ShowOptionBox() {
  // The program entry makes the host; a window without one (tests, tools) makes its own, kept
  // with the window.
  QPointer<TUnModalForm> host = TUnModalForm::Instance();
  if (host == nullptr) host = new TUnModalForm(this);
  // The host shows one box at a time: a picker or an explorer it shows now is closed first.
  if (host->isVisible()) host->close();
  host->SetMode(kOptionBoxMode);
  host->setWindowModality(Qt::ApplicationModal);
  host->SetBox(new TOptionBox);
  host->move(frameGeometry().center() - host->rect().center());
  QEventLoop loop;
  connect(host, &TUnModalForm::Closed, &loop, &QEventLoop::quit);
  connect(host, &QObject::destroyed, &loop, &QEventLoop::quit);
  host->show();
  host->raise();
  host->activateWindow();
  loop.exec();
  // The shared pop-up list went into the box's window while a combo there used it; it comes back.
  if (TPopListBox* list = TPopListBox::Existing(); list != nullptr && list->window() != this) {
    list->CloseList(false);
    list->setParent(this);
    list->hide();
  }
  if (host) {
    host->hide();
    host->SetBox(nullptr);
    host->setWindowModality(Qt::NonModal);
  }
  // The shared value edit goes back to the status bar.
  statusBar_->ResetEdit();
}

bool TForm1::AcceptTotalHeight(std::uint16_t) {
  // Components taller than the storey are checked by the document once it keeps components;
  // until then every height is accepted.
  return true;
}

bool TForm1::ApplyOptions(const TOptionSettings& settings) {
  AppState().QuickRepaint = false;
  const bool changed = ApplyOptionSettings(
      settings, IniRecord(), [this](std::uint16_t height) { return AcceptTotalHeight(height); });
  if (changed) settingsDirty_ = true;
  // The display colours are read by the next full paint.
  if (viewer_ != nullptr) viewer_->update();
  return changed;
}

}  // namespace homara

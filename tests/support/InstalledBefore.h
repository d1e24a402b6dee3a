// Main-window tests start as an installation that has run before and does not ask for smart
// house building: flags and settings from their defaults, no first-run message, no wizard prompt.
#pragma once

#include "foundation/AppState.h"
#include "foundation/Gbk.h"
#include "foundation/IniFile.h"
#include "foundation/IniRecord.h"
#include "tools/ToolRegistry.h"
#include "ui/SettingsFile.h"
#include "ui/UserPrompts.h"

namespace homara {

inline void StartAsInstalledBefore() {
  AppState() = {};
  IniRecord() = TIniRecord();
  IniRecord().SmartHousePrompt = false;
  TIniFile settings;
  settings.WriteInteger(Gbk("通用"), Gbk("运行记录"), 1);
  settings.WriteBool(Gbk("室内工程"), Gbk("智能建房"), false);
  settings.Save(SettingsFilePath());
}

// The set-up of a test that makes a main window: the installation above, the tools registered,
// and every message box answered at once with `answer`; the prompts are restored at the end.
struct TMainWindowSetup {
  explicit TMainWindowSetup(int answer) {
    StartAsInstalledBefore();
    RegisterTools();
    PromptHooks().MessageBox = [answer](TBoxIcon, const QString&, int) { return answer; };
  }
  ~TMainWindowSetup() { PromptHooks() = {}; }
  TMainWindowSetup(const TMainWindowSetup&) = delete;
  TMainWindowSetup& operator=(const TMainWindowSetup&) = delete;
};

}  // namespace homara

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

// A main window's test starts so, with the tools registered and every message box answered with
// Cancel.
struct TInstalledBeforeSetup {
  TInstalledBeforeSetup() {
    StartAsInstalledBefore();
    RegisterTools();
    PromptHooks().MessageBox = [](TBoxIcon, const QString&, int) { return kBoxCancel; };
  }
  ~TInstalledBeforeSetup() { PromptHooks() = {}; }
};

}  // namespace homara

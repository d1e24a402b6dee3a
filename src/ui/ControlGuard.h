// Qt does not carry exceptions through its event loop: the controls' event handlers run their
// work through this guard, which routes a failure to the program's fatal-error path.
#pragma once

#include <exception>

#include "foundation/AppState.h"
#include "foundation/UIBridge.h"
#include "foundation/UICodes.h"

namespace homara {

template <class F>
void GuardQtEntry(F&& work) {
  try {
    work();
  } catch (const std::exception&) {
    if (!AppState().FatalError) {
      AppState().FatalError = true;
      UINotify(kNotifyFatal);
    }
  }
}

}  // namespace homara

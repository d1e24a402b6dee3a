// What a title control's committed text means for each value kind, and how a descriptor's value
// is shown as text. Kept free of widgets so that the option bar and the boxes format alike.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "foundation/NumberUtils.h"
#include "scene/PropertyInfo.h"

namespace homara {

// Builds the descriptor a title control of `kind` sends for `text` (UTF-8). `current` is the value
// the control shows now: kinds 9 and 11 to 15 start from it. `switchOn`, when given, is the new
// state of the lock switch (a click on it); otherwise kinds 11 to 15 lock when the text is not
// empty and unlock when it is. A text that does not fit the kind gives Kind None.
TPropertyInfo ParseTitleCommit(int kind, std::string_view text, const TPropertyInfo& current,
                               std::optional<bool> switchOn = std::nullopt);

// The value text of a descriptor (UTF-8): lengths in millimetres, reals with two decimals.
std::string TitleValueText(const TPropertyInfo& info);

// Reals as shown: two decimals, independent of the desktop's locale.
std::string FormatReal(double value);

inline bool KindHasSwitch(int kind) { return kind >= 11 && kind <= 15; }

}  // namespace homara

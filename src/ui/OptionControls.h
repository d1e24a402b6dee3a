// Which title control shows a property of each kind in the option bar, and how that control is
// dressed (buttons, switch, list style, widths) for the property it shows.
#pragma once

#include <string_view>

#include "scene/PropertyInfo.h"

namespace homara {

class TTitlePanel;

enum class TOptionControl {
  None,    // not shown: kinds 0, 10 and the display items 16 and above
  Edit,    // TTitleEdit, with spin buttons and/or a switch by kind
  Combo,   // TTitleComboBox on the shared pop-up list
  Toggle,  // the plain title panel as a yes/no toggle
};

TOptionControl OptionControlFor(TPropertyKind kind);

// The tag of a property control: the property's index in the high 16 bits, its kind in the low.
inline int OptionTag(int index, TPropertyKind kind) { return (index << 16) | static_cast<int>(kind); }

// Title, tag, buttons, switch and list style for the property (choices not yet loaded).
void DressOptionControl(TTitlePanel& control, const TPropertyInfo& info, int index);
// Width for the title, the value kind and (combos) the loaded entries; the height is the row's.
void SizeOptionControl(TTitlePanel& control);

}  // namespace homara

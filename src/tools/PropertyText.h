// How property values read as text (option-bar values and the display items of status prompts),
// and the pieces status prompts are made of. All text is GBK.
#pragma once

#include <string>
#include <string_view>

#include "scene/PropertyInfo.h"

namespace homara {

// The value text of an item by its kind: lengths and points in millimetres, rounded; reals with
// two decimals; display items (16 to 21) with their caption in angle brackets. Empty for kinds
// that show nothing.
std::string PropertyValueText(const TPropertyInfo& info);

// "<[Esc]退出>" style hint: a key text and an action text in angle brackets.
std::string StatusHint(std::string_view keyGbk, std::string_view actionGbk);

// Resource texts of status prompts, GBK.
namespace statustext {
std::string_view Yes();            // "是"
std::string_view No();             // "否"
std::string_view FirstPoint();     // "第一点"
std::string_view NextPoint();      // "下一点"
std::string_view PreviousPoint();  // "上一点"
std::string_view Coordinate();     // "坐标"
std::string_view EnterKey();       // "[Enter]"
std::string_view EscKey();         // "[Esc]"
std::string_view CtrlClick();      // "[Ctrl+单击]"
std::string_view Click();          // "单击"
std::string_view CloseLine();      // "闭合线"
std::string_view Quit();           // "退出"
}  // namespace statustext

}  // namespace homara

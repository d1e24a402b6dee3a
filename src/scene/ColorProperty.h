// The colour property shared by every class with a colour: the eight standard colours, the
// user's custom colours kept in the options record, and the choice list the option bar shows.
// Scene classes pass the process-wide OptionsRecord(); tests pass their own.
#pragma once

#include <string>

#include "foundation/NumberUtils.h"
#include "foundation/OptionsRecord.h"
#include "scene/PropertyInfo.h"

namespace homara {

inline constexpr int kStandardColorCount = 8;

// The standard colour of choice 1..8.
TRgb StandardColor(int choice);

// Appends a custom colour and returns its index; with eight held, the oldest is dropped, the
// others move down one place and the new one takes index 7.
int AppendCustomColor(TOptionsRecord& options, TRgb color);

// The 1-based choice of a colour: 1..8 standard, 9 + i the i-th custom colour. A colour that is
// neither becomes a custom colour first.
int ColorChoice(TRgb color, TOptionsRecord& options);
// Kind Choice, caption "颜色", value ColorChoice.
TPropertyInfo ColorProperty(TRgb color, TOptionsRecord& options);
// The choice list: each colour as caption, NUL, R, G, B, 0x02; then "自定义..." alone.
std::string ColorChoices(const TOptionsRecord& options);
// Maps a choice back to a colour. The last choice ("自定义...") opens the colour picker, preset
// to current, and counts only when the picker is confirmed. False: leave the colour as it is.
bool ColorFromChoice(int choice, TRgb current, const TOptionsRecord& options, TRgb& color);

}  // namespace homara

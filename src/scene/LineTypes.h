// Line types: the six standard stipple patterns and the user's own patterns kept in the options
// record, as the choice list of a line's "线型" property.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/OptionsRecord.h"

namespace homara {

inline constexpr int kStandardLineTypeCount = 6;

// The pattern of standard choice 1..6 (1 solid).
std::uint16_t StandardLinePattern(int choice);

// The 1-based choice of a pattern: 1..6 standard, 7 + i the i-th user pattern. A pattern in
// neither list joins the user patterns first (when four are held the oldest is dropped).
int LineTypeChoice(std::uint16_t pattern, TOptionsRecord& options);
// Appends a user pattern and returns its index, dropping the oldest when the list is full.
int AppendUserLinePattern(TOptionsRecord& options, std::uint16_t pattern);

// The choice list: the six standard captions, "线型1".. for the user patterns, each followed by
// NUL and 4 value bytes (the pattern in the low 16 bits, little-endian); then "自定义..." alone.
std::string LineTypeChoices(const TOptionsRecord& options);

// Maps a choice back to a pattern. The last choice ("自定义...") opens the line-pattern editor
// preset to current and counts only when the editor is confirmed. False: keep the pattern.
bool LinePatternFromChoice(int choice, std::uint16_t current, const TOptionsRecord& options,
                           std::uint16_t& pattern);

}  // namespace homara

// Small text helpers: names for exported files, language variants of block-model names, integer
// entry checks and the scrambling of unused bytes in project files.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace homara {

// Every space becomes "_".
std::string SpacesToUnderscores(std::string_view text);

// Field n (from 0) of the UTF-16 text split at separator, as GBK bytes; empty when the text has
// fewer fields.
std::string NthField(std::u16string_view text, char16_t separator, int n);

// 1 to 9 characters, the first a digit or "-", the rest digits, and not "-" alone.
bool IsIntegerText(std::string_view text);

// Overwrites every byte with a value 0-254 from a generator seeded from the current time.
void RandomBytes(std::span<std::uint8_t> bytes);
void RandomBytes(std::string& bytes);

}  // namespace homara

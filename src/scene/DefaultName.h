// Default names of new scene objects: a caption followed by a random number.
#pragma once

#include <string>
#include <string_view>

namespace homara {

// GBK of prefixUtf8 followed by a random decimal number in [0, range), cut to the 7-byte name.
std::string RandomName(std::string_view prefixUtf8, int range);

}  // namespace homara

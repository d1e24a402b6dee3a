// Default names of new scene objects.
#include "scene/DefaultName.h"

#include <random>

#include "foundation/Gbk.h"
#include "scene/SceneConstants.h"

namespace homara {

// Draws the number from one generator shared by all calls and seeded on first use; a range below 2
// gives 0, and names can repeat.
std::string RandomName(std::string_view prefixUtf8, int range) {
  static std::minstd_rand generator{std::random_device{}()};
  std::uniform_int_distribution<int> number(0, range > 1 ? range - 1 : 0);
  return CutGbk(Gbk(prefixUtf8) + std::to_string(number(generator)), kNameBytes);
}

}  // namespace homara

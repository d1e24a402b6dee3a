// The registry of tools by mode number.
#include "editing/DocumentTool.h"

#include <array>

namespace homara {
namespace {

// The array is built on the first call, so registering works from static initialisers in other
// source files, whatever order they run in.
std::array<TToolFactory, 256>& Factories() {
  static std::array<TToolFactory, 256> factories;
  return factories;
}

}  // namespace

void RegisterTool(int mode, TToolFactory factory) {
  if (mode <= 0 || mode > 255) return;
  Factories()[static_cast<std::size_t>(mode)] = std::move(factory);
}

const TToolFactory& ToolFactory(int mode) {
  static const TToolFactory none;
  // Callers get a reference, so an out-of-range mode needs a lasting empty factory.
  if (mode <= 0 || mode > 255) return none;
  return Factories()[static_cast<std::size_t>(mode)];
}

}  // namespace homara

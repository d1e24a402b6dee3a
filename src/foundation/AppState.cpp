// See AppState.h.
#include "foundation/AppState.h"

namespace homara {

TAppState& AppState() {
  static TAppState state;
  return state;
}

}  // namespace homara

// The one process-wide receiver of values committed in title controls. The option bar holds it
// while it exists; a box takes it over for its lifetime and hands it back (a stack of one level
// per box).
#pragma once

#include <functional>

#include "scene/PropertyInfo.h"

namespace homara {

// Gets the row (the control tag's high 16 bits) and the descriptor; it may rewrite the descriptor
// to report what was actually stored, or set Kind None to make the control clear itself.
using TTitleReceiver = std::function<void(int row, TPropertyInfo& info)>;

// Installs a receiver and returns the previous one.
TTitleReceiver SetTitleReceiver(TTitleReceiver receiver);
// Hands the descriptor to the installed receiver; nothing when none is installed.
void NotifyTitleReceiver(int row, TPropertyInfo& info);

// Installs a receiver for its lifetime and puts the previous one back afterwards.
class TTitleReceiverScope {
 public:
  explicit TTitleReceiverScope(TTitleReceiver receiver) : previous_(SetTitleReceiver(std::move(receiver))) {}
  ~TTitleReceiverScope() { SetTitleReceiver(std::move(previous_)); }
  TTitleReceiverScope(const TTitleReceiverScope&) = delete;
  TTitleReceiverScope& operator=(const TTitleReceiverScope&) = delete;

 private:
  TTitleReceiver previous_;
};

}  // namespace homara

// See TitleReceiver.h.
#include "ui/TitleReceiver.h"

namespace homara {
namespace {
TTitleReceiver g_receiver;
}

TTitleReceiver SetTitleReceiver(TTitleReceiver receiver) {
  TTitleReceiver previous = std::move(g_receiver);
  g_receiver = std::move(receiver);
  return previous;
}

void NotifyTitleReceiver(int row, TPropertyInfo& info) {
  // A copy: the receiver may install another receiver while it runs (a box opening).
  if (TTitleReceiver receiver = g_receiver) receiver(row, info);
}

}  // namespace homara

// See DocumentBridge.h.
#include "editing/DocumentBridge.h"

#include "editing/EditingConstants.h"
#include "editing/RootGL.h"
#include "foundation/AppState.h"
#include "foundation/RunLog.h"
#include "foundation/UICodes.h"

namespace homara {

TDocumentBridge::TDocumentBridge(TRootGL& root, TViewportLink* viewer, std::ostream* log)
    : root_(root), viewer_(viewer), log_(log) {
  // The hooks capture this bridge, so the destructor must take them out again before it is gone.
  if (viewer_ != nullptr)
    viewer_->SetPaintHooks([this] { root_.CommitChanges(); }, [this] { root_.AfterEvent(); });
  InstallUIBridge(this);
}

TDocumentBridge::~TDocumentBridge() {
  // Another bridge may have been installed since, and that one must stay in place.
  if (InstalledUIBridge() == this) InstallUIBridge(nullptr);
  if (viewer_ != nullptr) viewer_->SetPaintHooks(nullptr, nullptr);
}

void TDocumentBridge::Notify(int code) {
  switch (code) {
    case kNotifyQuickPaint:
      root_.QuickPaint();
      return;
    case kNotifyFullPaint:
      root_.Paint();
      return;
    // Camera and face notices only mark the document as out of date; nothing is painted in this
    // call, unlike in the two cases above.
    case kNotifyCameraChanged:
      root_.Invalidate(dirty::Projection);
      return;
    case kNotifyRebuildFaces:
      root_.Invalidate(dirty::Rebuild);
      return;
    case kNotifyFatal:
      WriteRunLog(0);
      if (OnFatal) OnFatal();
      return;
    default:
      if (log_ != nullptr) *log_ << "UINotify " << code << '\n';
  }
}

bool TDocumentBridge::Request(int code, void* data) {
  // The code alone tells what data points to, so the caller must pass a TRunLogStamp here and a
  // TCameraGL pointer's address below. With null data, either request is logged and refused like
  // an unknown code.
  if (code == kRequestDiagnosticStamp && data != nullptr) {
    auto* stamp = static_cast<TRunLogStamp*>(data);
    stamp->mode = static_cast<std::uint8_t>(root_.Work().Mode());
    stamp->lastCommand = AppState().LastCommand;
    stamp->fatalCode = AppState().FatalCode;
    return true;
  }
  if (code == kRequestCamera && data != nullptr) {
    *static_cast<TCameraGL**>(data) = &root_.Camera();
    return true;
  }
  if (log_ != nullptr) *log_ << "UIRequest " << code << '\n';
  return false;
}

}  // namespace homara

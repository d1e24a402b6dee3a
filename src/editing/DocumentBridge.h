// The placeholder user-interface side of the document until the main window exists: routes the
// viewport's paint notices and hooks to the document, answers the few requests the core needs,
// and logs every other code. The main window replaces it with its own TUIBridge.
#pragma once

#include <functional>
#include <ostream>

#include "foundation/UIBridge.h"

namespace homara {

class TRootGL;
class TViewportLink;

class TDocumentBridge final : public TUIBridge {
 public:
  // Installs itself and the viewer's paint hooks (CommitChanges before, AfterEvent after every
  // full repaint). Both must outlive the bridge. log may be null.
  TDocumentBridge(TRootGL& root, TViewportLink* viewer, std::ostream* log);
  ~TDocumentBridge() override;
  TDocumentBridge(const TDocumentBridge&) = delete;
  TDocumentBridge& operator=(const TDocumentBridge&) = delete;

  void Notify(int code) override;
  bool Request(int code, void* data) override;

  // The fatal shutdown after the run log was written (UINotify 59). It runs inside a paint, so it
  // should defer anything that opens windows.
  std::function<void()> OnFatal;

 private:
  TRootGL& root_;
  TViewportLink* viewer_;
  std::ostream* log_;
};

}  // namespace homara

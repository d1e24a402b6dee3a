// TRecoveryKeeper: keeps a recovery copy of the main window's unsaved work in the program folder,
// written in the pauses of the user's work, and at start offers the copies that programs which did
// not close cleanly left behind.
#pragma once

#include <QObject>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/BackgroundFileWriter.h"
#include "foundation/RecoveryFiles.h"
#include "foundation/RecoverySchedule.h"

namespace homara {

class TForm1;
class TLeftCopy;

class TRecoveryKeeper final : public QObject {
 public:
  // Copies go to folder (the program folder's "恢复" in the program).
  TRecoveryKeeper(TForm1& form, const std::string& folder);
  // Finishes a write under way; the copy stays (only a clean close removes it).
  ~TRecoveryKeeper() override;

  // Minutes between background copies at the most; 0 writes none.
  void SetIntervalMinutes(int minutes);
  // Offers the copies left behind once the event loop runs (the window is then on screen).
  void OfferLeftCopiesSoon();
  // Offers each copy left behind, newest first: open it, discard it or keep it for later. A copy
  // that does not read back whole is reported and left where it is.
  void OfferLeftCopies();
  // The window changed the document outside the scene (saved views, hidden list, note).
  void Changed();
  // The document was saved, emptied or replaced: its copy is no longer wanted.
  void DocumentSettled();
  // The fatal path: the copy is written now, on this thread, before anything else can fail.
  void WriteBeforeShutdown();
  // A clean close: the copy goes and the close is recorded.
  void CloseCleanly();

  // This program's copy (empty until it needs one) and a wait for the writes under way.
  const std::string& CopyPath() const { return session_.CopyPath(); }
  void WaitForWrites() { writer_.Flush(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::uint64_t Generation() const;
  bool HasWork() const;
  bool WriteInBackground();
  // The copy's bytes; throws when the document cannot be written.
  std::vector<std::uint8_t> Encode() const;
  void OpenLeftCopy(TLeftCopy& copy);

  TForm1& form_;
  TRecoverySession session_;
  TBackgroundFileWriter writer_;
  TRecoverySchedule schedule_;
  std::uint64_t windowChanges_ = 0;
  // The generation the copy on disk (or on its way there) shows; none when there is no copy.
  std::optional<std::uint64_t> written_;
  bool closed_ = false;
};

}  // namespace homara

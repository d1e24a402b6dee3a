// See RecoveryKeeper.h.
#include "ui/RecoveryKeeper.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QTimer>
#include <algorithm>

#include "editing/RootGL.h"
#include "files/ProjectFile.h"
#include "foundation/AppState.h"
#include "foundation/AtomicFile.h"
#include "foundation/IniRecord.h"
#include "foundation/UICodes.h"
#include "ui/MainWindow.h"
#include "ui/UserPrompts.h"

namespace homara {
namespace {

constexpr int kMsPerMinute = 60 * 1000;

QString Native(const std::string& path) { return QDir::toNativeSeparators(QString::fromStdString(path)); }

QString OfferText(const TLeftCopy& copy, const std::string& origin, const std::string& folder) {
  const QString written =
      QDateTime::fromMSecsSinceEpoch(copy.WrittenMs()).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
  const QString what =
      origin.empty() ? QString::fromUtf8("未命名的图形") : QString::fromUtf8("图形 ") + Native(origin);
  return QString::fromUtf8("上次运行没有正常关闭,找到了未保存工作的恢复文件:\n\n") + what +
         QString::fromUtf8("\n保存于 ") + written +
         QString::fromUtf8("\n\n打开: 打开恢复的图形,请检查后保存\n删除: 删除恢复文件\n保留: 文件留在 ") +
         Native(folder) + QString::fromUtf8(" 以后处理");
}

bool IsInput(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
      return true;
    default:
      return false;
  }
}

}  // namespace

TRecoveryKeeper::TRecoveryKeeper(TForm1& form, const std::string& folder)
    : form_(form),
      session_(folder),
      schedule_({[this] { return HasWork(); }, [this] { return WriteInBackground(); }}) {
  SetIntervalMinutes(IniRecord().RecoveryMinutes);
  qApp->installEventFilter(this);
}

TRecoveryKeeper::~TRecoveryKeeper() {
  qApp->removeEventFilter(this);
  writer_.Flush();
}

void TRecoveryKeeper::SetIntervalMinutes(int minutes) {
  schedule_.SetInterval(std::clamp(minutes, 0, kMaxRecoveryMinutes) * kMsPerMinute);
}

bool TRecoveryKeeper::eventFilter(QObject*, QEvent* event) {
  if (IsInput(event->type())) schedule_.Activity();
  return false;
}

std::uint64_t TRecoveryKeeper::Generation() const {
  const TRootGL* root = form_.Root();
  return (root != nullptr ? root->EditCount() : 0) + windowChanges_;
}

bool TRecoveryKeeper::HasWork() const {
  return !closed_ && form_.Root() != nullptr && AppState().Modified && written_ != Generation();
}

void TRecoveryKeeper::Changed() {
  ++windowChanges_;
  schedule_.Activity();
}

std::vector<std::uint8_t> TRecoveryKeeper::Encode() const {
  const QString path = form_.ProjectPath();
  // The start-up path is the project folder: an untitled drawing names no project.
  const bool titled = !path.isEmpty() && !path.endsWith(QLatin1Char('/')) && !QFileInfo(path).isDir();
  // The note as the window has it, loaded from the project first if need be: a copy taken before
  // the note was ever read must not stand for an empty one.
  std::string note;
  form_.Request(kRequestNoteText, &note);
  return EncodeRecoveryCopy(*form_.Root(), note, titled ? path.toStdString() : std::string());
}

bool TRecoveryKeeper::WriteInBackground() {
  if (!form_.QuietForRecovery()) return false;
  const std::uint64_t generation = Generation();
  // Whatever fails here waits for the next change: retrying the same state at every pause would
  // only fail again.
  written_ = generation;
  if (!session_.Claim()) return true;
  std::vector<std::uint8_t> bytes;
  try {
    bytes = Encode();
  } catch (...) {
    // The copy is a service in the background: a document that cannot be written now is the
    // user's save's business, which reports it.
    return true;
  }
  writer_.Write(session_.CopyPath(), std::move(bytes));
  return true;
}

void TRecoveryKeeper::DocumentSettled() {
  written_.reset();
  schedule_.Cleared();
  if (session_.Claimed()) writer_.Remove(session_.CopyPath());
}

void TRecoveryKeeper::WriteBeforeShutdown() {
  if (closed_ || form_.Root() == nullptr || !AppState().Modified) return;
  try {
    writer_.Flush();
    const std::string& path = session_.CopyPath();
    const bool current = written_ == Generation() && !writer_.LastFailed() && FileWrittenMs(path).has_value();
    if (current || !session_.Claim()) return;
    const std::uint64_t generation = Generation();
    const std::vector<std::uint8_t> bytes = Encode();
    if (WriteFileReplacing(session_.CopyPath(),
                           {reinterpret_cast<const char*>(bytes.data()), bytes.size()})) {
      written_ = generation;
      schedule_.Wrote();
    }
  } catch (...) {
    // The shutdown goes on: its backup offer is the user's second chance.
  }
}

void TRecoveryKeeper::CloseCleanly() {
  closed_ = true;
  schedule_.SetInterval(0);
  writer_.Flush();
  session_.CloseCleanly();
  written_.reset();
}

void TRecoveryKeeper::OfferLeftCopiesSoon() {
  QTimer::singleShot(0, this, [this] { OfferLeftCopies(); });
}

void TRecoveryKeeper::OfferLeftCopies() {
  if (closed_) return;
  std::vector<TLeftCopy> copies = TakeLeftCopies(session_.Folder());
  for (TLeftCopy& copy : copies) {
    if (form_.Root() == nullptr) return;
    if (!ProjectFileReadable(copy.Path())) {
      // Never opened as half a drawing, never removed behind the user's back.
      ShowError(QString::fromUtf8("恢复文件不完整或已损坏,无法打开:\n") + Native(copy.Path()) +
                QString::fromUtf8("\n文件保留在原处。"));
      continue;
    }
    const std::string origin = ReadRecoveryOrigin(copy.Path());
    const int answer =
        AskBox(TBoxIcon::Warning, OfferText(copy, origin, session_.Folder()), kBoxYes | kBoxNo | kBoxCancel,
               {QString::fromUtf8("打开"), QString::fromUtf8("删除"), QString::fromUtf8("保留")});
    if (answer == kBoxYes) {
      OpenLeftCopy(copy);
    } else if (answer == kBoxNo && !copy.Discard()) {
      ShowError(QString::fromUtf8("无法删除恢复文件:\n") + Native(copy.Path()));
    }
    // 保留, or the box closed: the copy stays and is offered again at the next start.
  }
}

void TRecoveryKeeper::OpenLeftCopy(TLeftCopy& copy) {
  std::string note;
  form_.Files().LoadNote(copy.Path(), note);
  const std::string origin = ReadRecoveryOrigin(copy.Path());
  if (!form_.OpenFile(QString::fromStdString(copy.Path()), true)) return;
  // The copy becomes this program's own, so it keeps the work safe until the next save; should
  // that fail it stays where it was and is offered again.
  writer_.Flush();
  const bool adopted = session_.Claim() && copy.MoveTo(session_.CopyPath());
  form_.TakeRecoveredDocument(QString::fromStdString(origin), note);
  if (adopted) {
    written_ = Generation();
    schedule_.Wrote();
  }
}

}  // namespace homara

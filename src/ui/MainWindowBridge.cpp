// TForm1's side of UINotify and UIRequest: what the document, the camera, the tools and the
// viewport ask of the main window. Codes whose subjects do not exist yet are logged and ignored.
#include <QApplication>
#include <QCursor>
#include <QDebug>
#include <QImage>
#include <QPoint>
#include <QProgressBar>
#include <QTimer>

#include "editing/EditingConstants.h"
#include "editing/RootGL.h"
#include "editing/SceneVertices.h"
#include "foundation/AppState.h"
#include "foundation/Gbk.h"
#include "foundation/RunLog.h"
#include "foundation/UICodes.h"
#include "foundation/VectorLists.h"
#include "render/ViewerGL.h"
#include "scene/BaseObject.h"
#include "ui/Art.h"
#include "ui/ColorPicker.h"
#include "ui/ContainerStatusBar.h"
#include "ui/DialogHosts.h"
#include "ui/MainWindow.h"
#include "ui/OptionBar.h"
#include "ui/OptionSettings.h"
#include "ui/PatternEditor.h"
#include "ui/RecoveryKeeper.h"
#include "ui/UserPrompts.h"

namespace homara {
namespace {

// The modal colour picker, once per editing batch; later requests of the batch take its answer
// and colour.
bool BatchColour(TBatchDialogs& batch, bool withAlpha, std::uint32_t& rgba) {
  // batch.colour has three states: empty means not asked yet, false cancelled, true confirmed. A
  // cancel is therefore remembered as well, and the remaining objects of the batch do not open the
  // picker again. Without a modal host nothing is recorded, so a later request may still ask.
  if (!batch.colour) {
    TModalForm* host = TModalForm::Instance();
    if (host == nullptr) return false;
    // The picker works on a copy, so the caller's colour changes only through the confirmed branch
    // below.
    std::uint32_t picked = rgba;
    batch.colour = RunColorPicker(*host, withAlpha, picked);
    batch.rgba = picked;
  }
  if (*batch.colour) {
    // A picker shown without its alpha row leaves the caller's alpha alone.
    rgba = withAlpha ? batch.rgba : ReplaceTopByte(batch.rgba, static_cast<std::uint8_t>(rgba >> 24));
  }
  return *batch.colour;
}

}  // namespace

void TForm1::Notify(int code) {
  switch (code) {
    case kNotifyUndoNone:
    case kNotifyRedoOnly:
    case kNotifyUndoOnly:
    case kNotifyUndoRedo:
    case kNotifyPerspective:
    case kNotifyParallel:
    case kNotifyNeedVertices:
    case kNotifyRestoreVertices:
    case kNotifyNeedLines:
    case kNotifyRestoreLines:
    case kNotifyNeedFaces:
    case kNotifyRestoreFaces:
      commands_->HandleNotify(code);
      return;
    case kNotifyViewTop:
    case kNotifyViewBottom:
    case kNotifyViewLeft:
    case kNotifyViewRight:
    case kNotifyViewFront:
    case kNotifyViewBack:
    case kNotifyViewFree:
      ViewClassified(code);
      return;
    case kNotifyToolDone:
      // Returns to the selection tool, or to the zoom command while the window is locked.
      StartSelection();
      return;
    case kNotifyHoverSet:
    case kNotifyHoverCleared:
    case kNotifySpinDrag:
    case kNotifyWizardStep:  // for the wizard, which runs only during smart house building
    case kNotifyWizardStepBack:
      return;
    case kNotifyRebuildFaces:
      // The bridge is installed before the document is made and stays installed while
      // ReleaseDocument destroys it, so notices can arrive with root_ null. The same holds for the
      // other root_ checks here and in Request.
      if (root_) root_->Invalidate(dirty::Rebuild);
      return;
    case kNotifyCameraChanged:
      if (root_) {
        root_->Invalidate(dirty::Projection);
        optionBar_->CameraChanged(root_->Camera());
      }
      return;
    case kNotifyPanelPress:
      work_->SetIdle(false);
      // Cleared on the press and read on the release: the release asks for another repaint only if
      // the flag was set in between.
      paintedSincePanelPress_ = false;
      return;
    case kNotifyPanelRelease:
      work_->SetIdle(true);
      if (paintedSincePanelPress_ && viewer_ != nullptr) viewer_->update();
      return;
    case kNotifyEditBatch:
      // Forgets the answers of the previous batch, colour and line pattern alike, so the next
      // request opens its dialog again.
      batchDialogs_ = {};
      return;
    case kNotifyCursorMove:
    case kNotifyCursorRotate:
    case kNotifyCursorScale:
    case kNotifyCursorDefault: {
      // Move, rotate and scale become cursors 1, 2 and 3, and the default becomes 0. This relies
      // on the three codes being consecutive and in that order.
      const int cursor = code == kNotifyCursorDefault ? 0 : code - kNotifyCursorMove + 1;
      if (viewer_ != nullptr) viewer_->setCursor(ToolCursor(cursor));
      return;
    }
    case kNotifyQuickPaint:
      if (root_) root_->QuickPaint();
      return;
    case kNotifyFullPaint:
      if (root_) root_->Paint();
      return;
    case kNotifyMouseLeave:
      mouseMoveTimer_.SetEnabled(false);
      // A wheel zoom still settling finishes now rather than never; the start-up prompt and the
      // wizard's end (tags 1 and 2) are not pointer business and keep running.
      if (settleTimer_.Running() && settleTimer_.Tag() == 0) SettleTick();
      work_->PointerLeft();
      return;
    case kNotifyWalkStart:
      SetCommandMode(lockedMode_ ? kCommandModeLockedWalk : kCommandModeWalk);
      // QCursor::setPos takes screen coordinates, so the centre of the viewport is mapped to them
      // first.
      if (viewer_ != nullptr) QCursor::setPos(viewer_->mapToGlobal(viewer_->rect().center()));
      return;
    case kNotifyWalkEnd:
      SetCommandMode(lockedMode_ ? kCommandModeLocked : kCommandModeNormal);
      return;
    case kNotifySelectionChanged:
      RefreshSelectionCommands();
      return;
    case kNotifyDocumentCleared:
      ClearHidden();
      return;
    case kNotifyModified:
      // recovery_ is created near the end of the constructor, long after the bridge, so an early
      // change notice finds it null.
      if (recovery_) recovery_->Changed();
      if (lockedMode_) {
        // Changes reported between load begin and load end do not count as the user's: the flag is
        // taken back, and closing the window will not ask to save because of them.
        AppState().Modified = false;
      } else if (!WizardRunning()) {
        commands_->SetModified(AppState().Modified);
      }
      return;
    case kNotifyFramePrepared:
      // The plan-to-3D query comes with the wall erector.
      if (!lockedMode_) commands_->SetPlanTo3DAvailable(false);
      return;
    case kNotifyFatal:
      WriteRunLog(0);
      // The notice may arrive inside a paint: the boxes of the shutdown open right after it.
      QTimer::singleShot(0, this, [this] { FatalShutdown(); });
      return;
    case kNotifyLoadBegin:
      // While this flag is set, a finished tool leads to zoom instead of selection, walking uses
      // its locked mode, and modification notices are reset. Load end must follow to lift all of
      // that.
      lockedMode_ = true;
      SetCommandMode(kCommandModeLocked);
      return;
    case kNotifyLoadEnd:
      lockedMode_ = false;
      SetCommandMode(kCommandModeNormal);
      return;
    case kNotifyToggleVertices:
    case kNotifyToggleLines:
    case kNotifyToggleFaces:
    case kNotifyToggleSolids: {
      // The kind is the distance from the first toggle code, so the four codes must stay
      // consecutive and in the order of THideKind.
      const auto kind = static_cast<THideKind>(code - kNotifyToggleVertices);
      commands_->SetContainerHidden(kind, !commands_->ContainerHidden(kind));
      return;
    }
    case kNotifyNoteChanged:
      if (recovery_) recovery_->Changed();
      if (!lockedMode_) {
        // Here the window raises the flag itself, whereas kNotifyModified expects its sender to
        // have set it and only passes it on to the commands.
        AppState().Modified = true;
        commands_->SetModified(true);
      }
      return;
    case kNotifyWizardFinished:
      // The settle timer is shared, and its tag tells SettleTick what the tick is for. It is
      // stopped while interval and tag change, so that it restarts with both new values in place.
      settleTimer_.SetEnabled(false);
      settleTimer_.SetInterval(5);
      settleTimer_.SetTag(2);
      settleTimer_.SetEnabled(true);
      return;
    case kNotifyWizardSettingsChanged:
      settingsDirty_ = true;
      return;
    default:
      qDebug() << "UINotify" << code << "ignored";
  }
}

// The code alone decides what data points to; each case casts without being able to check, so
// sender and case must agree on the exact type. False mostly means missing data, a cancelled
// dialog or no document, but for some codes, such as kRequestFormIdle and kRequestWizardRunning,
// the result is the answer itself.
bool TForm1::Request(int code, void* data) {
  switch (code) {
    case kRequestEnumCommands: {
      const auto* each = static_cast<const TCommandEnumerator*>(data);
      // Both a null pointer and an empty callable are refused before the loop calls it with each
      // index from 0 to kCommandCount - 1.
      if (each == nullptr || !*each) return false;
      for (int i = 0; i < kCommandCount; ++i) (*each)(i);
      return true;
    }
    case kRequestApplyOptions:
      if (data == nullptr) return false;
      // ApplyOptions reports whether a setting changed; that result is dropped here, so true only
      // means that the options were handed over.
      ApplyOptions(*static_cast<const TOptionSettings*>(data));
      return true;
    case kRequestHiddenList: {
      auto* out = static_cast<std::vector<TPickAbleObject*>*>(data);
      if (out == nullptr) return false;
      // Regrouping is put off until someone reads the list, and must come before the copy. The
      // caller's vector is overwritten even when the result is false, which here means an empty
      // list.
      if (hiddenNeedsRegroup_) RegroupHidden();
      *out = hidden_;
      return !out->empty();
    }
    case kRequestSavedViews:
      // The caller receives the address of the window's own list, not a copy: it shows later
      // changes and must not be used after the window is gone.
      if (data == nullptr) return false;
      *static_cast<const TSavedViews**>(data) = &savedViews_;
      return true;
    case kRequestAddSavedView: {
      // A project being opened hands over its saved views.
      const auto* view = static_cast<const TSavedView*>(data);
      if (view == nullptr) return false;
      AppendSavedView(view->name, view->state);
      return true;
    }
    case kRequestQuickCommand: {
      const auto* text = static_cast<const std::string*>(data);
      return text != nullptr && commands_->RunQuickCommand(QString::fromStdString(GbkToUtf8(*text)));
    }
    case kRequestShowObject: {
      auto* object = static_cast<TPickAbleObject*>(data);
      if (object == nullptr) return false;
      AppState().LastCommand = 29;
      object->SetVisible(true);
      return true;
    }
    case kRequestToggleHidden: {
      auto* object = static_cast<TPickAbleObject*>(data);
      if (object == nullptr) return false;
      if (std::find(hidden_.begin(), hidden_.end(), object) != hidden_.end()) {
        UnlistHidden(object);
      } else {
        ListHidden(object);
      }
      // The flag is set before the notice because the kNotifyModified branch reads it; in locked
      // mode that branch clears it again.
      AppState().Modified = true;
      Notify(kNotifyModified);
      return true;
    }
    case kRequestUnlistHidden:
      UnlistHidden(static_cast<TPickAbleObject*>(data));
      return true;
    case kRequestListHidden:
      ListHidden(static_cast<TPickAbleObject*>(data));
      return true;
    case kRequestSetHiddenList: {
      const auto* list = static_cast<const std::vector<TPickAbleObject*>*>(data);
      if (list == nullptr) return false;
      ReplaceHidden(*list);
      return true;
    }
    case kRequestSceneVertices:
      if (!root_ || data == nullptr) return false;
      return GatherSceneVertices(*root_, *static_cast<TAffineVectorList*>(data));
    case kRequestCamera:
      // Hands out the live camera of the document, so the pointer is valid only as long as root_
      // is.
      if (!root_ || data == nullptr) return false;
      *static_cast<TCameraGL**>(data) = &root_->Camera();
      return true;
    case kRequestEyePosition:
      if (!root_ || data == nullptr) return false;
      *static_cast<TVec3f*>(data) = root_->Camera().State().eye;
      return true;
    case kRequestColourRgb: {
      auto* rgb = static_cast<TRgb*>(data);
      if (rgb == nullptr) return false;
      // Red sits in the lowest byte, then green, then blue: 0xFF302010 unpacks to r 0x10, g 0x20,
      // b 0x30. The alpha of 255 is only a filler and is dropped on the way back.
      std::uint32_t rgba = PackRgba(rgb->r, rgb->g, rgb->b, 255);
      const bool confirmed = BatchColour(batchDialogs_, false, rgba);
      // Called before the result is looked at, since a cancelled answer is kept in the batch too
      // and has to expire as well.
      EndBatchAfterEvent();
      if (!confirmed) return false;
      *rgb = MakeRgb(static_cast<std::uint8_t>(rgba), static_cast<std::uint8_t>(rgba >> 8),
                     static_cast<std::uint8_t>(rgba >> 16));
      return true;
    }
    case kRequestColourRgba: {
      if (data == nullptr) return false;
      const bool confirmed = BatchColour(batchDialogs_, true, *static_cast<std::uint32_t*>(data));
      EndBatchAfterEvent();
      return confirmed;
    }
    case kRequestLinePattern: {
      auto* pattern = static_cast<std::uint16_t*>(data);
      if (pattern == nullptr) return false;
      // Works like BatchColour with its own remembered answer, so one batch can ask for a colour
      // and a pattern independently. The expiry is posted only when the editor has really run, and
      // a cancelled edit leaves the caller's pattern as it was.
      if (!batchDialogs_.pattern) {
        TModalForm* host = TModalForm::Instance();
        if (host == nullptr) return false;
        std::uint16_t edited = *pattern;
        batchDialogs_.pattern = RunPatternEditer(*host, edited);
        batchDialogs_.lines = edited;
        EndBatchAfterEvent();
      }
      if (*batchDialogs_.pattern) *pattern = batchDialogs_.lines;
      return *batchDialogs_.pattern;
    }
    case kRequestFormIdle:
      return TUnModalForm::Instance() == nullptr || !TUnModalForm::Instance()->isVisible();
    case kRequestLinesContainer:
      if (!root_ || data == nullptr) return false;
      *static_cast<TLinesGL**>(data) = &root_->Lines();
      return true;
    case kRequestNoteText:
      if (data == nullptr) return false;
      LoadNoteOnce();
      *static_cast<std::string*>(data) = noteText_;
      return true;
    case kRequestBeginLongOperation:
      BeginLongOperation();
      return true;
    case kRequestProgress:
      if (data != nullptr) SetProgress(*static_cast<const std::uint8_t*>(data));
      return true;
    case kRequestEndLongOperation:
      EndLongOperation();
      return true;
    case kRequestOpenDropped: {
      const auto* path = static_cast<const std::string*>(data);
      if (path == nullptr || WizardRunning()) return false;
      // The path is taken whole: blanks and all.
      return OpenFile(QString::fromStdString(*path), true);
    }
    case kRequestDiagnosticStamp: {
      auto* stamp = static_cast<TRunLogStamp*>(data);
      if (stamp == nullptr) return false;
      // The bridge is live before work_ is created, so a stamp taken in between carries mode 0.
      stamp->mode = static_cast<std::uint8_t>(work_ ? work_->Mode() : 0);
      stamp->lastCommand = AppState().LastCommand;
      stamp->fatalCode = AppState().FatalCode;
      return true;
    }
    case kRequestCoverPicture:
      if (data == nullptr) return false;
      *static_cast<QImage*>(data) = SplashPicture();
      return true;
    case kRequestShowOkButton:
      if (data == nullptr || TModalForm::Instance() == nullptr) return false;
      TModalForm::Instance()->SetFirstButtonVisible(*static_cast<const bool*>(data));
      return true;
    case kRequestToolWindowPlace:
    case kRequestViewportOrigin: {
      if (data == nullptr || viewer_ == nullptr) return false;
      QPoint place = viewer_->mapToGlobal(QPoint(0, 0));
      const TUnModalForm* host = TUnModalForm::Instance();
      // Both codes start from the viewport's top left corner on the screen; only a tool window
      // moves next to the visible non-modal form. As right() is the last pixel inside, a frame at
      // x 100 and 200 wide ends at 299 and the tool window goes to 300.
      if (code == kRequestToolWindowPlace && host != nullptr && host->isVisible())
        place = QPoint(host->frameGeometry().right() + 1, host->frameGeometry().top());
      *static_cast<QPoint*>(data) = place;
      return true;
    }
    case kRequestStatusText:
      if (data == nullptr) return false;
      statusBar_->SetStatusText(QString::fromStdString(GbkToUtf8(*static_cast<const std::string*>(data))));
      return true;
    case kRequestWizardRunning:
      return WizardRunning();
    case kRequestSignature: {
      auto* text = static_cast<std::string*>(data);
      if (text == nullptr) return false;
      const std::optional<QString> typed =
          AskText(AppTitle(), QString::fromUtf8("签名:") + QStringLiteral("    "), QString());
      // Only a missing answer counts as a refusal; an answer that is present but empty is still
      // written back and reported as true.
      if (!typed) return false;
      *text = Utf8ToGbk(typed->toStdString());
      return true;
    }
    default:
      unansweredRequests_.insert(code);
      qDebug() << "UIRequest" << code << "ignored";
      return false;
  }
}

// A batch applies one value to the selected objects within one event; should its sender forget
// to start the next batch, the answers still do not outlive the event, or a cancelled picker
// would stay cancelled for good. Posted once the dialog has closed, as its own loop would run it.
void TForm1::EndBatchAfterEvent() {
  // One pending reset serves the whole event: five objects asking for a colour share one picker
  // answer and post one timer. A zero timer fires only once control is back in an event loop.
  if (batchEndPosted_) return;
  batchEndPosted_ = true;
  QTimer::singleShot(0, this, [this] {
    batchEndPosted_ = false;
    batchDialogs_ = {};
  });
}

// ---- Long operations: progress bar and hourglass (requests 42, 44, 45) ----

void TForm1::BeginLongOperation() {
  // Operations may nest, and only the outermost one shows the bar and the hourglass. With begin,
  // begin, end, end the counter goes 1, 2, 1, 0: set up at the first call, taken down at the last.
  if (longOperations_++ > 0) return;
  if (!progress_) {
    progress_ = new QProgressBar(statusBar_);
    progress_->setObjectName(QStringLiteral("Progress"));
    progress_->setGeometry(0, 2, 200, 17);
    progress_->setRange(0, 100);
    progress_->setTextVisible(false);
  }
  progress_->setValue(0);
  progress_->show();
  // Qt keeps override cursors on a stack, so this one call needs exactly one
  // restoreOverrideCursor, which EndLongOperation makes when the counter reaches zero.
  QApplication::setOverrideCursor(Qt::WaitCursor);
}

void TForm1::SetProgress(int percent) {
  // The value arrives as a byte and can reach 255, so 130 is shown as 100. Progress reported when
  // no bar exists is ignored.
  if (progress_) progress_->setValue(std::clamp(percent, 0, 100));
}

void TForm1::EndLongOperation() {
  // An end without a begin is ignored; otherwise the counter would turn negative and a cursor set
  // by someone else could be popped.
  if (longOperations_ == 0) return;
  if (--longOperations_ > 0) return;
  // progress_ is a QPointer and becomes null with the deletion, which is how the next
  // BeginLongOperation knows to build a new bar.
  delete progress_;
  QApplication::restoreOverrideCursor();
}

}  // namespace homara

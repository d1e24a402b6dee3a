// TForm1's view side: the view commands, the saved views (视图记录, at most eight), the caption
// of the saved-views box after the camera classified the view, the hidden-objects list and the
// hide commands' containers.
#include <QComboBox>
#include <QLineEdit>
#include <algorithm>
#include <unordered_set>

#include "editing/EditingConstants.h"
#include "editing/RootGL.h"
#include "foundation/AppState.h"
#include "foundation/Gbk.h"
#include "foundation/UICodes.h"
#include "render/ViewerGL.h"
#include "scene/BaseObject.h"
#include "scene/SceneConstants.h"
#include "ui/MainWindow.h"
#include "ui/PopListBox.h"
#include "ui/TitleComboBox.h"

namespace homara {
namespace {

QString Utf8(const char* text) { return QString::fromUtf8(text); }
QString FromGbk(const std::string& gbk) { return QString::fromStdString(GbkToUtf8(gbk)); }

// The hidden list shows objects by name; unnamed ones by their kind.
QString KindName(TObjectKind k) {
  if (IsLineKind(k)) return Utf8("线");
  switch (k) {
    case TObjectKind::Contour:
      return Utf8("面");
    case TObjectKind::Loft:
      return Utf8("导边面");
    case TObjectKind::Group:
      return Utf8("组");
    case TObjectKind::Ghost:
      return Utf8("块模型");
    default:
      return Utf8("对象");
  }
}

}  // namespace

void TForm1::ViewCommand(const std::function<void()>& cameraStep) {
  if (!root_) return;
  work_->ResetGesture();
  cameraStep();
  work_->MarkPickingStale();
}

// ---- Saved views ----

void TForm1::SavedViewEntered(const QString& name) {
  if (!root_ || name.isEmpty()) return;
  const std::string gbk = Utf8ToGbk(name.toStdString());
  const int found = savedViews_.Find(gbk);
  if (found >= 0) {
    root_->Camera().RestoreState(savedViews_.At(found).state);
    savedViewUsed_ = true;
    return;
  }
  savedViewsBox_->setCurrentIndex(AppendSavedView(gbk, root_->Camera().State()));
  AppState().Modified = true;
  Notify(kNotifyModified);
}

int TForm1::AppendSavedView(const std::string& gbkName, const TCameraState& state) {
  // A ninth view pushes out the first, in the list and in the box alike.
  const bool full = savedViews_.Count() >= 8;
  const int index = savedViews_.Add(gbkName, state);
  if (full) savedViewsBox_->removeItem(0);
  savedViewsBox_->addItem(QString::fromStdString(GbkToUtf8(gbkName)));
  return index;
}

void TForm1::SavedViewChosen(int index, Qt::KeyboardModifiers modifiers) {
  if (!root_ || index < 0 || index >= savedViews_.Count()) return;
  if (modifiers & Qt::ShiftModifier) {
    savedViews_.Overwrite(index, root_->Camera().State());
  } else if (modifiers & Qt::ControlModifier) {
    savedViews_.Remove(index);
    savedViewsBox_->removeItem(index);
    return;
  }
  root_->Camera().RestoreState(savedViews_.At(index).state);
  savedViewUsed_ = true;
}

void TForm1::ViewClassified(int code) {
  if (!AppState().WanderActive && !WizardRunning()) {
    if (savedViewUsed_) {
      savedViewUsed_ = false;
    } else {
      savedViewsBox_->setEditText(Utf8("未") + Utf8("记录"));
      savedViewsBox_->lineEdit()->end(false);
    }
  }
  commands_->SetCurrentView(code);
}

// ---- Hidden-objects list ----

void TForm1::ListHidden(TPickAbleObject* object) {
  if (object == nullptr || std::find(hidden_.begin(), hidden_.end(), object) != hidden_.end()) return;
  hidden_.push_back(object);
  hiddenNeedsRegroup_ = true;
  UpdateHiddenTitle();
}

void TForm1::UnlistHidden(TPickAbleObject* object) {
  const auto found = std::find(hidden_.begin(), hidden_.end(), object);
  if (found == hidden_.end()) return;
  hidden_.erase(found);
  hiddenNeedsRegroup_ = true;
  UpdateHiddenTitle();
  if (hidden_.empty()) {
    if (TPopListBox* list = TPopListBox::Existing(); list != nullptr && list->Owner() == hiddenList_)
      list->CloseList(false);
  }
}

void TForm1::ReplaceHidden(const std::vector<TPickAbleObject*>& objects) {
  // The list comes from a file: an object the list cannot hold would never be unlisted when it
  // leaves the document, and the history may free it.
  std::vector<TPickAbleObject*> accepted;
  std::unordered_set<const TPickAbleObject*> seen;
  for (TPickAbleObject* o : objects) {
    if (o == nullptr || o->IsVisible() || !ReportsVisibility(o->Kind())) continue;
    if (o->Owner() == nullptr || o->Owner()->AsContainer() == nullptr) continue;
    if (seen.insert(o).second) accepted.push_back(o);
  }
  hidden_ = std::move(accepted);
  hiddenNeedsRegroup_ = true;
  UpdateHiddenTitle();
}

void TForm1::ClearHidden() {
  hidden_.clear();
  hiddenNeedsRegroup_ = true;
  UpdateHiddenTitle();
  RegroupHidden();
}

void TForm1::UpdateHiddenTitle() {
  const int count = static_cast<int>(hidden_.size());
  hiddenList_->SetTitle(count > 0 ? Utf8("隐藏") + QStringLiteral("(%1)").arg(count)
                                  : Utf8("无") + Utf8("隐藏"));
  commands_->SetHiddenCount(count);
}

void TForm1::RegroupHidden() {
  hiddenNeedsRegroup_ = false;
  hidden_.erase(std::remove(hidden_.begin(), hidden_.end(), nullptr), hidden_.end());
  std::stable_sort(hidden_.begin(), hidden_.end(),
                   [](const TPickAbleObject* a, const TPickAbleObject* b) { return a->Kind() < b->Kind(); });
  std::vector<TComboEntry> entries;
  for (std::size_t i = 0; i < hidden_.size(); ++i) {
    if (i > 0 && hidden_[i]->Kind() != hidden_[i - 1]->Kind())
      entries.push_back({QStringLiteral("----------"), 0, false});
    const std::string& name = hidden_[i]->Name();
    entries.push_back({name.empty() ? KindName(hidden_[i]->Kind()) : FromGbk(name), 0, false});
  }
  hiddenList_->SetEntries(std::move(entries));
  hiddenList_->SetItemIndex(-1);
}

void TForm1::ShowHiddenEntry(int index) {
  if (hiddenNeedsRegroup_) RegroupHidden();
  // Entries are the list with a separator row between kinds: walk them the same way.
  int entry = 0;
  for (std::size_t i = 0; i < hidden_.size(); ++i) {
    if (i > 0 && hidden_[i]->Kind() != hidden_[i - 1]->Kind()) ++entry;
    if (entry == index) {
      AppState().LastCommand = 29;
      TPickAbleObject* object = hidden_[i];
      // Showing it reports back through request 18, which takes it off the list.
      object->SetVisible(true);
      UnlistHidden(object);
      return;
    }
    ++entry;
  }
}

void TForm1::ContainerVisibility(THideKind kind, bool visible) {
  if (!root_) return;
  switch (kind) {
    case THideKind::Points:
      root_->Points().SetVisible(visible);
      break;
    case THideKind::Lines:
      root_->Lines().SetVisible(visible);
      break;
    case THideKind::Meshes:
      root_->Meshes().SetVisible(visible);
      break;
    case THideKind::Solids:
      root_->Solids().SetVisible(visible);
      break;
  }
  root_->Invalidate(dirty::Scene);
}

}  // namespace homara

// TForm1's document commands on the selection (delete, hide and show, cut and weld lines, reorder,
// flatten, explode, align the view), the commands that follow the selection's abilities, and the
// commands whose features are not built yet, which say so.
#include <QString>
#include <cmath>
#include <optional>

#include "editing/DocumentCommands.h"
#include "editing/FaceCommands.h"
#include "editing/RootGL.h"
#include "editing/SelectionQueries.h"
#include "foundation/AppState.h"
#include "ui/MainWindow.h"
#include "ui/UserPrompts.h"

namespace homara {
namespace {

QString Utf8(const char* text) { return QString::fromUtf8(text); }

// LastCommand of the automatic weld, set once the threshold is confirmed.
constexpr std::uint8_t kCommandWeldAuto = 21;
// LastCommand of the face commands.
constexpr std::uint8_t kCommandRegion = 14;
constexpr std::uint8_t kCommandSmooth = 22;

}  // namespace

void TForm1::InstallDocumentCommands() {
  TCommandTable& c = *commands_;
  const std::pair<const char*, bool (*)(TRootGL&)> edits[] = {
      {"ADelete", DeleteSelection}, {"AHideSel", HideSelection},    {"AHideUnSel", HideUnselected},
      {"AHideShow", ShowAllHidden}, {"ABreakP", BreakApart},        {"ABreakL", BreakLines},
      {"AWeld", WeldSelection},     {"AMakeFirst", MakeFirst},      {"AReverse", ReverseLines},
      {"ACoplanar", MakeCoplanar},  {"AExplord", ExplodeSelection},
  };
  for (const auto& [name, command] : edits)
    c.SetHandler(name, [this, command = command] { RunDocumentCommand(command); });
  c.SetHandler("AWeldAuto", [this] { WeldAutoCommand(); });
  c.SetHandler("ARegion", [this] {
    AppState().LastCommand = kCommandRegion;
    RunDocumentCommand([](TRootGL& root) { return MakeRegions(root, false); });
  });
  c.SetHandler("ARegionMulti", [this] {
    AppState().LastCommand = kCommandRegion;
    RunDocumentCommand([](TRootGL& root) { return MakeRegions(root, true); });
  });
  c.SetHandler("ASmooth", [this] {
    AppState().LastCommand = kCommandSmooth;
    RunDocumentCommand(SmoothSelection);
  });
  c.SetHandler("Aalignview", [this] { ViewCommand([this] { AlignViewToSelection(*root_); }); });

  for (const char* name : {"ACut", "ACopy", "AImport", "AStat", "AWizard", "ALocalize"})
    c.SetHandler(name, [] { ShowNotAvailableYet(); });
  // The paste mode has no tool yet: back to selecting after saying so.
  c.SetHandler("APaste", [this] {
    ShowNotAvailableYet();
    StartSelection();
  });
  // Undo, redo, open, 重置 and the commands above may change the selection without a notice (an
  // object leaving the document leaves it silently).
  connect(&c, &TCommandTable::Triggered, this, [this](int) { RefreshSelectionCommands(); });
}

void TForm1::RefreshSelectionCommands() {
  if (!root_ || !commands_) return;
  const TModeGLList& list = root_->SelectManager().List();
  TSelectionAbilities a;
  a.SelectionEmpty = list.Count() == 0;
  a.BreakLines = CanBreakLines(list);
  a.BreakApart = CanBreakApart(list);
  a.Coplanar = CanMakeCoplanar(list);
  a.FirstNode = CanMakeFirst(list);
  a.Reverse = CanReverse(list);
  a.Explode = CanExplode(list) || CanExplodeFaces(list);
  a.Region = CanRegion(list);
  a.NestedRegions = CanRegionNested(list);
  a.Smooth = CanSmooth(list);
  a.WeldSelection = CanWeld(list);
  a.AlignView = CanAlignView(list);
  // Legends need door and window symbols, which come later.
  commands_->UpdateSelectionCommands(a);
}

void TForm1::RunDocumentCommand(bool (*command)(TRootGL&)) {
  if (!root_) return;
  RunSafely([&] { command(*root_); });
  work_->MarkPickingStale();
}

void TForm1::WeldAutoCommand() {
  if (!root_) return;
  const std::optional<QString> typed = AskText(Utf8("焊接阈值"), Utf8("输入数值"), QStringLiteral("1"));
  if (!typed) return;
  bool parsed = false;
  const double millimetres = typed->trimmed().toDouble(&parsed);
  if (!parsed || !std::isfinite(millimetres) || !(millimetres > 0)) return;
  AppState().LastCommand = kCommandWeldAuto;
  BeginLongOperation();
  RunSafely([&] { WeldAuto(*root_, static_cast<float>(millimetres / 1000.0)); });
  EndLongOperation();
  work_->MarkPickingStale();
}

}  // namespace homara

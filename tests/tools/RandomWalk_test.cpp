// A seeded random walk of what a user does between two moments of rest: gestures of the line,
// rectangle, circle and freehand tools, vertex and line edits, deletes, undo and redo under a
// changing undo limit, F3, F8 and resting on points. After every step the document must be sound
// (container membership, use counts, nothing referring to an object that left). Objects that leave
// and come back through the history are where a tool or the selection keeps a stale reference;
// under the address sanitizer the walk also catches any that is used after the history freed it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "DocumentInvariants.h"
#include "ToolTestSupport.h"
#include "editing/EditingConstants.h"
#include "editing/RecycleManager.h"
#include "editing/Tracer.h"
#include "foundation/IniRecord.h"
#include "foundation/OptionsRecord.h"
#include "tools/ToolRegistry.h"

using namespace homara;
using namespace homara::test;

namespace {

// The document's delete of the selection: every primary-selected object leaves through its
// container, so that the document's hooks take the vertices out of their lines, the lines out
// of what uses them, and the history records it all.
void DeleteSelection(TRootGL& root) {
  TSelectManager& selection = root.SelectManager();
  for (std::size_t guard = 0; guard < 100000; ++guard) {
    const std::vector<TPickAbleObject*> selected = selection.PrimarySelected();
    if (selected.empty()) return;
    TPickAbleObject* object = selected.front();
    root.DeleteObject(object);
    // Leaving the document takes an object out of the selection; one that could not leave ends
    // the delete.
    const std::vector<TPickAbleObject*> after = selection.PrimarySelected();
    if (!after.empty() && after.front() == object) break;
  }
  selection.ClearSelection();
}

class TWalk {
 public:
  TWalk(TTopViewDocument& doc, std::uint32_t seed) : doc_(doc), rng_(seed) {}

  void Step() {
    // Weights of the actions; the pointer and clicks dominate as they do for a user.
    const int roll = Pick(100);
    if (roll < 22)
      Move();
    else if (roll < 40)
      Click();
    else if (roll < 50)
      ClickOnALineEnd();
    else if (roll < 52)
      Feed(Event(input::Press, x_, y_, input::RightButton), "right press");
    else if (roll < 54)
      Escape();
    else if (roll < 61)
      Type();
    else if (roll < 68)
      SwitchTool();
    else if (roll < 70)
      Toggle();
    else if (roll < 76)
      Edit();
    else if (roll < 83)
      Delete();
    else if (roll < 90)
      History(false);
    else if (roll < 94)
      History(true);
    else if (roll < 96)
      UndoLimit();
    else
      Rest();
    // Most actions are followed by an idle repaint; a few run together into one undo step.
    if (Pick(4) != 0) IdleRepaint();
  }

  std::string RecentLog(std::size_t count) const {
    std::ostringstream out;
    for (std::size_t i = log_.size() > count ? log_.size() - count : 0; i < log_.size(); ++i)
      out << "  " << log_[i] << "\n";
    return out.str();
  }

 private:
  int Pick(int n) { return static_cast<int>(rng_() % static_cast<std::uint32_t>(n)); }
  // A coarse grid, so that points often meet earlier ones.
  int GridX() { return 100 + 20 * Pick(31); }
  int GridY() { return 100 + 20 * Pick(21); }

  void Feed(const TInputEvent& e, std::string what) {
    log_.push_back(std::move(what));
    root_.Work().Dispatch(e);
  }
  void Move() {
    x_ = GridX();
    y_ = GridY();
    Feed(Event(input::Move, x_, y_), "move " + std::to_string(x_) + "," + std::to_string(y_));
  }
  void Click() {
    Move();
    Feed(Event(input::Press, x_, y_, input::LeftButton), "click");
  }
  void ClickOnALineEnd() {
    TLinesGL& lines = root_.Lines();
    if (lines.Count() == 0) return Click();
    const TLineGL* line = lines.Line(Pick(lines.Count()));
    const TVertexGL* end = Pick(2) == 0 ? line->FirstVertex() : line->LastVertex();
    if (end == nullptr) return Click();
    std::tie(x_, y_) = doc_.Pixel(end->Position());
    Feed(Event(input::Move, x_, y_), "move onto a line end " + std::to_string(x_) + "," + std::to_string(y_));
    Feed(Event(input::Press, x_, y_, input::LeftButton), "click");
  }
  void Escape() {
    log_.push_back("Esc");
    root_.Work().CancelTool();
  }
  void Type() {
    static const char* const texts[] = {"", "", "300", "-200", "1000+500", "abc", "x"};
    std::string text;
    if (Pick(2) == 0)
      text = std::to_string(Pick(3000) - 1500) + "/" + std::to_string(Pick(3000) - 1500) + "/0";
    else
      text = texts[Pick(7)];
    Feed(Event(input::Value, x_, y_, 0, text), "type \"" + text + "\"");
  }
  void SwitchTool() {
    TOptionsRecord& options = OptionsRecord();
    options.SetLineMethod(Pick(4) == 0 ? 1 : 0);
    options.SetLineConnect(Pick(4) != 0);
    options.SetSketchConnect(Pick(4) != 0);
    options.SetSketchStep(50 + 50 * Pick(3));
    options.SetRectangleMethod(Pick(3));
    options.SetRectangleWidthOn(Pick(6) == 0);
    options.SetRectangleWidth(0.5f);
    options.SetRectangleHeightOn(Pick(6) == 0);
    options.SetRectangleHeight(0.3f);
    options.SetCircleMethod(Pick(3));
    options.SetCircleSegments(3 + Pick(34));
    options.SetCircleRadiusOn(Pick(6) == 0);
    options.SetCircleRadius(0.4f);
    static const int modes[] = {mode::Line,  mode::Line,  kCircleMode,    kRectMode,
                                kSketchMode, kSketchMode, mode::Selection};
    const int m = modes[Pick(7)];
    log_.push_back("mode " + std::to_string(m));
    root_.Work().SetMode(m);
  }
  void Toggle() {
    if (Pick(2) == 0) {
      log_.push_back("F8");
      root_.OwnTracer().ToggleOrtho();
    } else {
      log_.push_back("F3");
      root_.OwnTracer().ToggleSnap();
    }
  }
  TPickAbleObject* AnyObject() {
    const int vertices = root_.Points().Count(), lines = root_.Lines().Count();
    if (vertices + lines == 0) return nullptr;
    const int i = Pick(vertices + lines);
    return i < vertices ? root_.Points().Items(i) : root_.Lines().Items(i - vertices);
  }
  void Edit() {
    TPickAbleObject* object = AnyObject();
    if (object == nullptr) return;
    if (auto* vertex = dynamic_cast<TVertexGL*>(object)) {
      log_.push_back("move a vertex");
      vertex->SetPosition(doc_.Ground(GridX(), GridY()));
      return;
    }
    auto* line = static_cast<TLineGL*>(object);
    switch (Pick(3)) {
      case 0:
        log_.push_back("reverse a line");
        line->Reverse();
        return;
      case 1:
        log_.push_back("rename a line");
        line->SetName("walk");
        return;
      default:
        log_.push_back("close a line");
        if (line->Kind() == TObjectKind::OpenLine && line->VertexCount() > 2)
          line->SetKind(TObjectKind::ClosedLine);
        return;
    }
  }
  void Delete() {
    std::vector<TPickAbleObject*> chosen;
    // The line being drawn, or its ends, are what a tool is most likely to keep using.
    if (const auto* tool = dynamic_cast<const TConnectDrawTool*>(root_.Tool())) {
      if (auto* line = static_cast<TLineGL*>(tool->CurrentLine()); line != nullptr && Pick(3) != 0)
        chosen.push_back(Pick(2) == 0   ? static_cast<TPickAbleObject*>(line)
                         : Pick(2) == 0 ? line->FirstVertex()
                                        : line->LastVertex());
    }
    for (int n = 1 + Pick(2); n > 0; --n)
      if (TPickAbleObject* object = AnyObject()) chosen.push_back(object);
    if (chosen.empty()) return;
    log_.push_back("delete " + std::to_string(chosen.size()) + " objects");
    TPickList list(chosen.begin(), chosen.end());
    root_.SelectManager().SelectLines(list, false);
    DeleteSelection(root_);
  }
  void History(bool redo) {
    log_.push_back(redo ? "redo" : "undo");
    if (redo)
      root_.Redo();
    else
      root_.Undo();
  }
  void UndoLimit() {
    IniRecord().UndoLevels = static_cast<std::uint8_t>(1 + Pick(10));
    log_.push_back("undo limit " + std::to_string(IniRecord().UndoLevels));
  }
  void Rest() {
    log_.push_back("rest");
    doc_.platform.AdvanceBy(350);
  }
  void IdleRepaint() {
    // Picking changes only with the document: an open step (something was recorded) or a
    // different place in the history (undo, redo).
    TRecycleManager& history = root_.Recycle();
    const bool changed = !history.Closed();
    history.CloseStep();
    if (!changed && history.Position() == paintedAt_ && history.StepCount() == paintedSteps_) return;
    doc_.PaintPickBuffer();
    paintedAt_ = history.Position();
    paintedSteps_ = history.StepCount();
  }

  TTopViewDocument& doc_;
  TRootGL& root_ = doc_.root;
  std::mt19937 rng_;
  int x_ = 400, y_ = 300;
  int paintedAt_ = -1, paintedSteps_ = -1;
  std::vector<std::string> log_;
};

class RandomWalkTest : public ::testing::TestWithParam<std::uint32_t>, protected TTopViewDocument {};

TEST_P(RandomWalkTest, EveryStepLeavesASoundDocument) {
  constexpr int kSteps = 1000;
  TWalk walk(*this, GetParam());
  root.Work().SetMode(mode::Line);
  for (int step = 0; step < kSteps; ++step) {
    walk.Step();
    const std::vector<std::string> breaches = DocumentBreaches(root);
    if (breaches.empty()) continue;
    std::string all;
    for (const std::string& b : breaches) all += "  " + b + "\n";
    FAIL() << "seed " << GetParam() << ", step " << step << ":\n" << all << "after\n" << walk.RecentLog(12);
  }
  // The walk ends with the tool's end; that too must leave the document sound.
  root.Work().SetMode(mode::Selection);
  const std::vector<std::string> breaches = DocumentBreaches(root);
  EXPECT_TRUE(breaches.empty()) << breaches.front();
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomWalkTest, ::testing::Values(1u, 7u, 2024u, 90210u, 31337u, 4242u));

}  // namespace

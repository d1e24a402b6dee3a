// The snap-settings box (设置) of the real main window against the snap switches of the options
// record, which opening a project and 重置 replace underneath it.
#include <gtest/gtest.h>

#include <QTest>
#include <functional>
#include <vector>

#include "InstalledBefore.h"
#include "editing/RootGL.h"
#include "files/ProjectFile.h"
#include "foundation/FakePlatform.h"
#include "foundation/OptionsRecord.h"
#include "ui/MainWindow.h"
#include "ui/PopListBox.h"
#include "ui/TitleComboBox.h"

namespace homara {
namespace {

// The box's entries in order, the separator row left out; each bound to one switch.
const int kSwitchOfEntry[] = {kSnapVertex, kSnapMidpoint, kSnapIntersection,  kSnapOnLine,
                              kSnapOnFace, kSnapCentre,   kSnapPerpendicular, -1,
                              kSnapTrack};

std::vector<bool> Switches() {
  std::vector<bool> on;
  for (int which : kSwitchOfEntry)
    if (which >= 0) on.push_back(OptionsRecord().SnapSwitch(which));
  return on;
}

// The ticks the list shows when the user opens it.
std::vector<bool> TicksShown(TTitleComboBox& box) {
  box.DropDown();
  std::vector<bool> ticks;
  for (std::size_t i = 0; i < std::size(kSwitchOfEntry); ++i)
    if (kSwitchOfEntry[i] >= 0) ticks.push_back(box.Entries()[i].checked);
  TPopListBox::Shared()->CloseList(false);
  return ticks;
}

// The ticks were read once at start: after 打开 or 重置 they showed the old switches, and
// toggling an entry wrote the flipped old state instead of flipping the current one.
TEST(SnapSettings, TheTicksFollowTheSwitchesAfterOpenAndResetAndATickFlipsWhatHolds) {
  TFakePlatform platform;
  TMainWindowSetup setup(kBoxNo);
  TForm1 form;
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  TTitleComboBox& box = form.SnapSettingsBox();

  // A project saved with only 中点 and 追踪 on.
  OptionsRecord().SetDefaultOptions();
  for (int which : kSwitchOfEntry)
    if (which >= 0) OptionsRecord().SetSnapSwitch(which, which == kSnapMidpoint || which == kSnapTrack);
  ASSERT_TRUE(SaveProjectFile(*form.Root(), "snaps.lit"));
  const std::vector<bool> saved = Switches();

  struct TCase {
    const char* what;
    std::function<void()> step;
  };
  const TCase cases[] = {
      {"重置", [&] { ASSERT_TRUE(form.Commands().Execute("AReset")); }},
      {"打开", [&] { ASSERT_TRUE(form.OpenFile(QStringLiteral("snaps.lit"), false)); }},
      {"重置 again", [&] { ASSERT_TRUE(form.Commands().Execute("AReset")); }},
  };
  for (const TCase& c : cases) {
    // The user turns 节点 over through the box first, so that the box has a state of its own.
    box.DropDown();
    box.ToggleEntry(0);
    TPopListBox::Shared()->CloseList(false);
    c.step();
    const std::vector<bool> now = Switches();
    EXPECT_EQ(TicksShown(box), now) << c.what;
    // Toggling 中点 flips the switch as it holds now, and nothing else.
    box.DropDown();
    box.ToggleEntry(1);
    TPopListBox::Shared()->CloseList(false);
    std::vector<bool> flipped = now;
    flipped[1] = !flipped[1];
    EXPECT_EQ(Switches(), flipped) << c.what;
    EXPECT_EQ(TicksShown(box), flipped) << c.what;
  }
  EXPECT_NE(saved, Switches());
}

}  // namespace
}  // namespace homara

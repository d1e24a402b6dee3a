// Title controls and the shared value edit: what a committed text sends for each value kind, the
// receiver protocol, spin timing on a fake clock, and the edit moving between controls.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <memory>
#include <vector>

#include "FakeUI.h"
#include "foundation/FakePlatform.h"
#include "foundation/Gbk.h"
#include "foundation/UIBridge.h"
#include "ui/ContainerStatusBar.h"
#include "ui/SubmitEdit.h"
#include "ui/TitleEdit.h"
#include "ui/TitleReceiver.h"

using namespace homara;

namespace {

// Holds a copy of the last value handed to the fixture's receiver. The row stays -1 until
// something arrives, and the count tells a single commit from none or several.
struct TReceived {
  int row = -1;
  TPropertyInfo info;
  int count = 0;
};

class TitleControls : public testing::Test {
 protected:
  // The receiver copies the info and leaves it unchanged, so a control under test keeps the value
  // it sent unless a test puts its own receiver on top.
  TitleControls()
      : receiver_([this](int row, TPropertyInfo& info) {
          received.row = row;
          received.info = info;
          ++received.count;
        }) {
    window.resize(400, 120);
    window.show();
  }

  // The window owns the returned control as its Qt parent. The tag packs the row into the bits
  // above 16 and the kind below them, so row 3 with kind 11 gives 196619. The new control is
  // already a child when its position is computed, hence the minus one: the first lands at y = 10,
  // and each further child of the window moves the next one down by 20.
  TTitleEdit* MakeEdit(int kind, int row = 3, TButtonStyle buttons = TButtonStyle::None) {
    auto* edit = new TTitleEdit(&window);
    edit->SetTitle(QStringLiteral("长度"));
    edit->SetTag((row << 16) | kind);
    edit->SetButtonStyle(buttons);
    // Kinds 11 to 15 carry a switch. Starting unlocked means that a Locked result in the commit
    // table must come from the commit itself.
    if (kind >= 11 && kind <= 15) edit->SetLockStyle(TLockStyle::Unlocked);
    edit->setGeometry(10, 10 + 20 * static_cast<int>(window.children().size() - 1), 140, 17);
    edit->show();
    return edit;
  }

  // Clicks into the value area, types the text and confirms with the key.
  static void Type(TTitleEdit* control, const QString& text, Qt::Key key = Qt::Key_Return) {
    // The click makes the control the host of the one shared edit. Only then may the text be set,
    // since it would otherwise belong to the previous host.
    QTest::mouseClick(control, Qt::LeftButton, {}, control->ValueRect().center());
    TSubmitEdit* edit = TSubmitEdit::Shared();
    EXPECT_EQ(edit->Host(), control);
    edit->setText(text);
    QTest::keyClick(edit, key);
  }

  QWidget window;
  TReceived received;

 private:
  // Declared last, so it is destroyed first: the receiver's lambda writes into received and must
  // be gone before that member is.
  TTitleReceiverScope receiver_;
};

TEST_F(TitleControls, CommitTable) {
  struct Case {
    int kind;
    const char* typed;
    int sentKind;  // 0: rejected
    const char* shown;
    bool switchOn;  // kinds 11 to 15
  };
  // An accepted text comes back in normal form. For kind 4 a missing third part becomes 0, for
  // kind 13 the direction 0/0/5 is scaled to length 1 while 0/0/0 has no direction and is
  // rejected, and kind 15 scales its first three parts but keeps the fourth, 2500.
  const Case cases[] = {
      {1, "12", 1, "12", false},
      {1, "12a", 0, "", false},
      {1, "", 0, "", false},
      {2, "250", 2, "250", false},
      {2, "1.5.2", 0, "", false},
      {3, "1.5", 3, "1.50", false},
      {3, "", 0, "", false},
      {4, "100/200", 4, "100/200/0", false},
      {4, "q", 0, "", false},
      {5, "x", 5, "1.00/0.00/0.00", false},
      {6, "ab客厅沙发", 6, "ab客厅", false},
      {6, "", 6, "", false},
      {9, "", 9, "是", false},
      {9, "x", 0, "", false},
      {11, "45", 11, "45", true},
      {11, "", 11, "0", false},
      {11, "4x", 0, "", false},
      {12, "1500", 12, "1500", true},
      {13, "0/0/5", 13, "0.00/0.00/1.00", true},
      {13, "0/0/0", 0, "", false},
      {14, "", 14, "0/0/0", false},
      {15, "0/0/2/2500", 15, "0.00/0.00/1.00/2500", true},
      {15, "1/2/3", 0, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + " \"" + c.typed + "\"");
    TTitleEdit* control = MakeEdit(c.kind);
    // Cleared for each case, so the count below covers this commit alone.
    received = {};
    // Enter and Space both commit, even when the text equals the stored one.
    Type(control, QString::fromUtf8(c.typed), c.kind % 2 ? Qt::Key_Return : Qt::Key_Space);
    // A rejected text reaches the receiver once as well, with kind 0, so the count is 1 in every
    // row of the table.
    ASSERT_EQ(received.count, 1);
    EXPECT_EQ(received.row, 3);
    EXPECT_EQ(static_cast<int>(received.info.Kind), c.sentKind);
    EXPECT_EQ(control->Text().toStdString(), c.shown);
    // Rejected cases arrive with kind 0 and are skipped here, because their switch has no expected
    // value.
    if (c.sentKind >= 11) {
      EXPECT_EQ(received.info.Switch, c.switchOn);
      EXPECT_EQ(control->LockStyle(), c.switchOn ? TLockStyle::Locked : TLockStyle::Unlocked);
    }
    // The text stays selected so that the next key replaces it.
    EXPECT_EQ(TSubmitEdit::Shared()->selectedText(), control->Text());
    // Removing the control frees its place. Left alive, the controls would stack up, and the
    // seventh would start at y = 130, below the 120-pixel window, where a user could not click.
    delete control;
  }
}

TEST_F(TitleControls, LengthAndNameValuesAsSent) {
  TTitleEdit* length = MakeEdit(2);
  Type(length, QStringLiteral("250"), Qt::Key_Space);
  // The typed length is divided by 1000 on its way out: 250 is sent as 0.25.
  EXPECT_DOUBLE_EQ(received.info.Number, 0.25);
  EXPECT_EQ(received.info.Caption, Gbk("长度"));

  // A name of 7 bytes must not end in half of a two-byte character.
  TTitleEdit* name = MakeEdit(6);
  // In GBK the two letters take 2 bytes and each Chinese character 2 more. Two characters fit in 6
  // bytes; a third would need bytes 7 and 8, so it is dropped whole.
  Type(name, QStringLiteral("ab客厅沙发"));
  EXPECT_EQ(received.info.Text, Gbk("ab客厅"));
  EXPECT_EQ(received.info.Text.size(), 6u);
}

TEST_F(TitleControls, ReceiverReportsTheStoredValueAndBoxesRestoreTheOuterReceiver) {
  TTitleEdit* count = MakeEdit(1);
  {
    // The receiver gets the info by reference, and the control shows what is left in it: 300
    // becomes 255.
    TTitleReceiverScope box([](int, TPropertyInfo& info) { info.Value = std::min(info.Value, 255); });
    Type(count, QStringLiteral("300"));
    EXPECT_EQ(count->Text(), QStringLiteral("255"));
    // Only the innermost receiver is called; the fixture's one hears nothing until the inner scope
    // ends.
    EXPECT_EQ(received.count, 0);
  }
  Type(count, QStringLiteral("7"));
  EXPECT_EQ(received.count, 1);
  EXPECT_EQ(received.info.Value, 7);

  // A receiver that answers kind 0 makes the control clear itself.
  TTitleReceiverScope refuse([](int, TPropertyInfo& info) { info.Kind = TPropertyKind::None; });
  // 8 is a valid text for kind 1, so the control is emptied by the receiver's answer and not by
  // parsing.
  Type(count, QStringLiteral("8"));
  EXPECT_EQ(count->Text(), QString());
}

TEST_F(TitleControls, ClickingASecondEditCommitsTheFirst) {
  TTitleEdit* first = MakeEdit(1, 1);
  TTitleEdit* second = MakeEdit(1, 2);
  QTest::mouseClick(first, Qt::LeftButton, {}, first->ValueRect().center());
  TSubmitEdit::Shared()->setText(QStringLiteral("42"));
  QTest::mouseClick(second, Qt::LeftButton, {}, second->ValueRect().center());
  EXPECT_EQ(received.count, 1);
  // Row 1 comes from the first control's tag, which shows that the commit was made for the old
  // host although the click went to the new one.
  EXPECT_EQ(received.row, 1);
  EXPECT_EQ(first->Text(), QStringLiteral("42"));
  EXPECT_EQ(TSubmitEdit::Shared()->Host(), second);

  // Leaving without a change commits nothing.
  QTest::mouseClick(first, Qt::LeftButton, {}, first->ValueRect().center());
  EXPECT_EQ(received.count, 1);
}

TEST_F(TitleControls, StatusBarTakesTheEditBackAfterCommittingIt) {
  TTitleEdit* control = MakeEdit(1);
  TContainerStatusBar bar(&window);
  bar.setGeometry(0, 90, 400, TContainerStatusBar::kBarHeight);
  bar.show();
  QString entered;
  bar.SetEnterHandler([&] { entered = TSubmitEdit::Shared()->text(); });

  QTest::mouseClick(control, Qt::LeftButton, {}, control->ValueRect().center());
  TSubmitEdit::Shared()->setText(QStringLiteral("9"));
  // The bar must commit the 9 to its control before it takes the edit over, and the text must not
  // travel along into the command line.
  QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(50, 10));
  EXPECT_EQ(control->Text(), QStringLiteral("9"));
  TSubmitEdit* edit = TSubmitEdit::Shared();
  EXPECT_EQ(edit->Host(), &bar);
  EXPECT_EQ(edit->geometry(), QRect(2, 5, 196, 13));
  EXPECT_TRUE(edit->text().isEmpty());

  QTest::keyClicks(edit, QStringLiteral("L"));
  QTest::keyClick(edit, Qt::Key_Return);
  EXPECT_EQ(entered, QStringLiteral("L"));
  // Escape belongs to the main window; the edit keeps its text.
  QTest::keyClick(edit, Qt::Key_Escape);
  EXPECT_EQ(edit->text(), QStringLiteral("L"));

  // A half-typed command is not sent when a title edit takes the edit away.
  entered.clear();
  // The edit still holds L here. The handler runs on Enter, not on losing the edit, so entered
  // stays empty.
  QTest::mouseClick(control, Qt::LeftButton, {}, control->ValueRect().center());
  EXPECT_TRUE(entered.isEmpty());
  EXPECT_EQ(edit->Host(), control);
}

// The base class shows the window before the fake clock exists, but the spin control is made after
// it. The window owns that control, so spin is a plain pointer and the control outlives platform
// and bridge at teardown.
class SpinButtons : public TitleControls {
 protected:
  SpinButtons() {
    spin = MakeEdit(1, 5, TButtonStyle::Spin);
    TPropertyInfo info = TPropertyInfo::Make(TPropertyKind::Integer, "n");
    info.Value = 10;
    spin->SetValue(info);
  }
  QPoint Upper() const { return QPoint(spin->width() - 3, 3); }
  QPoint Lower() const { return QPoint(spin->width() - 3, spin->height() - 3); }
  // Events go straight to the control, so a position outside it still arrives, as during a real
  // drag with the button held. A move names no button of its own and reports the held one only
  // through buttons.
  void Send(QEvent::Type type, QPoint local, Qt::MouseButtons buttons) {
    const QPointF global = spin->mapToGlobal(QPointF(local));
    QMouseEvent event(type, QPointF(local), global, type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(spin, &event);
  }

  TFakePlatform platform;
  TFakeUI bridge;
  TTitleEdit* spin = nullptr;
};

TEST_F(SpinButtons, HeldButtonStepsAt400msThenEvery100ms) {
  Send(QEvent::MouseButtonPress, Upper(), Qt::LeftButton);
  EXPECT_TRUE(spin->UpperHeld());
  platform.AdvanceBy(399);
  EXPECT_EQ(spin->Text(), QStringLiteral("10"));
  // The press itself does not step; the first step comes exactly 400 ms after it.
  platform.AdvanceBy(1);
  EXPECT_EQ(spin->Text(), QStringLiteral("11"));
  platform.AdvanceBy(99);
  EXPECT_EQ(spin->Text(), QStringLiteral("11"));
  platform.AdvanceBy(101);  // ticks at 500 and 600 ms
  EXPECT_EQ(spin->Text(), QStringLiteral("13"));
  Send(QEvent::MouseButtonRelease, Upper(), Qt::NoButton);
  EXPECT_EQ(spin->Text(), QStringLiteral("13"));  // no extra step after ticks
  EXPECT_EQ(received.info.Value, 13);
  EXPECT_EQ(bridge.Notifies, (std::vector<int>{25, 26, 28}));
  platform.AdvanceBy(1000);
  EXPECT_EQ(spin->Text(), QStringLiteral("13"));
}

TEST_F(SpinButtons, QuickClickStepsExactlyOnce) {
  Send(QEvent::MouseButtonPress, Lower(), Qt::LeftButton);
  platform.AdvanceBy(300);
  // Released before the 400 ms are over, the button makes its single step on release: 10 becomes
  // 9.
  Send(QEvent::MouseButtonRelease, Lower(), Qt::NoButton);
  EXPECT_EQ(spin->Text(), QStringLiteral("9"));
  EXPECT_EQ(received.count, 1);
  platform.AdvanceBy(1000);
  EXPECT_EQ(spin->Text(), QStringLiteral("9"));
}

// A move counts as a = distance / 3, cut to a whole number, and steps by a squared in the
// direction of a. The distance runs from the last counted position: after the move to 10 pixels
// above the press, going to 20 below it is 30 pixels, so 15 - 100 = -85.
TEST_F(SpinButtons, DraggingOutOfTheControlStepsBySquares) {
  const QPoint press = Upper();
  Send(QEvent::MouseButtonPress, press, Qt::LeftButton);
  // 6 pixels up in one move, out of the control: a = 2, so 4 steps.
  Send(QEvent::MouseMove, press - QPoint(0, 6), Qt::LeftButton);
  EXPECT_EQ(spin->Text(), QStringLiteral("14"));
  EXPECT_EQ(bridge.Notifies, (std::vector<int>{25, 27}));
  // 3 pixels further is not counted yet; one more pixel then counts as a = 1.
  Send(QEvent::MouseMove, press - QPoint(0, 9), Qt::LeftButton);
  EXPECT_EQ(spin->Text(), QStringLiteral("14"));
  Send(QEvent::MouseMove, press - QPoint(0, 10), Qt::LeftButton);
  EXPECT_EQ(spin->Text(), QStringLiteral("15"));
  // Downwards subtracts; the auto-repeat is off while dragging.
  Send(QEvent::MouseMove, press + QPoint(0, 20), Qt::LeftButton);
  EXPECT_EQ(spin->Text(), QStringLiteral("-85"));  // a = -10: 100 steps down
  platform.AdvanceBy(1000);
  Send(QEvent::MouseButtonRelease, press + QPoint(0, 20), Qt::NoButton);
  EXPECT_EQ(spin->Text(), QStringLiteral("-85"));
}

TEST_F(SpinButtons, RealSpinStartsFromTheTypedText) {
  TTitleEdit* real = MakeEdit(3, 6, TButtonStyle::Spin);
  QTest::mouseClick(real, Qt::LeftButton, {}, real->ValueRect().center());
  TSubmitEdit::Shared()->setText(QStringLiteral("2.5"));
  // Upper and Send work on spin, so it is pointed at the real control; the integer one stays with
  // the window.
  spin = real;
  Send(QEvent::MouseButtonPress, Upper(), Qt::LeftButton);
  Send(QEvent::MouseButtonRelease, Upper(), Qt::NoButton);
  EXPECT_EQ(real->Text(), QStringLiteral("3.50"));
  // The typed 2.5 was never confirmed, yet the step starts from it. The shared edit must show the
  // new value too, or a later commit would send the old text.
  EXPECT_EQ(TSubmitEdit::Shared()->text(), QStringLiteral("3.50"));
}

TEST_F(TitleControls, SwitchClickFlipsTheLockAndCommitsTheText) {
  TTitleEdit* angle = MakeEdit(11);
  TPropertyInfo info = TPropertyInfo::Make(TPropertyKind::SwitchAngle, "a");
  info.Value = 30;
  angle->SetValue(info);
  EXPECT_EQ(angle->LockStyle(), TLockStyle::Unlocked);
  // This point lies on the switch at the left, outside the value area. The click sends the stored
  // 30 along with the flipped switch, although nothing was typed.
  QTest::mouseClick(angle, Qt::LeftButton, {}, QPoint(6, 8));
  EXPECT_EQ(angle->LockStyle(), TLockStyle::Locked);
  EXPECT_TRUE(received.info.Switch);
  EXPECT_EQ(received.info.Value, 30);
  QTest::mouseClick(angle, Qt::LeftButton, {}, QPoint(6, 8));
  EXPECT_FALSE(received.info.Switch);
  // Switching off by click keeps the number, unlike committing an empty text, which switches off
  // and shows 0.
  EXPECT_EQ(angle->Text(), QStringLiteral("30"));
}

}  // namespace

// The shared pop-up list of the title combo boxes: keys, clicks, check mode and where it opens.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "ui/PopListBox.h"
#include "ui/TitleComboBox.h"
#include "ui/TitleReceiver.h"

using namespace homara;

namespace {

// Drives one five-entry title combo box in a shown window through real clicks and keys, and
// compares the combo's own selection with what its receiver is sent. Tests go through Open(),
// which clicks the value area and then stores the shared pop-up in list; until then list is null.
// The receiver callback keeps only the latest row and value and counts the calls in commits, so
// sent means something only after a commit. Check mode and packed choice lists are set up on the
// same combo inside their tests.
class PopList : public testing::Test {
 protected:
  PopList()
      : receiver_([this](int row, TPropertyInfo& info) {
          sentRow = row;
          sent = info;
          ++commits;
        }) {
    window.resize(300, 300);
    combo = new TTitleComboBox(&window);
    combo->SetTitle(QStringLiteral("运算"));
    // The high half of the tag, 2, is the row the receiver is expected to get back as sentRow.
    combo->SetTag((2 << 16) | 8);
    std::vector<TComboEntry> entries;
    for (const char* text : {"无", "并集", "差集", "交集", "切割"})
      entries.push_back({QString::fromUtf8(text)});
    combo->SetEntries(entries);
    combo->SetItemIndex(0);
    combo->setGeometry(20, 20, 120, 17);
    window.show();
    QApplication::setActiveWindow(&window);
  }

  // The ASSERT returns only from this helper, not from the test: after a failed opening list keeps
  // its old value, null on the first call.
  void Open() {
    QTest::mouseClick(combo, Qt::LeftButton, {}, combo->ValueRect().center());
    ASSERT_TRUE(combo->DroppedDown());
    list = TPopListBox::Shared();
  }

  QWidget window;
  // Owned by window as its child, so the fixture never deletes it.
  TTitleComboBox* combo;
  TPopListBox* list = nullptr;
  int commits = 0;
  int sentRow = -1;
  TPropertyInfo sent;

 private:
  // Declared last, so it is built after the fields its callback writes and destroyed before them.
  TTitleReceiverScope receiver_;
};

TEST_F(PopList, KeysMoveAcceptAndCancel) {
  struct Case {
    std::vector<Qt::Key> keys;
    int index;    // the combo's selection afterwards
    int commits;  // values sent
    bool open;    // still open
  };
  // Moving changes the combo's index at once, but a value goes out only when the choice ends with
  // a change. Down, Down shows 2 with nothing sent; Return then sends once, while Escape goes back
  // to 0. Down after End stays at 4.
  const Case cases[] = {
      {{Qt::Key_Down, Qt::Key_Down}, 2, 0, true},
      {{Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}, 2, 1, false},
      {{Qt::Key_Down, Qt::Key_Down, Qt::Key_Escape}, 0, 0, false},
      {{Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Enter}, 2, 1, false},
      {{Qt::Key_Up, Qt::Key_Return}, 0, 0, false},  // nothing changed, nothing sent
      {{Qt::Key_End, Qt::Key_Down, Qt::Key_Return}, 4, 1, false},
      {{Qt::Key_Down, Qt::Key_A}, 1, 1, false},  // any other key ends the choice
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "case ending in index " << c.index << " with " << c.keys.size()
                                    << " keys");
    // Earlier cases leave their own index behind. The count is cleared after SetItemIndex, so it
    // covers only what the keys cause.
    combo->SetItemIndex(0);
    commits = 0;
    Open();
    for (Qt::Key key : c.keys) QTest::keyClick(list, key);
    EXPECT_EQ(combo->ItemIndex(), c.index);
    EXPECT_EQ(commits, c.commits);
    EXPECT_EQ(combo->DroppedDown(), c.open);
    // Without a commit, sent and sentRow would still hold an earlier case's values.
    if (c.commits) {
      EXPECT_EQ(sentRow, 2);
      EXPECT_EQ(sent.Kind, TPropertyKind::Choice);
      // The value sent is one-based: index 2 is sent as 3.
      EXPECT_EQ(sent.Value, c.index + 1);
    }
    // The first case ends with the list open; the next Open() must start from a closed one.
    if (combo->DroppedDown()) list->CloseList(true);
  }
}

TEST_F(PopList, ClickPicksTheEntryAndClosesTheList) {
  Open();
  const int row = 3;
  // One pixel of border, three full rows, then half a row: the middle of row 3.
  QTest::mouseClick(list, Qt::LeftButton, {},
                    QPoint(10, 1 + row * list->RowHeight() + list->RowHeight() / 2));
  EXPECT_FALSE(combo->DroppedDown());
  EXPECT_EQ(combo->ItemIndex(), 3);
  EXPECT_EQ(sent.Value, 4);
  EXPECT_EQ(combo->Text(), QStringLiteral("交集"));
}

TEST_F(PopList, SizeAndPlace) {
  combo->SetDropDownCount(3);
  Open();
  // Three rows plus the border; a scroll bar for the other two entries.
  EXPECT_EQ(list->height(), 3 * list->RowHeight() + 2);
  EXPECT_GE(list->width(), combo->ValueRect().width() + combo->ButtonRect().width());
  // QRect::bottom() is the last row inside, 20 + 17 - 1 = 36, so the list starts at 37 without a
  // gap.
  EXPECT_EQ(list->y(), combo->geometry().bottom() + 1);
  // From row 0 four steps reach row 4, the last; with three rows visible, 2 to 4 show.
  for (int k = 0; k < 4; ++k) QTest::keyClick(list, Qt::Key_Down);
  EXPECT_EQ(list->TopRow(), 2);  // the current row is kept in view
  list->CloseList(true);

  // No room below: it opens above the combo.
  combo->move(20, 280);
  // The combo now covers 280 to 296 of a window 300 high, which leaves three pixels below it.
  Open();
  EXPECT_EQ(list->geometry().bottom() + 1, combo->y());
  // Moving the combo closes its list.
  combo->move(20, 200);
  EXPECT_FALSE(combo->DroppedDown());
}

TEST_F(PopList, CheckModeTogglesTicksAndStaysOpen) {
  combo->SetTag(0);  // the snap settings are not a property: only the handler hears them
  combo->SetCheckMode(true);
  std::vector<std::pair<int, bool>> toggles;
  combo->SetChoiceHandler([&](int index, bool checked) { toggles.emplace_back(index, checked); });
  Open();
  QTest::keyClick(list, Qt::Key_Down);
  QTest::keyClick(list, Qt::Key_Space);
  EXPECT_TRUE(combo->DroppedDown());
  // Two clicks on the same spot, two pixels into row 3, tick the entry and untick it again.
  QTest::mouseClick(list, Qt::LeftButton, {}, QPoint(30, 1 + 3 * list->RowHeight() + 2));
  EXPECT_TRUE(combo->DroppedDown());
  QTest::mouseClick(list, Qt::LeftButton, {}, QPoint(30, 1 + 3 * list->RowHeight() + 2));
  QTest::keyClick(list, Qt::Key_Escape);
  EXPECT_FALSE(combo->DroppedDown());
  EXPECT_EQ(toggles, (std::vector<std::pair<int, bool>>{{1, true}, {3, true}, {3, false}}));
  EXPECT_TRUE(combo->Entries()[1].checked);  // Escape takes nothing back
  EXPECT_FALSE(combo->Entries()[3].checked);
  EXPECT_EQ(commits, 0);
}

TEST_F(PopList, ChoiceListWithValues) {
  combo->SetListStyle(TListStyle::Colours);
  // The length is passed because the bytes contain NULs; without it the string would end after the
  // first name.
  const std::string list("\xBA\xEC\0\xFF\0\0\0\xC2\xCC\0\0\xFF\0\0", 14);  // 红 red, 绿 green
  combo->SetChoices(list);
  // The choices replace the fixture's five entries instead of joining them.
  ASSERT_EQ(combo->Entries().size(), 2u);
  EXPECT_EQ(combo->Entries()[0].text, QStringLiteral("红"));
  EXPECT_EQ(combo->Entries()[0].value, 0xFFu);
  EXPECT_EQ(combo->Entries()[1].value, 0xFF00u);
}

}  // namespace

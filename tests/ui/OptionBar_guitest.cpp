// The option bar: one title control per shown property (the camera's six in the camera modes),
// refresh on the fake clock that keeps controls in place, the value texts of every kind, edits
// read back from the object, the status prompt and typed values leaving as input events.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QVBoxLayout>
#include <cstdlib>
#include <stdexcept>
#include <vector>

#include "FakeUI.h"
#include "editing/WorkManager.h"
#include "foundation/AppState.h"
#include "foundation/FakePlatform.h"
#include "foundation/Gbk.h"
#include "foundation/UIBridge.h"
#include "foundation/UICodes.h"
#include "render/CameraGL.h"
#include "scene/EditAbleObject.h"
#include "scene/SceneHooks.h"
#include "ui/ContainerStatusBar.h"
#include "ui/DrawPanel.h"
#include "ui/OptionBar.h"
#include "ui/SlidePanel.h"
#include "ui/SubmitEdit.h"
#include "ui/TitleComboBox.h"
#include "ui/TitleCommit.h"
#include "ui/TitleEdit.h"

using namespace homara;

namespace {

// A property object as tools are: a list of descriptors, choice lists, a status prompt, and a
// change report after every write. Integers are clamped to 0 ... 255 like a copy count.
class TFakeObject final : public TEditAbleObject {
 public:
  // Indexes count from 1, so items[0] is property 1. Anything outside 1 to PropertyCount() yields
  // a default TPropertyInfo instead of an error. With throwOnRead set every read throws, valid
  // index or not, which is how a refresh is made to fail.
  void GetProperty(int index, TPropertyInfo& info) override {
    if (throwOnRead) throw std::runtime_error("broken property");
    info = index >= 1 && index <= static_cast<int>(items.size()) ? items[index - 1] : TPropertyInfo{};
  }
  // Takes over the new value but keeps the stored caption, then lets the hook run and reports the
  // change. An index out of range or a differing kind is ignored without a report.
  void SetProperty(int index, const TPropertyInfo& info) override {
    // Counted before any check, so even a rejected call shows up. A test that finds the count
    // unchanged has proved that the bar did not call SetProperty at all.
    ++writes;
    if (index < 1 || index > static_cast<int>(items.size())) return;
    TPropertyInfo& item = items[index - 1];
    if (info.Kind != item.Kind) return;
    // The assignment below replaces the whole descriptor, caption included, so the caption is set
    // aside first and put back afterwards.
    const std::string caption = item.Caption;
    item = info;
    item.Caption = caption;
    if (item.Kind == TPropertyKind::Integer) item.Value = std::clamp(item.Value, 0, 255);
    // The hook runs before Changing(), so whatever it alters in other properties is already in
    // place when the change is reported and the bar is asked to refresh.
    if (onWrite) onWrite(index);
    Changing();
  }
  void GetChoices(int index, std::string& text) override {
    text = index >= 1 && index <= static_cast<int>(choices.size()) ? choices[index - 1] : std::string();
  }
  void GetTitle(std::string& text) override { text = status; }
  int PropertyCount() override { return static_cast<int>(items.size()); }

  // Grows both lists together, because property n is items[n - 1] with choices[n - 1]. A property
  // without choices still gets an empty string; a test that erases or inserts directly must do so
  // in both lists.
  void Add(TPropertyInfo info, std::string choiceList = {}) {
    items.push_back(std::move(info));
    choices.push_back(std::move(choiceList));
  }

  std::vector<TPropertyInfo> items;
  std::vector<std::string> choices;
  std::string status;
  // Receives the index counted from 1, as SetProperty got it, and is called only for accepted
  // writes.
  std::function<void(int)> onWrite;
  bool throwOnRead = false;
  int writes = 0;
};

TPropertyInfo Item(TPropertyKind kind, const char* caption) {
  return TPropertyInfo::Make(kind, Gbk(caption));
}

// Joins the entries with a zero byte between them and none at the end: two entries A and B become
// A, zero, B. The string therefore has to be handled by its length, not as a C string.
std::string ChoiceList(std::initializer_list<const char*> entries) {
  std::string list;
  for (const char* entry : entries) {
    if (!list.empty()) list += '\0';
    list += Gbk(entry);
  }
  return list;
}

// The document's part: change reports of the current object reach the bar; camera notices (67)
// are passed on as the main window does; the non-modal form is idle.
class TDocumentStandIn final : public TSceneHooks, public TFakeUI {
 public:
  // Installs itself as the scene hooks, so a change report from the object arrives at
  // EditableChanged and becomes a refresh request. It keeps a reference to the bar and must be
  // destroyed before it.
  explicit TDocumentStandIn(TOptionBar& bar) : bar_(bar) {
    InstallSceneHooks(this);
    OnNotify = [this](int code) {
      // The pointer stays null until ShowCamera sets it, so camera notices sent before then are
      // ignored.
      if (code == kNotifyCameraChanged && camera) bar_.CameraChanged(*camera);
    };
    Answer(kRequestFormIdle, [](void*) { return true; });
  }
  // Takes the hooks out again, so that no later change report reaches a destroyed object.
  ~TDocumentStandIn() override { InstallSceneHooks(nullptr); }
  void ObjectChanged(TPickAbleObject&) override {}
  void EditableChanged(TEditAbleObject& object) override { bar_.RequestRefresh(&object); }
  void ObjectAdded(TPickAbleObject&) override {}
  void ObjectRemoved(TPickAbleObject&) override {}

  TCameraGL* camera = nullptr;

 private:
  TOptionBar& bar_;
};

class OptionBarTest : public testing::Test {
 protected:
  OptionBarTest() {
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    bar = new TOptionBar(&window);
    statusBar = new TContainerStatusBar(&window);
    layout->addWidget(bar);
    layout->addWidget(statusBar);
    bar->SetStatusBar(statusBar);
    bar->ShowCommand(QPixmap(), QStringLiteral("选择"));
    window.resize(1000, bar->height() + statusBar->height());
    window.show();
    document = std::make_unique<TDocumentStandIn>(*bar);
  }
  ~OptionBarTest() override {
    document.reset();
    delete bar;  // before the objects it may show
  }

  void ShowCamera() {
    document->camera = &camera;
    bar->SetTarget(TEditTarget{nullptr, &camera});
  }

  // Counts from 0, unlike property indexes: Control(0) usually shows property 1. Properties that
  // get no control shift the two further apart. A missing control makes at() throw.
  TTitlePanel* Control(int n) const { return bar->Controls().at(static_cast<std::size_t>(n)); }
  std::vector<std::string> Titles() const {
    std::vector<std::string> titles;
    for (TTitlePanel* c : bar->Controls()) titles.push_back(c->Title().toStdString());
    return titles;
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (TTitlePanel* c : bar->Controls()) texts.push_back(c->Text().toStdString());
    return texts;
  }
  // One edit is shared by the title controls and the status bar, so the click has to bring it to
  // this control before text is set; Return then commits. A failed ASSERT leaves only this helper,
  // and the calling test carries on.
  static void Type(TTitlePanel* control, const QString& text) {
    QTest::mouseClick(control, Qt::LeftButton, {}, control->ValueRect().center());
    TSubmitEdit* edit = TSubmitEdit::Shared();
    ASSERT_EQ(edit->Host(), control);
    edit->setText(text);
    QTest::keyClick(edit, Qt::Key_Return);
  }

  TFakePlatform platform;  // first: the camera and the bar take their timers from it
  TCameraGL camera;
  TFakeObject object;
  QWidget window;
  TOptionBar* bar = nullptr;
  TContainerStatusBar* statusBar = nullptr;
  std::unique_ptr<TDocumentStandIn> document;
};

TEST_F(OptionBarTest, CameraShowsItsSixPropertiesInARow) {
  ShowCamera();
  EXPECT_EQ(Titles(), (std::vector<std::string>{"投影", "视点", "视心", "上方", "景深", "比例"}));
  // The default camera: parallel, eye 15 m along x, depth 30 m, zoom 0.5 shown as 0.05 m.
  EXPECT_EQ(Texts(),
            (std::vector<std::string>{"平行", "15000/0/0", "0/0/0", "0.00/1.00/0.00", "30000", "50"}));
  // Must hold before the next line, which dereferences the result of the same cast.
  ASSERT_NE(qobject_cast<TTitleComboBox*>(Control(0)), nullptr);
  EXPECT_EQ(qobject_cast<TTitleComboBox*>(Control(0))->Entries().size(), 2u);
  // The tag packs the property index into the upper bits and the kind into the lower 16: property
  // 2 of kind 4 gives 131076.
  EXPECT_EQ(Control(1)->Tag(), (2 << 16) | 4);
  EXPECT_EQ(Control(4)->ButtonStyle(), TButtonStyle::Spin);
  EXPECT_EQ(Control(1)->ButtonStyle(), TButtonStyle::None);

  // Left to right after the command panel, 2 pixels apart; the content ends with the last one.
  int x = bar->CommandPanel().geometry().right() + 1 + 2;
  // QRect::right() is the last pixel inside, so 1 is added to reach the first free one, then 2 for
  // the gap. A control at 0 with width 100 has right() 99, and the next starts at 102.
  for (TTitlePanel* c : bar->Controls()) {
    EXPECT_EQ(c->x(), x);
    EXPECT_EQ(c->y(), 2);
    EXPECT_EQ(c->height(), 17);
    x = c->geometry().right() + 1 + 2;
  }
  // After the loop x already includes the gap for a control that does not follow, hence the 2
  // taken off.
  EXPECT_EQ(bar->Slide().ContentWidth(), x - 2);

  const QString shot = qEnvironmentVariable("HOMARA_SHOT_DIR");
  const QImage picture = window.grab().toImage();
  EXPECT_FALSE(picture.isNull());
  if (!shot.isEmpty()) picture.save(shot + QStringLiteral("/optionbar.png"));
}

TEST_F(OptionBarTest, WheelStepUpdatesTheSameControlsAfter100ms) {
  camera.SetViewWidth(800);
  camera.SetViewHeight(600);
  camera.UpdateProjection(96);
  ShowCamera();
  // Lets any refresh caused by the set-up run out, so the 100 ms measured below start with the
  // wheel step.
  platform.AdvanceBy(200);
  const std::vector<TTitlePanel*> before = bar->Controls();
  ASSERT_EQ(Texts()[5], "50");

  camera.WheelZoom(400, 300, 120);  // one notch at the centre: zoom × 1.12
  EXPECT_TRUE(bar->RefreshPending());
  platform.AdvanceBy(99);
  // One millisecond short of the delay the old text must still stand. The next step completes it:
  // zoom 0.5 × 1.12 = 0.56, shown as 56.
  EXPECT_EQ(Texts()[5], "50");
  platform.AdvanceBy(1);
  EXPECT_EQ(Texts()[5], "56");
  EXPECT_FALSE(bar->RefreshPending());
  // Compares pointers, not texts: the refresh must reuse the existing controls rather than build
  // new ones.
  EXPECT_EQ(bar->Controls(), before);
}

TEST_F(OptionBarTest, ValueTextsOfEveryKind) {
  struct Case {
    TPropertyKind kind;
    int value;
    double number;
    TVec4f vector;
    bool switchOn;
    const char* text;
  };
  const Case cases[] = {
      {TPropertyKind::Integer, 42, 0, {}, false, "42"},
      {TPropertyKind::Length, 0, 1.5, {}, false, "1500"},
      {TPropertyKind::Length, 0, 0.0625, {}, false, "62"},  // 62.5 mm: halves go to even
      {TPropertyKind::Length, 0, 0.1875, {}, false, "188"},
      {TPropertyKind::Real, 0, 0.125, {}, false, "0.12"},
      {TPropertyKind::Real, 0, -2.5, {}, false, "-2.50"},
      {TPropertyKind::Point, 0, 0, {0.5f, 1, 0, 0}, false, "500/1000/0"},
      {TPropertyKind::Point, 0, 0, {0.0625f, -0.1875f, 0, 0}, false, "62/-188/0"},
      {TPropertyKind::Direction, 0, 0, {0, 0.5f, -1, 0}, false, "0.00/0.50/-1.00"},
      {TPropertyKind::Text, 0, 0, {}, false, "客厅"},
      {TPropertyKind::LongText, 0, 0, {}, false, "客厅"},
      {TPropertyKind::YesNo, 1, 0, {}, false, "是"},
      {TPropertyKind::YesNo, 0, 0, {}, false, "否"},
      {TPropertyKind::SwitchAngle, 45, 0, {}, true, "45"},
      {TPropertyKind::SwitchLength, 0, 0.25, {}, false, "250"},
      {TPropertyKind::SwitchDirection, 0, 0, {1, 0, 0, 0}, true, "1.00/0.00/0.00"},
      {TPropertyKind::SwitchPoint, 0, 0, {0.1f, 0.2f, 0.3f, 0}, false, "100/200/300"},
      {TPropertyKind::SwitchPlane, 0, 0, {0, 0, 1, 0.5f}, true, "0.00/0.00/1.00/500"},
      // Display items show in status prompts only, never as controls.
      {TPropertyKind::Blank, 0, 0, {}, false, ""},
      {TPropertyKind::Counter, 3, 0, {}, false, "<项:3>"},
      {TPropertyKind::ShowPoint, 0, 0, {1, 2, 0.0625f, 0}, false, "<项:1000/2000/62>"},
      {TPropertyKind::ShowWhole, 0, 2.5, {}, false, "<项:2>"},
      {TPropertyKind::ShowWhole, 0, 3.5, {}, false, "<项:4>"},
      {TPropertyKind::ShowReal, 0, 0.125, {}, false, "<项:0.12>"},
      {TPropertyKind::ShowDouble, 0, 1234.5, {}, false, "<项:1234>"},
      {TPropertyKind::Label, 0, 0, {}, false, "<项>"},
  };
  // Checks each text directly and also adds the descriptor to the object, so cases[i] becomes
  // property i + 1 for the second loop. The sample text is set for all kinds, which shows that the
  // others ignore it.
  for (const Case& c : cases) {
    TPropertyInfo info = Item(c.kind, "项");
    info.Value = c.value;
    info.Number = c.number;
    info.Vector = c.vector;
    info.Switch = c.switchOn;
    info.Text = Gbk("客厅");
    object.Add(info);
    EXPECT_EQ(TitleValueText(info), c.text) << static_cast<int>(c.kind);
  }
  bar->SetObject(&object);

  // Here n counts controls while i counts properties. They part at the first kind that gets no
  // control, so the tag is worked out from i and the control is looked up with n.
  std::size_t n = 0;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    const int kind = static_cast<int>(c.kind);
    // Kind 10 and those from 16 up have no control; n must not advance for them.
    if (kind == 10 || kind >= 16) continue;
    SCOPED_TRACE(kind);
    ASSERT_LT(n, bar->Controls().size());
    TTitlePanel* control = Control(static_cast<int>(n++));
    // The fourth case, a length of kind 2, must carry (4 << 16) | 2.
    EXPECT_EQ(control->Tag(), (static_cast<int>(i + 1) << 16) | kind);
    EXPECT_EQ(control->Text().toStdString(), c.text);
    const bool hasSwitch = kind >= 11 && kind <= 15;
    EXPECT_EQ(control->LockStyle(),
              hasSwitch ? (c.switchOn ? TLockStyle::Locked : TLockStyle::Unlocked) : TLockStyle::None);
    const bool spin = kind == 1 || kind == 2 || kind == 3 || kind == 11 || kind == 12;
    EXPECT_EQ(control->ButtonStyle() == TButtonStyle::Spin, spin);
    EXPECT_EQ(qobject_cast<TTitleEdit*>(control) != nullptr, kind != 9);
  }
  // Catches surplus controls, which the loop alone would not notice.
  EXPECT_EQ(n, bar->Controls().size());
}

TEST_F(OptionBarTest, ChoicesShowTheEntryAndPickStyleByCaption) {
  TPropertyInfo operation = Item(TPropertyKind::Choice, "运算");
  // A choice's value counts from 1 while ItemIndex counts from 0: value 2 is the second entry, at
  // index 1.
  operation.Value = 2;
  object.Add(operation, ChoiceList({"无", "并集", "差集", "交集", "切割"}));
  TPropertyInfo colour = Item(TPropertyKind::Choice, "颜色");
  colour.Value = 1;
  std::string colours = Gbk("红");
  // The explicit length 5 is needed because the literal contains zero bytes. The first ends the
  // caption, the other four are the entry's value, low byte first, read back below as 0x020000FF.
  colours += std::string("\0\xFF\x00\x00\x02", 5);
  colours += Gbk("自定义");
  object.Add(colour, colours);
  bar->SetObject(&object);

  auto* combo = qobject_cast<TTitleComboBox*>(Control(0));
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(combo->Text().toStdString(), "并集");
  EXPECT_EQ(combo->ItemIndex(), 1);
  EXPECT_EQ(combo->DropDownCount(), 16);
  EXPECT_EQ(combo->ListStyle(), TListStyle::Plain);
  auto* swatches = qobject_cast<TTitleComboBox*>(Control(1));
  EXPECT_EQ(swatches->ListStyle(), TListStyle::Colours);
  EXPECT_EQ(swatches->Entries().at(0).value, 0x020000FFu);

  // Index 3 is the fourth entry, so the object receives 4.
  combo->PickEntry(3);
  EXPECT_EQ(object.items[0].Value, 4);
  EXPECT_EQ(combo->Text().toStdString(), "交集");
}

TEST_F(OptionBarTest, EditShowsWhatTheObjectTook) {
  object.Add(Item(TPropertyKind::Integer, "复制数量"));
  object.Add(Item(TPropertyKind::Length, "宽度"));
  object.Add(Item(TPropertyKind::YesNo, "连接"));
  bar->SetObject(&object);

  // The yes/no toggle flips with a click on its value.
  QTest::mouseClick(Control(2), Qt::LeftButton, {}, Control(2)->ValueRect().center());
  EXPECT_EQ(object.items[2].Value, 1);
  EXPECT_EQ(Control(2)->Text().toStdString(), "是");

  // The object clamps 300 to 255 while storing it, and the control must show the stored value
  // rather than the typed one.
  Type(Control(0), QStringLiteral("300"));
  EXPECT_EQ(object.items[0].Value, 255);
  EXPECT_EQ(Control(0)->Text().toStdString(), "255");

  // A text the kind does not accept writes nothing and clears the control.
  const int writes = object.writes;
  Type(Control(1), QStringLiteral("12a"));
  EXPECT_EQ(object.writes, writes);
  EXPECT_EQ(Control(1)->Text().toStdString(), "");

  // The camera clamps its zoom to 0.01: a scale of 0 comes back as 1 mm.
  ShowCamera();
  Type(Control(5), QStringLiteral("0"));
  EXPECT_FLOAT_EQ(camera.Zoom(), 0.01f);
  EXPECT_EQ(Control(5)->Text().toStdString(), "1");
}

TEST_F(OptionBarTest, WriteThatRenamesAnotherPropertyIsFollowed) {
  // Chamfer or fillet: the second property is "距离" or "半径" depending on the first.
  TPropertyInfo method = Item(TPropertyKind::Choice, "方法");
  method.Value = 1;
  object.Add(method, ChoiceList({"倒角", "圆角"}));
  object.Add(Item(TPropertyKind::SwitchLength, "距离"));
  // Runs inside SetProperty, so writing the first property renames the second before the change is
  // reported.
  object.onWrite = [this](int index) {
    if (index == 1) object.items[1].SetCaption(Gbk(object.items[0].Value == 2 ? "半径" : "距离"));
  };
  bar->SetObject(&object);
  TTitlePanel* first = Control(0);
  const int secondX = Control(1)->x();

  // Index 1 stores the value 2, for which the hook picks the second caption. The refresh then
  // comes from the object's own report, without a request from the test.
  qobject_cast<TTitleComboBox*>(first)->PickEntry(1);
  platform.AdvanceBy(100);
  EXPECT_EQ(Titles(), (std::vector<std::string>{"方法", "半径"}));
  EXPECT_EQ(Control(0), first);
  EXPECT_EQ(Control(1)->x(), secondX);  // the new control takes the old one's place
}

TEST_F(OptionBarTest, PropertyComingOrGoingTouchesOneControl) {
  object.Add(Item(TPropertyKind::Choice, "平面"), ChoiceList({"自由", "XY"}));
  object.Add(Item(TPropertyKind::Direction, "方向"));
  object.Add(Item(TPropertyKind::Length, "距离"));
  bar->SetObject(&object);
  // A copy of the pointers, kept to tell later which controls survived and which were replaced.
  const std::vector<TTitlePanel*> three = bar->Controls();
  const int directionX = three[1]->x();
  const int distanceX = three[2]->x();

  // A value half typed into the control of a property that goes is dropped, not written to
  // whatever property now has its index; the edit goes back to the status bar.
  QTest::mouseClick(three[1], Qt::LeftButton, {}, three[1]->ValueRect().center());
  // No Return follows, so the text remains uncommitted when its property disappears.
  TSubmitEdit::Shared()->setText(QStringLiteral("1/0/0"));
  const int writes = object.writes;

  const TPropertyInfo direction = object.items[1];
  object.items.erase(object.items.begin() + 1);
  object.choices.erase(object.choices.begin() + 1);
  // Changing the lists directly bypasses SetProperty and its report, so the refresh has to be
  // requested by hand.
  bar->RequestRefresh(&object);
  platform.AdvanceBy(100);
  EXPECT_EQ(object.writes, writes);
  EXPECT_EQ(TSubmitEdit::Shared()->Host(), statusBar);
  EXPECT_EQ(bar->Controls(), (std::vector<TTitlePanel*>{three[0], three[2]}));
  // The removed control is hidden but must still exist here, since the old pointer is used.
  EXPECT_TRUE(three[1]->isHidden());
  EXPECT_EQ(three[2]->x(), directionX);
  EXPECT_EQ(three[2]->Tag(), (2 << 16) | 2);  // written as property 2 from now on

  object.items.insert(object.items.begin() + 1, direction);
  object.choices.insert(object.choices.begin() + 1, std::string());
  bar->RequestRefresh(&object);
  platform.AdvanceBy(100);
  ASSERT_EQ(bar->Controls().size(), 3u);
  // Only the outer two are compared with the old pointers; the control in the middle may be a new
  // one and is checked by its position.
  EXPECT_EQ(Control(0), three[0]);
  EXPECT_EQ(Control(2), three[2]);
  EXPECT_EQ(Control(1)->x(), directionX);
  EXPECT_EQ(three[2]->x(), distanceX);

  // Nothing left to show: only the command panel, and the row shrinks to it.
  object.items.clear();
  bar->RequestRefresh(&object);
  platform.AdvanceBy(100);
  EXPECT_TRUE(bar->Controls().empty());
  EXPECT_EQ(bar->Slide().ContentWidth(), bar->CommandPanel().width());
}

TEST_F(OptionBarTest, StatusPromptAndTypedValues) {
  std::vector<TInputEvent> sent;
  // The handler refers to a local vector, while the bar lives until the fixture is destroyed.
  // Nothing may be typed after the test body ends.
  bar->SetTypedValueHandler([&](const TInputEvent& e) { sent.push_back(e); });
  object.status = Gbk("第一点<[Esc]退出>");
  object.Add(Item(TPropertyKind::Integer, "数量"));
  bar->SetObject(&object);
  EXPECT_EQ(statusBar->StatusText().toStdString(), "第一点<[Esc]退出>");

  // A value half typed into the status bar survives a refresh.
  TSubmitEdit* edit = TSubmitEdit::Shared();
  ASSERT_EQ(edit->Host(), statusBar);
  edit->setText(QStringLiteral("1000+5"));
  object.status = Gbk("下一点");
  bar->RequestRefresh(&object);
  platform.AdvanceBy(100);
  EXPECT_EQ(statusBar->StatusText().toStdString(), "下一点");
  EXPECT_EQ(edit->text().toStdString(), "1000+5");

  edit->setText(QStringLiteral("1000+500"));
  QTest::keyClick(edit, Qt::Key_Return);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].Event, input::Value);
  // The expression leaves as typed; the bar does not work out the sum.
  EXPECT_EQ(sent[0].Text, "1000+500");
  EXPECT_TRUE(edit->text().isEmpty());

  // Enter alone is sent too (tools close their line with it).
  QTest::keyClick(edit, Qt::Key_Return);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[1].Text, "");

  bar->SetObject(nullptr);
  EXPECT_TRUE(statusBar->StatusText().isEmpty());
  EXPECT_TRUE(bar->Controls().empty());
}

TEST_F(OptionBarTest, FailingRefreshStopsAndTakesTheFatalPath) {
  object.Add(Item(TPropertyKind::Integer, "数量"));
  bar->SetObject(&object);
  // Set only after the object is shown, so the first reading succeeds and the failure falls into
  // the timed refresh.
  object.throwOnRead = true;
  bar->RequestRefresh(&object);
  // The exception must be caught within the refresh; if it escaped, it would surface from this
  // call and fail the test.
  platform.AdvanceBy(100);
  EXPECT_FALSE(bar->RefreshPending());
  EXPECT_TRUE(AppState().FatalError);
  EXPECT_EQ(document->Notifies, std::vector<int>{59});
  // Reading works again before the bar lets go of the object, so the clean-up cannot run into the
  // same exception.
  object.throwOnRead = false;
  bar->SetObject(nullptr);
}

}  // namespace

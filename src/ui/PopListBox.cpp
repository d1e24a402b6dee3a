// See PopListBox.h.
#include "ui/PopListBox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

#include "ui/ControlGuard.h"
#include "ui/ControlPaint.h"
#include "ui/TitleComboBox.h"

namespace homara {
namespace {
// Drives one drop-down list that all title combos share. The entries stay in the owning combo; the
// list keeps only the cursor row, the first visible row and the entry to restore. OpenFor moves
// the list into the combo's window, and an application-wide event filter then watches for presses
// elsewhere. Keys and clicks end in CloseList, followed by PickEntry on the owner when a choice is
// made. Because the list becomes a child of that window it can be destroyed with it; the QPointer
// then turns null and Shared builds a new one.
QPointer<TPopListBox> g_popList;
constexpr int kScrollBarWidth = 16;
}  // namespace

TPopListBox::TPopListBox(QWidget* parent) : QWidget(parent), scroll_(new QScrollBar(Qt::Vertical, this)) {
  setFont(ControlFont());
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  scroll_->setFocusPolicy(Qt::NoFocus);
  // The scroll bar leads and top_ follows: scrolling code calls setValue, and this slot updates
  // top_ and repaints.
  connect(scroll_, &QScrollBar::valueChanged, this, [this](int value) {
    top_ = value;
    update();
  });
  hide();
}

TPopListBox* TPopListBox::Shared() {
  if (!g_popList) {
    g_popList = new TPopListBox();
    // Deletes the list while the application object still exists. If a window has already
    // destroyed it, the pointer is null and the delete does nothing.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] { delete g_popList.data(); });
  }
  return g_popList;
}

TPopListBox* TPopListBox::Existing() { return g_popList.data(); }

int TPopListBox::RowHeight() const { return QFontMetrics(ControlFont()).height() + 3; }

int TPopListBox::Count() const { return owner_ ? static_cast<int>(owner_->Entries().size()) : 0; }

void TPopListBox::OpenFor(TTitleComboBox* owner) {
  // The previous combo is closed before owner_ changes and without restoring, so it keeps the
  // entry it shows.
  if (owner_ && owner_ != owner && isVisible()) CloseList(false);
  owner_ = owner;
  original_ = owner->ItemIndex();
  current_ = original_;
  QWidget* window = owner->window();
  // setParent hides the widget, so show must come after it. Place also relies on the parent being
  // the combo's window, since it maps coordinates to it.
  if (parentWidget() != window) setParent(window);
  Reload();
  show();
  raise();
  setFocus(Qt::PopupFocusReason);
  qApp->installEventFilter(this);
}

void TPopListBox::Reload() {
  if (!owner_) return;
  // With 30 entries and a drop-down count of 16, rows_ is 16 and the scroll range 0 to 14.
  rows_ = std::min(Count(), owner_->DropDownCount());
  const bool scrollBar = Count() > rows_;
  // Set directly because the scroll bar emits no valueChanged when it already stands at 0.
  top_ = 0;
  scroll_->setVisible(scrollBar);
  scroll_->setRange(0, std::max(0, Count() - rows_));
  scroll_->setPageStep(std::max(1, rows_));
  scroll_->setValue(0);
  // An index past the end becomes "none"; SetCurrent alone would clamp it to the last entry and
  // write that into the combo.
  if (current_ >= Count()) current_ = -1;
  SetCurrent(current_);
  Place();
  update();
}

void TPopListBox::Place() {
  QWidget* window = parentWidget();
  if (!owner_ || !window) return;
  const int rowHeight = RowHeight();
  const bool scrollBar = Count() > rows_;
  const int valueWidth = owner_->ValueRect().width() + owner_->ButtonRect().width();
  int w = valueWidth;
  if (!owner_->ListWidthLocked()) w = std::max(valueWidth, owner_->NaturalListWidth(rowHeight, scrollBar));
  // Two extra pixels for the frame: 16 rows of 19 pixels give 306.
  const int h = rows_ * rowHeight + 2;
  const QPoint below = owner_->mapTo(window, QPoint(owner_->ValueRect().left(), owner_->height()));
  int x = below.x();
  int y = below.y();
  // Above the combo when there is no room below; shifted left to stay inside the window.
  if (y + h > window->height()) y = owner_->mapTo(window, QPoint(0, 0)).y() - h;
  if (x + w > window->width()) x = window->width() - w;
  x = std::max(0, x);
  // When the list fits neither below nor above, it is pinned to the window's top edge.
  y = std::max(0, y);
  setGeometry(x, y, w, h);
  scroll_->setGeometry(w - 1 - kScrollBarWidth, 1, kScrollBarWidth, h - 2);
}

void TPopListBox::CloseList(bool restore) {
  // hide can take the focus away, and focusOutEvent calls back into this method; the flag ends
  // that nested call.
  if (closing_) return;
  closing_ = true;
  qApp->removeEventFilter(this);
  // Check mode has nothing to restore, since its toggles were already made in the owner's entries.
  if (restore && owner_ && !owner_->CheckMode()) owner_->SetItemIndex(original_);
  hide();
  closing_ = false;
}

void TPopListBox::SetCurrent(int index) {
  if (Count() == 0) {
    current_ = -1;
    return;
  }
  // -1 means no current entry. With 10 entries, index 12 becomes 9, so the key handlers can pass
  // values past the end.
  current_ = std::clamp(index, -1, Count() - 1);
  if (current_ >= 0) {
    // Scrolls just far enough: with 16 rows from top_ 0, moving to entry 16 sets the bar to 1.
    if (current_ < top_) scroll_->setValue(current_);
    if (current_ >= top_ + rows_) scroll_->setValue(current_ - rows_ + 1);
  }
  // The combo shows the entry under the cursor while the list is open, as a drop-down list does.
  if (owner_ && !owner_->CheckMode() && current_ >= 0) owner_->SetItemIndex(current_);
  update();
}

void TPopListBox::Accept() {
  // Owner and choice are copied before closing, and the QPointer shows whether the combo still
  // exists afterwards. Choosing the original entry again does not call PickEntry.
  QPointer<TTitleComboBox> owner = owner_;
  const int chosen = current_;
  const bool changed = chosen != original_;
  const bool checkMode = owner && owner->CheckMode();
  CloseList(false);
  if (owner && !checkMode && chosen >= 0 && changed) owner->PickEntry(chosen);
}

int TPopListBox::RowAt(const QPoint& pos) const {
  if (pos.y() < 1 || pos.x() < 0 || pos.x() >= width()) return -1;
  // The first pixel line is the frame. With rows of 19 pixels and top_ 5, y = 40 gives 5 + 39 / 19
  // = 7.
  const int row = top_ + (pos.y() - 1) / RowHeight();
  // The second bound rejects the bottom frame line, which would otherwise count as one row too
  // many.
  return row < Count() && row < top_ + rows_ ? row : -1;
}

void TPopListBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QPalette& pal = palette();
  // WA_OpaquePaintEvent is set, so Qt does not clear the background and the whole rectangle has to
  // be filled here.
  p.fillRect(rect(), WindowColour());
  p.setPen(pal.color(QPalette::Shadow));
  p.drawRect(rect().adjusted(0, 0, -1, -1));
  if (!owner_) return;
  const int rowHeight = RowHeight();
  const int right = scroll_->isVisible() ? scroll_->x() : width() - 1;
  const bool checks = owner_->CheckMode();
  for (int k = 0; k < rows_ && top_ + k < Count(); ++k) {
    const int index = top_ + k;
    const TComboEntry& entry = owner_->Entries()[index];
    QRect row(1, 1 + k * rowHeight, right - 1, rowHeight);
    const bool selected = index == current_;
    if (selected) p.fillRect(row, pal.color(QPalette::Highlight));
    const QColor text = selected ? pal.color(QPalette::HighlightedText) : pal.color(QPalette::Text);
    if (checks) {
      DrawSwitch(p, QRect(row.left() + 1, row.top(), rowHeight, rowHeight), entry.checked);
      row.setLeft(row.left() + rowHeight);
    }
    PaintComboEntry(p, row, entry, owner_->ListStyle(), text);
  }
}

void TPopListBox::keyPressEvent(QKeyEvent* event) {
  GuardQtEntry([&] {
    const bool checkMode = owner_ && owner_->CheckMode();
    switch (event->key()) {
      case Qt::Key_Up:
        // With no current entry, Up starts at the first one.
        SetCurrent(current_ < 0 ? 0 : std::max(0, current_ - 1));
        break;
      case Qt::Key_Down:
        SetCurrent(current_ + 1);
        break;
      case Qt::Key_PageUp:
        SetCurrent(std::max(0, current_ - rows_));
        break;
      case Qt::Key_PageDown:
        SetCurrent(current_ + rows_);
        break;
      case Qt::Key_Home:
        SetCurrent(0);
        break;
      case Qt::Key_End:
        SetCurrent(Count() - 1);
        break;
      case Qt::Key_Escape:
        CloseList(true);
        break;
      case Qt::Key_Space:
        // In check mode Space flips the entry and leaves the list open, so several can be changed
        // in turn.
        if (checkMode) {
          if (current_ >= 0) owner_->ToggleEntry(current_);
          update();
          break;
        }
        Accept();
        break;
      default:
        // Enter and any other key end the choice with the entry under the cursor.
        Accept();
        break;
    }
    event->accept();
  });
}

void TPopListBox::mousePressEvent(QMouseEvent* event) {
  GuardQtEntry([&] {
    const int row = RowAt(event->position().toPoint());
    if (row < 0 || !owner_) return;
    if (owner_->CheckMode()) {
      current_ = row;
      owner_->ToggleEntry(row);
      update();
      return;
    }
    QPointer<TTitleComboBox> owner = owner_;
    CloseList(false);
    // Unlike Accept, a click calls PickEntry even for the entry that was already chosen.
    if (owner) owner->PickEntry(row);
  });
}

void TPopListBox::mouseMoveEvent(QMouseEvent* event) {
  // The highlight follows the pointer, as in any drop-down list.
  const int row = RowAt(event->position().toPoint());
  if (row >= 0 && row != current_) {
    // Set directly rather than through SetCurrent, so hovering neither scrolls the list nor
    // changes the entry the combo shows.
    current_ = row;
    update();
  }
}

void TPopListBox::wheelEvent(QWheelEvent* event) {
  // One notch of 120 units moves three rows; the scroll bar clamps the result to its range.
  scroll_->setValue(scroll_->value() - event->angleDelta().y() / 120 * 3);
  event->accept();
}

void TPopListBox::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  // Losing focus to a popup keeps the list open; any other loss cancels it and restores the
  // original entry.
  if (isVisible() && event->reason() != Qt::PopupFocusReason) CloseList(true);
}

bool TPopListBox::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::MouseButtonPress || !isVisible()) return false;
  QWidget* target = qobject_cast<QWidget*>(watched);
  // The application filter also sees events for objects that are not widgets, which fail the cast
  // and pass through. Presses on the list or its scroll bar are left to their own handlers.
  if (!target || target == this || isAncestorOf(target)) return false;
  // A press elsewhere closes the list; on its own combo it only closes it (no re-open).
  const bool onOwner = target == owner_.data();
  CloseList(true);
  // Returning true swallows the press on the combo; elsewhere the press still reaches its target.
  return onOwner;
}

}  // namespace homara

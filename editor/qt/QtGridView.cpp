#include "QtGridView.h"

#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <algorithm>
#include <vector>

#include "EditorWindow.h"
#include "Keys.h"
#include "QtCellEditor.h"
#include "QtGridModel.h"
#include "QtPlatform.h"
#include "SelectionColours.h"

namespace tavrel {
namespace {

// Draws the rows the editor holds selected as selected, and shows a cell's whole text as a
// tooltip only when it does not fit its cell.
class GridDelegate : public QStyledItemDelegate {
public:
    GridDelegate(const EditorWindow& editor, QObject* parent)
        : QStyledItemDelegate(parent), editor_(editor) {}

    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        if (editor_.IsRowSelected(index.row())) {
            option->state |= QStyle::State_Selected;
        } else {
            option->state &= ~QStyle::State_Selected;
            // A cell the last check found a problem in.
            if (editor_.CellHasProblem(index.row(), index.column())) {
                option->backgroundBrush = QColor(255, 214, 204);
            }
        }
        option->state &= ~QStyle::State_HasFocus;
    }

    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override {
        if (event->type() != QEvent::ToolTip) {
            return QStyledItemDelegate::helpEvent(event, view, option, index);
        }
        const QString text = index.data().toString();
        const int margin = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1);
        if (text.isEmpty() ||
            option.fontMetrics.horizontalAdvance(text) <= option.rect.width() - margin) {
            QToolTip::hideText();
            return true;
        }
        QToolTip::showText(event->globalPos(), text, view->viewport(), option.rect);
        return true;
    }

private:
    const EditorWindow& editor_;
};

// Columns are fitted to 1.4 times their widest text, which leaves short texts little room: the
// cells draw their text with a one-pixel margin instead of the style's wider one.
class NarrowMarginStyle : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        if (metric == PM_FocusFrameHMargin) return 0;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

// The digit of a key of the keyboard's digit row, by where the key lies rather than what the
// layout makes of it (Shift+1 on most layouts, or the unshifted row of a French one), or -1.
int DigitRowDigit(const QKeyEvent& event) {
#if defined(Q_OS_WIN)
    constexpr quint32 kOne = 0x02;  // scan codes 0x02 ("1") to 0x0B ("0")
#else
    constexpr quint32 kOne = 10;  // X keycodes 10 ("1") to 19 ("0")
#endif
    const quint32 code = event.nativeScanCode();
    if (code >= kOne && code < kOne + 10) return static_cast<int>((code - kOne + 1) % 10);
    return -1;
}

}  // namespace

QtGridView::QtGridView(QtGridModel& model, EditorWindow& editor, desktop::QtPlatform& platform,
                       QWidget* parent)
    : QTableView(parent), model_(model), editor_(editor), platform_(platform) {
    setModel(&model_);
    auto* style = new NarrowMarginStyle;
    style->setParent(this);
    setStyle(style);
    setItemDelegate(new GridDelegate(editor_, this));
    setSelectionBehavior(SelectRows);
    setSelectionMode(NoSelection);  // the editor's logic keeps the selection
    setEditTriggers(NoEditTriggers);
    setShowGrid(true);
    setWordWrap(false);
    setTabKeyNavigation(false);
    setSortingEnabled(false);
    setHorizontalScrollMode(ScrollPerPixel);
    setVerticalScrollMode(ScrollPerItem);
    setCornerButtonEnabled(false);

    desktop::KeepSelectionVisible(*this);

    // Fixed row heights and explicit column widths: nothing is sized to its contents, which
    // keeps a grid of a million rows as quick as a small one.
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    QHeaderView* header = horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setMinimumSectionSize(0);
    header->setStretchLastSection(false);
    header->setSectionsClickable(false);  // no sorting, no column selection
    header->setHighlightSections(false);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    connect(&model_, &QAbstractItemModel::modelReset, this, &QtGridView::ApplyColumnWidths);
    connect(header, &QHeaderView::sectionResized, this, [this] { editor_.OnGridLayoutChanged(); });
    ApplyColumnWidths();
}

// A column the table makes 0 pixels wide (title and cells all empty) is shown 1 pixel wide: the
// view paints every cell of a zero-width column that lies between visible ones, so a header of a
// million empty fields would cost a million cells a row at every paint.
int QtGridView::ShownWidth(int column) const {
    return std::max(1, model_.Table().ColumnWidth(column));
}

// Setting widths one by one on a header that updates itself costs time in proportion to the
// column count each (it finds where the column now lies on screen), so the header hears nothing
// until all are set; the most common width goes in as the default in one sweep, and only the
// others are set one by one. A table of millions of columns opens in time in proportion to them.
void QtGridView::ApplyColumnWidths() {
    const int count = model_.Table().ColumnCount();
    std::vector<int> tally(GridTable::kMaxColumnWidth + 1);
    for (int c = 0; c < count; ++c)
        ++tally[static_cast<std::size_t>(ShownWidth(c))];
    const int common =
        static_cast<int>(std::max_element(tally.begin(), tally.end()) - tally.begin());
    QHeaderView* header = horizontalHeader();
    {
        const QSignalBlocker quiet(header);
        header->setUpdatesEnabled(false);
        header->setDefaultSectionSize(common);
        for (int c = 0; c < count; ++c) {
            if (const int width = ShownWidth(c); width != common) header->resizeSection(c, width);
        }
        header->setUpdatesEnabled(true);
    }
    updateGeometries();
    header->viewport()->update();
    viewport()->update();
}

QRect QtGridView::CellRect(int row, int column) const {
    if (row < 0 || row >= model_.rowCount() || column < 0 || column >= model_.columnCount()) {
        return {};
    }
    return visualRect(model_.index(row, column));
}

void QtGridView::EnsureRowVisible(int row) {
    if (row >= 0 && row < model_.rowCount()) scrollTo(model_.index(row, 0), EnsureVisible);
}

void QtGridView::ScrollHorizontally(int dx) {
    QScrollBar* bar = horizontalScrollBar();
    bar->setValue(bar->value() + dx);
}

int QtGridView::RowsPerPage() const {
    const int rowHeight = verticalHeader()->defaultSectionSize();
    return rowHeight > 0 ? std::max(1, viewport()->height() / rowHeight) : 1;
}

KeyPress QtGridView::Translate(const QKeyEvent& event) {
    KeyPress key;
    key.ctrl = event.modifiers() & Qt::ControlModifier;
    key.shift = event.modifiers() & Qt::ShiftModifier;
    const int code = event.key();
    const int digit = DigitRowDigit(event);
    if (digit >= 0) {
        key.key = Key::DIGIT;
        key.character = static_cast<char>('0' + digit);
        return key;
    }
    if (code >= Qt::Key_A && code <= Qt::Key_Z) {
        key.key = Key::LETTER;
        key.character = static_cast<char>('A' + (code - Qt::Key_A));
        return key;
    }
    if (code >= Qt::Key_0 && code <= Qt::Key_9) {
        key.key = Key::DIGIT;
        key.character = static_cast<char>(code);
        return key;
    }
    switch (code) {
        case Qt::Key_Home: key.key = Key::HOME; break;
        case Qt::Key_End: key.key = Key::END; break;
        case Qt::Key_PageUp: key.key = Key::PAGE_UP; break;
        case Qt::Key_PageDown: key.key = Key::PAGE_DOWN; break;
        case Qt::Key_Up: key.key = Key::UP; break;
        case Qt::Key_Down: key.key = Key::DOWN; break;
        case Qt::Key_Left: key.key = Key::LEFT; break;
        case Qt::Key_Right: key.key = Key::RIGHT; break;
        case Qt::Key_Insert: key.key = Key::INSERT; break;
        case Qt::Key_Delete: key.key = Key::DELETE_KEY; break;
        case Qt::Key_Return:
        case Qt::Key_Enter: key.key = Key::ENTER; break;
        case Qt::Key_Escape: key.key = Key::ESCAPE; break;
        case Qt::Key_F3: key.key = Key::F3; break;
        case Qt::Key_F7: key.key = Key::F7; break;
        case Qt::Key_Space: key.key = Key::SPACE; break;
        case Qt::Key_Minus: key.key = Key::MINUS; break;
        case Qt::Key_Plus: key.key = Key::PLUS; break;
        case Qt::Key_Period: key.key = Key::PERIOD; break;
        default: key.key = Key::OTHER; break;
    }
    return key;
}

// Every key on the grid is the editor's: the grid does nothing else with it (no type-ahead
// search, no scrolling of its own).
void QtGridView::keyPressEvent(QKeyEvent* event) {
    platform_.NoteKey(*event);
    editor_.OnGridKey(Translate(*event));
    event->accept();
}

void QtGridView::mousePressEvent(QMouseEvent* event) {
    QTableView::mousePressEvent(event);
    if (event->button() != Qt::LeftButton) return;
    const QModelIndex hit = indexAt(event->position().toPoint());
    editor_.OnGridClick(hit.isValid() ? hit.row() : -1, hit.isValid() ? hit.column() : -1,
                        event->modifiers() & Qt::ShiftModifier,
                        event->modifiers() & Qt::ControlModifier);
}

// Moving the focus between the grid and its editor never ends an edit; anywhere else does, but
// for a menu: its popup, or the menu bar taking the keys (Alt), gives the focus back where it was.
void QtGridView::focusOutEvent(QFocusEvent* event) {
    QTableView::focusOutEvent(event);
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::PopupFocusReason || reason == Qt::MenuBarFocusReason) return;
    if (QApplication::focusWidget() != cellEditor_) editor_.OnFocusLeft();
}

void QtGridView::scrollContentsBy(int dx, int dy) {
    QTableView::scrollContentsBy(dx, dy);
    KeepTopRowWhole();
    editor_.OnGridLayoutChanged();
}

void QtGridView::updateGeometries() {
    QTableView::updateGeometries();
    KeepTopRowWhole();
    editor_.OnGridLayoutChanged();
}

// At the end of its scroll range the stock view lines the last row up with the bottom edge,
// which leaves the top row half hidden under the header. A list shows whole rows from the top;
// the scroll range already leaves room for the last row below them.
void QtGridView::KeepTopRowWhole() {
    QHeaderView* rows = verticalHeader();
    if (rows->count() == 0) return;
    const int top = rows->sectionPosition(verticalScrollBar()->value());
    if (top < 0 || rows->offset() == top) return;
    rows->setOffset(top);
    viewport()->update();
}

// Tab is one of the keys the grid swallows: the focus stays where it is.
bool QtGridView::focusNextPrevChild(bool) {
    return false;
}

// Scrolling a row into view never moves the columns sideways.
void QtGridView::scrollTo(const QModelIndex& index, ScrollHint hint) {
    const int left = horizontalScrollBar()->value();
    QTableView::scrollTo(index, hint);
    horizontalScrollBar()->setValue(left);
}

void QtGridView::RepaintRows(int first, int last) {
    if (first < 0 || last < 0) {
        viewport()->update();
        return;
    }
    const int top = rowAt(0);
    const int bottom = rowAt(viewport()->height() - 1);
    if (top < 0 || last < top || (bottom >= 0 && first > bottom)) return;  // none is shown
    const int from = rowViewportPosition(std::max(first, top));
    const int toRow = bottom < 0 ? last : std::min(last, bottom);
    const int to = rowViewportPosition(toRow) + rowHeight(toRow);
    viewport()->update(0, from, viewport()->width(), to - from);
}

}  // namespace tavrel

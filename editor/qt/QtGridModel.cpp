/*
 * Presents the document's table to Qt views as a flat table model and turns the document's change
 * notices into model signals. The model joins the document's listeners when built and leaves when
 * destroyed, so the document must outlive it. Each Before/After pair becomes a matching begin/end
 * pair, so the document has to send them in that order around its change.
 */
#include "QtGridModel.h"

#include "QtCp1252.h"

namespace tavrel {

QtGridModel::QtGridModel(TableDocument& document, QObject* parent)
    : QAbstractTableModel(parent), document_(document) {
    document_.AddListener(this);
}

QtGridModel::~QtGridModel() {
    document_.RemoveListener(this);
}

int QtGridModel::rowCount(const QModelIndex& parent) const {
    // Only the root has children: any valid parent gets zero rows.
    return parent.isValid() ? 0 : Table().RowCount();
}

int QtGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : Table().ColumnCount();
}

QVariant QtGridModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    if (role != Qt::DisplayRole) return {};
    // Display text only, cut before conversion: a 20000-byte cell shows its first 16384 bytes.
    return desktop::FromCp1252(Table().Cell(index.row(), index.column()).substr(0, kShownBytes));
}

QVariant QtGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return {};
    if (!Table().ColumnExists(section)) return {};
    return desktop::FromCp1252(Table().ColumnTitle(section).substr(0, kShownBytes));
}

Qt::ItemFlags QtGridModel::flags(const QModelIndex& index) const {
    // Not editable: cells are edited only in the window's own cell editor.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

void QtGridModel::BeforeRowsInserted(int first, int last) {
    beginInsertRows({}, first, last);
}

void QtGridModel::AfterRowsInserted(int, int) {
    endInsertRows();
}

void QtGridModel::BeforeRowsRemoved(int first, int last) {
    beginRemoveRows({}, first, last);
}

void QtGridModel::AfterRowsRemoved(int, int) {
    endRemoveRows();
}

// Rows at many places are one reset for the view: thousands of separate removals would cost
// seconds.
void QtGridModel::BeforeManyRowEdits() {
    beginResetModel();
}

void QtGridModel::AfterManyRowEdits(const std::vector<RowEdit>&) {
    endResetModel();
}

void QtGridModel::CellsChanged(int firstRow, int lastRow, int firstColumn, int lastColumn) {
    // Cells of rows or columns the table lacks were not stored.
    const QModelIndex from = index(firstRow, firstColumn);
    // Clamping refreshes the stored part of a range running past the table: rows 5 to 50 of a
    // 20-row table signal rows 5 to 19; a first row or column outside it gives an invalid index
    // and no signal.
    const QModelIndex to =
        index(std::min(lastRow, rowCount() - 1), std::min(lastColumn, columnCount() - 1));
    if (from.isValid() && to.isValid()) emit dataChanged(from, to, {Qt::DisplayRole});
}

void QtGridModel::BeforeReset() {
    beginResetModel();
}

void QtGridModel::AfterReset() {
    endResetModel();
}

}  // namespace tavrel

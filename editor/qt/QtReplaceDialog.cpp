/*
 * Builds the Replace and Go to Row dialogs from requests the editor's logic hands them, held by
 * reference, so each request must outlive its dialog. In Replace, each action button gathers the
 * fields into options, calls that button's function in the request and shows the returned text;
 * none of the three closes the dialog. Go to Row passes the typed text to the request's confirm
 * function and accepts only on true, so a refused number keeps it open.
 */
#include "QtReplaceDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "QtCp1252.h"

namespace tavrel {
namespace {

// An editable box listing the entries in the given order, with `text` in the edit field; NoInsert
// and no completer mean typed text neither joins the list nor is completed from it.
QComboBox* HistoryBox(const std::vector<std::string>& entries, const std::string& text,
                      QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);  // the history is the editor's to keep
    box->setCompleter(nullptr);
    // Width comes from 28 characters, not from the longest entry.
    box->setMinimumContentsLength(28);
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    for (const std::string& entry : entries)
        box->addItem(desktop::FromCp1252(entry));
    box->setEditText(desktop::FromCp1252(text));
    return box;
}

}  // namespace

QtReplaceDialog::QtReplaceDialog(const ReplaceDialogRequest& request, QWidget* parent)
    : QDialog(parent), request_(request) {
    setWindowTitle("Replace");
    auto* fields = new QFormLayout;
    find_ = HistoryBox(request.findEntries, request.initial.find, this);
    replacement_ = HistoryBox(request.replacementEntries, request.initial.replacement, this);
    fields->addRow("Fi&nd what:", find_);
    fields->addRow("Re&place with:", replacement_);
    matchCase_ = new QCheckBox("Match &case", this);
    wholeCell_ = new QCheckBox("Match &whole cell", this);
    columnOnly_ = new QCheckBox("In the &selected column only", this);
    matchCase_->setChecked(request.initial.matchCase);
    wholeCell_->setChecked(request.initial.wholeCell);
    columnOnly_->setChecked(request.initial.selectedColumnOnly);
    said_ = new QLabel(this);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* next = buttons->addButton("&Find Next", QDialogButtonBox::ActionRole);
    QPushButton* one = buttons->addButton("&Replace", QDialogButtonBox::ActionRole);
    QPushButton* all = buttons->addButton("Replace &All", QDialogButtonBox::ActionRole);
    QPushButton* close = buttons->addButton(QDialogButtonBox::Close);
    // Find Next is the default, so Enter in a field searches rather than replaces.
    next->setDefault(true);
    connect(next, &QPushButton::clicked, this, [this] { Press(request_.findNext); });
    connect(one, &QPushButton::clicked, this, [this] { Press(request_.replace); });
    connect(all, &QPushButton::clicked, this, [this] { Press(request_.replaceAll); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(matchCase_);
    layout->addWidget(wholeCell_);
    layout->addWidget(columnOnly_);
    layout->addWidget(said_);
    layout->addWidget(buttons);
}

// Positional fields: find, replacement, match case, whole cell, column only; both texts go back to
// Windows-1252 bytes.
ReplaceOptions QtReplaceDialog::Options() const {
    return {desktop::ToCp1252(find_->currentText()),
            desktop::ToCp1252(replacement_->currentText()), matchCase_->isChecked(),
            wholeCell_->isChecked(), columnOnly_->isChecked()};
}

void QtReplaceDialog::Press(const std::function<std::string(const ReplaceOptions&)>& button) {
    // Each press overwrites the previous message, so the line shows only the last button's
    // outcome.
    said_->setText(QString::fromStdString(button(Options())));
}

QString QtReplaceDialog::Said() const {
    return said_->text();
}

QtGoToDialog::QtGoToDialog(const GoToDialogRequest& request, QWidget* parent)
    : QDialog(parent), request_(request) {
    setWindowTitle("Go to Row");
    auto* layout = new QVBoxLayout(this);
    // The max keeps the range readable for an empty table: zero rows shows 1 to 1.
    layout->addWidget(
        new QLabel(QString("Row number (1 to %1):").arg(std::max(request.rows, 1)), this));
    number_ = new QLineEdit(this);
    layout->addWidget(number_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QtGoToDialog::Confirm);
    // Cancel rejects without consulting the request.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

QString QtGoToDialog::Text() const {
    return number_->text();
}

void QtGoToDialog::Confirm() {
    if (request_.confirm(number_->text().toStdString())) accept();
}

}  // namespace tavrel

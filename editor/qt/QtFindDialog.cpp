#include "QtFindDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "QtCp1252.h"

namespace tavrel {

QtFindDialog::QtFindDialog(const FindDialogRequest& findRequest, QWidget* parent)
    : QDialog(parent), request(findRequest) {
    setWindowTitle("Find");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Type in search string:", this));
    combo = new QComboBox(this);
    combo->setEditable(true);
    // The text is searched for exactly as typed: the box neither completes it from the history nor
    // swaps it for an entry that differs in letter case only.
    combo->setInsertPolicy(QComboBox::NoInsert);  // the history is the editor's to keep
    combo->setDuplicatesEnabled(true);
    combo->setCompleter(nullptr);
    combo->setMinimumContentsLength(24);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    for (const std::string& entry : request.entries)
        combo->addItem(desktop::FromCp1252(entry));
    combo->setEditText(desktop::FromCp1252(request.text));
    combo->lineEdit()->selectAll();
    layout->addWidget(combo);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QtFindDialog::Confirm);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

void QtFindDialog::Confirm() {
    const std::string text = desktop::ToCp1252(combo->currentText());
    if (!request.confirm(text)) return;  // refused: the dialog stays open
    searchText = text;
    accept();
}

}  // namespace tavrel

/*
 * Builds the About dialog: the icon top left, the about lines beside it, a two-column grid of keys
 * below them, and an OK button that closes it.
 */
#include "QtAboutBox.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "AboutText.h"
#include "ProgramIcon.h"

namespace tavrel {

QtAboutBox::QtAboutBox(QWidget* parent) : QDialog(parent) {
    setWindowTitle(kAboutTitle);
    auto* icon = new QLabel(this);
    icon->setPixmap(ProgramIcon().pixmap(32, 32));

    auto* text = new QVBoxLayout;
    for (const char* line : kAboutLines)
        text->addWidget(new QLabel(line, this));
    auto* keys = new QGridLayout;
    // One key per line, with a tab before its meaning; a line without a tab leaves the second
    // column empty, since value(1) then gives an empty string.
    const QStringList lines = QString(kAboutKeys).split('\n');
    for (int i = 0; i < lines.size(); ++i) {
        const QStringList parts = lines[i].split('\t');
        keys->addWidget(new QLabel(parts.value(0), this), i, 0);
        keys->addWidget(new QLabel(parts.value(1), this), i, 1);
    }
    text->addSpacing(8);
    text->addLayout(keys);

    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addLayout(text);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(buttons);
    setSizeGripEnabled(false);
    // The dialog takes its contents' size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

}  // namespace tavrel

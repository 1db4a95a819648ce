#include "QtPlatform.h"

#include <QAction>
#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMessageBox>

#include "HostPaths.h"
#include "X11Keyboard.h"

namespace desktop {

namespace {

// "CSV Files (*.csv)|*.csv||" becomes the dialog's "CSV Files (*.csv)".
QString DialogFilter(const std::string& filter) {
    const QStringList parts = QString::fromLocal8Bit(filter).split('|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty()) break;
        const QString patterns = parts[i + 1].split(';').join(' ');
        filters << (parts[i].contains('(') ? parts[i] : parts[i] + " (" + patterns + ")");
    }
    return filters.join(";;");
}

std::optional<std::string> RunFileDialog(QWidget* parent, const Platform::FileDialog& request,
                                         QFileDialog::AcceptMode mode) {
    QFileDialog dialog(parent);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                       : QFileDialog::AnyFile);
    dialog.setNameFilter(DialogFilter(request.filter));
    dialog.setDefaultSuffix(QString::fromLocal8Bit(request.defaultExtension));
    const QFileInfo initial(PathToQt(request.initialName));
    if (!request.initialName.empty()) {
        dialog.setDirectory(initial.absolutePath());
        if (!initial.fileName().contains('*')) dialog.selectFile(initial.fileName());
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return PathFromQt(dialog.selectedFiles().first());
}

// Ctrl+C copies a message box as a Windows message box does: its caption, its text and its
// buttons between dashed lines, ready to paste into a report of what the program said.
void CopyOnCtrlC(QMessageBox& box) {
    auto* copy = new QAction(&box);
    copy->setShortcut(QKeySequence::Copy);
    QObject::connect(copy, &QAction::triggered, &box, [&box] {
        const QString line = "---------------------------\n";
        QString buttons;
        for (const QAbstractButton* button : box.buttons()) {
            buttons += button->text().remove('&') + "   ";
        }
        QApplication::clipboard()->setText(line + box.windowTitle() + "\n" + line + box.text() +
                                           "\n" + line + buttons + "\n" + line);
    });
    box.addAction(copy);
}

}  // namespace

Platform::Answer QtPlatform::ShowMessage(const std::string& caption, const std::string& text,
                                         Buttons buttons, Icon icon) {
    QMessageBox box(icon == Icon::STOP ? QMessageBox::Critical : QMessageBox::Warning,
                    QString::fromStdString(caption), QString::fromStdString(text),
                    QMessageBox::NoButton, owner_);
    switch (buttons) {
        case Buttons::OK:
            box.setStandardButtons(QMessageBox::Ok);
            break;
        case Buttons::YES_NO:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            break;
        case Buttons::YES_NO_CANCEL:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            break;
    }
    CopyOnCtrlC(box);
    switch (box.exec()) {
        case QMessageBox::Yes:
            return Answer::YES;
        case QMessageBox::No:
            return Answer::NO;
        case QMessageBox::Cancel:
            return Answer::CANCEL;
        default:
            return buttons == Buttons::YES_NO_CANCEL ? Answer::CANCEL : Answer::OK;
    }
}

std::optional<std::string> QtPlatform::AskOpenFile(const FileDialog& dialog) {
    return RunFileDialog(owner_, dialog, QFileDialog::AcceptOpen);
}

std::optional<std::string> QtPlatform::AskSaveFile(const FileDialog& dialog) {
    return RunFileDialog(owner_, dialog, QFileDialog::AcceptSave);
}

// The keyboard's own lock state where the platform tells it (X11). Elsewhere Qt tells it only
// through the text of a typed letter: with Shift up an upper case letter means Caps Lock is on,
// with Shift down a lower case one; Ctrl spoils the text, so the state last seen stands in then.
bool QtPlatform::CapsLockOn() {
    if (const std::optional<bool> locked = X11CapsLock()) return *locked;
    return capsLock_;
}

void QtPlatform::NoteKey(const QKeyEvent& event) {
    const QString text = event.text();
    if (text.size() == 1 && text[0].isLetter() && !(event.modifiers() & Qt::ControlModifier)) {
        const bool shift = event.modifiers() & Qt::ShiftModifier;
        capsLock_ = text[0].isUpper() != shift;
    }
}

void QtPlatform::SetClipboardText(const std::string& text) {
    QApplication::clipboard()->setText(QString::fromStdString(text));
}

std::optional<std::string> QtPlatform::ClipboardText() {
    const QString text = QApplication::clipboard()->text();
    if (text.isNull()) return std::nullopt;
    return text.toStdString();
}

void QtPlatform::ShowWaitCursor(bool shown) {
    if (shown) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        QApplication::restoreOverrideCursor();
    }
}

}  // namespace desktop

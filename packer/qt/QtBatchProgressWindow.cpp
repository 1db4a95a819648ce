/*
 * A modal dialog with a label, a progress bar and Cancel. Cancel, Escape (reject) and the close
 * box do not close it; each emits CancelRequested. Only Finish, which sets finished_ and hides it,
 * ends it.
 */
#include "QtBatchProgressWindow.h"

#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace brisko {

QtBatchProgressWindow::QtBatchProgressWindow(const QString& title, int steps, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(title);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowModality(Qt::ApplicationModal);
    auto* layout = new QVBoxLayout(this);
    label_ = new QLabel(this);
    // About 50 average characters wide, so a long scenario text does not keep resizing the dialog.
    label_->setMinimumWidth(fontMetrics().averageCharWidth() * 50);
    layout->addWidget(label_);
    bar_ = new QProgressBar(this);
    bar_->setRange(0, steps);
    bar_->setValue(0);
    layout->addWidget(bar_);
    cancel_ = new QPushButton("Cancel", this);
    layout->addWidget(cancel_, 0, Qt::AlignRight);
    connect(cancel_, &QPushButton::clicked, this, &QtBatchProgressWindow::reject);
}

void QtBatchProgressWindow::ShowStep(int step, const QString& text, bool cancellable) {
    // A negative step keeps the bar where it is, so only the text changes.
    if (step >= 0) bar_->setValue(step);
    label_->setText(text);
    cancel_->setEnabled(cancellable);
}

int QtBatchProgressWindow::Steps() const {
    return bar_->maximum();
}

QString QtBatchProgressWindow::Text() const {
    return label_->text();
}

void QtBatchProgressWindow::reject() {
    // Does not call QDialog::reject, so the window stays up after Cancel; after Finish, nothing is
    // emitted.
    if (!finished_) Q_EMIT CancelRequested();
}

void QtBatchProgressWindow::Finish() {
    finished_ = true;
    hide();
}

void QtBatchProgressWindow::closeEvent(QCloseEvent* event) {
    if (finished_) {
        event->accept();
        return;
    }
    // Ignored, so the window stays open until Finish.
    event->ignore();
    Q_EMIT CancelRequested();
}

}  // namespace brisko

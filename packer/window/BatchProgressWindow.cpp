/*
 * Shows the Qt progress window of the batch and turns every way of dismissing it into one cancel
 * request. The Cancel button, Escape and the close box all end in reject, which emits
 * CancelRequested at most once. The window stays until Finish marks it finished and hides it.
 */
#include "BatchProgressWindow.h"

#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace brisko {

BatchProgressWindow::BatchProgressWindow(const QString& title, int scenarios, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(title);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Application-modal, so no other window of the program takes input while it is up.
    setWindowModality(Qt::ApplicationModal);
    auto* layout = new QVBoxLayout(this);
    label_ = new QLabel(this);
    label_->setMinimumWidth(fontMetrics().averageCharWidth() * 50);
    layout->addWidget(label_);
    bar_ = new QProgressBar(this);
    bar_->setRange(0, scenarios);
    bar_->setValue(0);
    layout->addWidget(bar_);
    cancel_ = new QPushButton("Cancel", this);
    layout->addWidget(cancel_, 0, Qt::AlignRight);
    connect(cancel_, &QPushButton::clicked, this, &BatchProgressWindow::reject);
}

void BatchProgressWindow::ShowScenario(int index, const QString& text) {
    bar_->setValue(index);
    // Once cancelled, the bar still moves but the label keeps the cancelling notice.
    if (!cancelled_) label_->setText(text);
}

QString BatchProgressWindow::Text() const {
    return label_->text();
}

void BatchProgressWindow::reject() {
    if (cancelled_ || finished_) return;
    cancelled_ = true;
    label_->setText(kCancellingText);
    cancel_->setEnabled(false);
    Q_EMIT CancelRequested();
}

void BatchProgressWindow::Finish() {
    finished_ = true;
    hide();
}

void BatchProgressWindow::closeEvent(QCloseEvent* event) {
    if (finished_) {
        event->accept();
        return;
    }
    // Ignoring the event keeps the window open until Finish.
    event->ignore();
    reject();
}

}  // namespace brisko

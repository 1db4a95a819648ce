// The progress window of Build ZPK on Qt: which scenario is being built, how far the batch is,
// and Cancel. It stays up, modal, until the batch has really stopped: Cancel (its button, Escape
// or its close box) only asks the batch to stop after the scenario being built.
#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

namespace brisko {

class QtBatchProgressWindow : public QDialog {
    Q_OBJECT

public:
    QtBatchProgressWindow(const QString& title, int steps, QWidget* parent);

    // The step the batch is at (-1: as it was) and what it does; without Cancel once cancelled.
    void ShowStep(int step, const QString& text, bool cancellable);
    int Steps() const;
    QString Text() const;
    QPushButton& CancelButton() { return *cancel_; }

    void reject() override;
    void Finish();

Q_SIGNALS:
    void CancelRequested();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QLabel* label_ = nullptr;
    QProgressBar* bar_ = nullptr;
    QPushButton* cancel_ = nullptr;
    bool finished_ = false;
};

}  // namespace brisko

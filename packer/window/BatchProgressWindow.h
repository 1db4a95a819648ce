// The progress window of Build ZPK: which scenario is being built, how far the batch is, and
// Cancel. It stays up, modal, until the batch has really stopped: Cancel (its button, Escape or
// its close box) only asks the batch to stop after the scenario being built, and says so.
#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

namespace brisko {

class BatchProgressWindow : public QDialog {
    Q_OBJECT

public:
    static constexpr const char* kCancellingText = "Cancelling after the scenario being built...";

    BatchProgressWindow(const QString& title, int scenarios, QWidget* parent);

    // The scenario being built, counted from 0, and its text; ignored once cancelled.
    void ShowScenario(int index, const QString& text);
    bool Cancelled() const { return cancelled_; }
    QString Text() const;

    // Escape and the close box cancel; the window goes only when the batch is over.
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
    bool cancelled_ = false;
    bool finished_ = false;
};

}  // namespace brisko

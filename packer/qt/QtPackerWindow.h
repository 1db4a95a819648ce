// The pack creator's window on Qt: a fixed dialog with the folder, pack and contents lists, the
// status line and the buttons, laid out in dialog units. It draws what the pack creator's logic
// (PackerWindow) holds and reports clicks, keys and selection changes to it.
#pragma once

#include <QDialog>
#include <QEventLoop>
#include <memory>

#include "PackerView.h"
#include "PackerWindow.h"
#include "QtPlatform.h"

class QListWidget;
class QPlainTextEdit;

namespace brisko {

class QtBatchProgressWindow;

class QtPackerWindow : public QDialog, public PackerView {
    Q_OBJECT

public:
    QtPackerWindow(desktop::QtPlatform& platform, PackerSetup setup,
                   FileLayer& files = FileLayer::System(), QWidget* parent = nullptr);
    ~QtPackerWindow() override;

    PackerWindow& Packer() { return *packer; }
    // The control with an id (a list, the status box or a button).
    QWidget* Control(int id) const;
    QListWidget* List(int id) const;
    QPlainTextEdit* StatusBox() const { return statusBox; }
    QtBatchProgressWindow* Progress() const { return progress.get(); }

    // PackerView.
    void ShowList(int listId, const std::vector<std::string>& texts) override;
    void SetStatus(const std::string& text) override;
    void EndWindow() override;
    void ShowProgress(const std::string& title, int steps) override;
    void SetProgress(int step, const std::string& text, bool cancellable) override;
    void HideProgress() override;
    void RunModalLoop() override;
    void EndModalLoop() override;
    void PostToWindow(std::function<void()> call) override;

    // Escape and the close box.
    void reject() override;

Q_SIGNALS:
    // The batch build has reached a scenario (index from 0), on the window's thread.
    void BatchProgressed(int index, int count);

protected:
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void BuildControls();
    void BuildCommands();

    desktop::QtPlatform& platform;
    std::unique_ptr<PackerWindow> packer;
    QListWidget* folderList = nullptr;
    QListWidget* packList = nullptr;
    QListWidget* contentsList = nullptr;
    QPlainTextEdit* statusBox = nullptr;
    std::unique_ptr<QtBatchProgressWindow> progress;
    QEventLoop* modalLoop = nullptr;
    bool endApproved = false;
};

}  // namespace brisko

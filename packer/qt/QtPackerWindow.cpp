// The window's controls, their places, and what the pack creator's logic asks of them.
#include "QtPackerWindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include "QtBatchProgressWindow.h"
#include "QtGeometry.h"

namespace brisko {
namespace {

// A control's place in dialog units.
struct Place {
    int id;
    int x, y, width, height;
};

// Places are in dialog units and become pixels in BuildControls through the window font's units.
constexpr Place kFolderList{PackerWindow::ID_FOLDER_LIST, 8, 7, 111, 128};
constexpr Place kPackList{PackerWindow::ID_PACK_LIST, 136, 7, 111, 128};
constexpr Place kStatusBox{PackerWindow::ID_STATUS_BOX, 8, 139, 304, 24};
constexpr Place kContentsList{PackerWindow::ID_CONTENTS_LIST, 8, 168, 240, 75};

struct Button {
    Place place;
    const char* text;
    bool shown;
};

// A button marked not shown is still made and placed, so Control can find it by id.
const Button kButtons[] = {
    {{PackerWindow::ID_CLOSE, 255, 6, 62, 16}, "Close", true},
    {{PackerWindow::ID_CREATE_PACK, 255, 28, 62, 16}, "Create ZPK file", true},
    {{PackerWindow::ID_EXTRACT_PACK, 255, 46, 62, 16}, "Extract ZPK File", false},
    {{PackerWindow::ID_CHECK_SUM, 255, 64, 62, 16}, "Check Sum", false},
    {{PackerWindow::ID_CREATE_MAIN_FILE, 255, 95, 62, 16}, "Create Main file", false},
    {{PackerWindow::ID_BUILD_PACKS, 255, 170, 62, 16}, "Build ZPK", false},
};

// The window's client area in dialog units.
constexpr int kWidthUnits = 319;
constexpr int kHeightUnits = 250;

void Identify(QWidget& widget, int id) {
    // This object name is what Control looks up.
    widget.setObjectName(QString("control%1").arg(id));
    widget.setProperty("controlId", id);
}

}  // namespace

QtPackerWindow::QtPackerWindow(desktop::QtPlatform& platformServices, PackerSetup setup,
                               FileLayer& files, QWidget* parent)
    : QDialog(parent), platform(platformServices) {
    // The platform services are tied to this window before the logic that uses them is made.
    platform.SetOwner(this);
    packer = std::make_unique<PackerWindow>(platform, *this, std::move(setup), files);
    setWindowTitle(PackerWindow::kTitle);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    BuildControls();
    BuildCommands();
    // Runs last, after the lists, buttons and actions exist, because the logic may fill lists
    // through ShowList, which needs List to find them.
    packer->Start();
}

QtPackerWindow::~QtPackerWindow() = default;

void QtPackerWindow::BuildControls() {
    const desktop::DialogUnits units = desktop::QtDialogUnits(font());
    // The client area is fixed at 319 by 250 units, so its pixel size follows the font.
    setFixedSize(units.X(kWidthUnits), units.Y(kHeightUnits));
    const auto place = [&units](QWidget& widget, const Place& at) {
        Identify(widget, at.id);
        widget.setGeometry(desktop::ToQRect(units.ToPixels(at.x, at.y, at.width, at.height)));
    };
    const auto makeList = [&](const Place& at) {
        auto* list = new QListWidget(this);
        place(*list, at);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list->setUniformItemSizes(true);
        const int id = at.id;
        connect(list, &QListWidget::itemSelectionChanged, this, [this, list, id] {
            const QList<QListWidgetItem*> items = list->selectedItems();
            // The row reported is -1 when the selection became empty.
            packer->OnSelectionChanged(id, items.isEmpty() ? -1 : list->row(items.first()));
        });
        return list;
    };
    folderList = makeList(kFolderList);
    packList = makeList(kPackList);
    statusBox = new QPlainTextEdit(this);
    place(*statusBox, kStatusBox);
    statusBox->setReadOnly(true);
    contentsList = makeList(kContentsList);

    for (const Button& b : kButtons) {
        auto* button = new QPushButton(b.text, this);
        place(*button, b.place);
        button->setVisible(b.shown);
        const int id = b.place.id;
        connect(button, &QPushButton::clicked, this, [this, id] { packer->OnCommand(id); });
        // The default button, so Enter in the window means Close.
        if (id == PackerWindow::ID_CLOSE) button->setDefault(true);
    }
    folderList->setFocus();
}

// The hidden buttons' commands are reached by keys and context menus; the lists' tips tell how.
void QtPackerWindow::BuildCommands() {
    for (const CommandKey& key : PackerWindow::CommandKeys()) {
        auto* action = new QAction(key.text, this);
        // The letter is used as a Qt key code, which equals the uppercase ASCII letter (for
        // example 'B' gives Ctrl+B).
        action->setShortcut(QKeySequence(Qt::CTRL | static_cast<Qt::Key>(key.letter)));
        // The shortcut works wherever focus is inside this window, not only in one control.
        action->setShortcutContext(Qt::WindowShortcut);
        // The id stored here is what contextMenuEvent filters by.
        action->setData(key.id);
        const int id = key.id;
        connect(action, &QAction::triggered, this, [this, id] { packer->OnCommand(id); });
        addAction(action);
    }
    folderList->setToolTip(QString::fromStdString(PackerWindow::FolderListTip()));
    packList->setToolTip(QString::fromStdString(PackerWindow::PackListTip()));
}

void QtPackerWindow::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    const bool onPacks = packList->geometry().contains(event->pos());
    for (QAction* action : actions()) {
        const int id = action->data().toInt();
        // Over the pack list the menu holds only Build ZPK; anywhere else it holds every other
        // command.
        if ((id == PackerWindow::ID_BUILD_PACKS) != onPacks) menu.addAction(action);
    }
    menu.exec(event->globalPos());
}

QWidget* QtPackerWindow::Control(int id) const {
    return findChild<QWidget*>(QString("control%1").arg(id));
}

QListWidget* QtPackerWindow::List(int id) const {
    switch (id) {
        case PackerWindow::ID_FOLDER_LIST:
            return folderList;
        case PackerWindow::ID_PACK_LIST:
            return packList;
        case PackerWindow::ID_CONTENTS_LIST:
            return contentsList;
        default:
            return nullptr;
    }
}

void QtPackerWindow::ShowList(int listId, const std::vector<std::string>& texts) {
    QListWidget* list = List(listId);
    if (!list) return;
    // Filling is no change of selection the commands should hear of.
    const QSignalBlocker quiet(list);
    list->clear();
    for (const std::string& text : texts) {
        auto* item = new QListWidgetItem(QString::fromStdString(text));
        item->setToolTip(item->text());  // a long name is cut short in the list
        list->addItem(item);
    }
    // Leaves no row current, so a freshly filled list starts with nothing selected.
    list->setCurrentRow(-1);
}

void QtPackerWindow::SetStatus(const std::string& text) {
    statusBox->setPlainText(QString::fromStdString(text));
}

void QtPackerWindow::EndWindow() {
    // With endApproved set, a close event that follows is let through without asking the logic
    // again.
    endApproved = true;
    accept();
}

void QtPackerWindow::reject() {
    // Escape closes the window only if the logic agrees.
    if (packer->OnCloseRequested()) QDialog::reject();
}

void QtPackerWindow::closeEvent(QCloseEvent* event) {
    if (endApproved || packer->OnCloseRequested()) {
        QDialog::closeEvent(event);
    } else {
        event->ignore();
    }
}

void QtPackerWindow::ShowProgress(const std::string& title, int steps) {
    // Replaces and frees any earlier progress window.
    progress = std::make_unique<QtBatchProgressWindow>(QString::fromStdString(title), steps, this);
    connect(progress.get(), &QtBatchProgressWindow::CancelRequested, this,
            [this] { packer->OnCancelBatch(); });
    progress->show();
}

void QtPackerWindow::SetProgress(int step, const std::string& text, bool cancellable) {
    if (!progress) return;
    progress->ShowStep(step, QString::fromStdString(text), cancellable);
    // Emitted only for real steps while the batch can still be cancelled.
    if (step >= 0 && cancellable) Q_EMIT BatchProgressed(step, progress->Steps());
}

void QtPackerWindow::HideProgress() {
    // Finish comes before the reset, so hiding the dialog does not emit CancelRequested.
    if (progress) progress->Finish();
    progress.reset();
}

void QtPackerWindow::RunModalLoop() {
    QEventLoop loop;
    modalLoop = &loop;
    // Blocks in a nested event loop until EndModalLoop quits it. modalLoop points at the loop only
    // while it runs.
    loop.exec();
    modalLoop = nullptr;
}

void QtPackerWindow::EndModalLoop() {
    // Does nothing when no loop is running.
    if (modalLoop) modalLoop->quit();
}

void QtPackerWindow::PostToWindow(std::function<void()> call) {
    // Queued with this window as context, so the call runs later in the window's thread and event
    // loop, even when posted from another thread.
    QMetaObject::invokeMethod(this, std::move(call), Qt::QueuedConnection);
}

}  // namespace brisko

// The window's controls, their places, and the dispatch of their commands.
#include "PackerWindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>

#include "BatchProgressWindow.h"
#include "DialogUnits.h"
#include "FolderOps.h"
#include "NameLists.h"

namespace brisko {
namespace {

// A control's place in dialog units.
struct Place {
    // Also the control's identity: Identify turns it into the object name that Control(id) looks
    // up.
    int id;
    // Dialog units, which DialogUnits converts to pixels from the window's font, so the layout
    // scales with that font.
    int x, y, width, height;
};

// The folder and pack lists sit side by side, the status box spans both below them, and the
// contents list lies under the status box.
constexpr Place kFolderList{PackerWindow::ID_FOLDER_LIST, 8, 7, 111, 128};
constexpr Place kPackList{PackerWindow::ID_PACK_LIST, 136, 7, 111, 128};
constexpr Place kStatusBox{PackerWindow::ID_STATUS_BOX, 8, 139, 304, 24};
constexpr Place kContentsList{PackerWindow::ID_CONTENTS_LIST, 8, 168, 240, 75};

// A button whose shown is false is still made, so its id exists as a control, but it cannot be
// clicked; its command comes from the actions of BuildCommands.
struct Button {
    Place place;
    const char* text;
    bool shown;
};

// Only Close and Create ZPK file are visible.
const Button kButtons[] = {
    {{PackerWindow::IDOK, 255, 6, 62, 16}, "Close", true},
    {{PackerWindow::ID_CREATE_PACK, 255, 28, 62, 16}, "Create ZPK file", true},
    {{PackerWindow::ID_EXTRACT_PACK, 255, 46, 62, 16}, "Extract ZPK File", false},
    {{PackerWindow::ID_CHECK_SUM, 255, 64, 62, 16}, "Check Sum", false},
    {{PackerWindow::ID_CREATE_MAIN_FILE, 255, 95, 62, 16}, "Create Main file", false},
    {{PackerWindow::ID_BUILD_PACKS, 255, 170, 62, 16}, "Build ZPK", false},
};

// The window's client area in dialog units.
constexpr int kWidthUnits = 319;
constexpr int kHeightUnits = 250;

// The hidden commands' keys; the lists' tips and the context menus show them.
const QKeySequence kExtractKey(Qt::CTRL | Qt::Key_E);
const QKeySequence kCheckSumKey(Qt::CTRL | Qt::Key_K);
const QKeySequence kBuildKey(Qt::CTRL | Qt::Key_B);

void Identify(QWidget& widget, int id) {
    // Control(id) finds the widget by this name; the controlId property carries the id as a
    // number.
    widget.setObjectName(QString("control%1").arg(id));
    widget.setProperty("controlId", id);
}

}  // namespace

PackerWindow::PackerWindow(desktop::Platform& platformServices, PackerSetup packerSetup,
                           FileLayer& fileLayer, QWidget* parent)
    : QDialog(parent), platform(platformServices), setup(std::move(packerSetup)), files(fileLayer) {
    setWindowTitle("Palvane Games Pack File Creator");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    // Order matters: BuildCommands sets tips on the lists that BuildControls makes, and FillLists
    // fills them.
    BuildControls();
    BuildCommands();
    FillLists();
}

void PackerWindow::BuildControls() {
    const desktop::DialogUnits units(font());
    // With the fixed-size hint the window cannot be resized, so the places below need no layout.
    setFixedSize(units.Size(kWidthUnits, kHeightUnits));
    const auto place = [&units](QWidget& widget, const Place& at) {
        Identify(widget, at.id);
        widget.setGeometry(units.Rect(at.x, at.y, at.width, at.height));
    };
    const auto makeList = [&](const Place& at, int notify) {
        auto* list = new QListWidget(this);
        place(*list, at);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list->setUniformItemSizes(true);
        // A list made with 0, the contents list, reports no selection changes.
        if (notify) {
            // Because it goes through OnCommand, a selection change is ignored like any command
            // while the batch runs.
            connect(list, &QListWidget::itemSelectionChanged, this,
                    [this, notify] { OnCommand(notify); });
        }
        return list;
    };
    folderList = makeList(kFolderList, ID_FOLDER_LIST);
    packList = makeList(kPackList, ID_PACK_LIST);
    statusBox = new QPlainTextEdit(this);
    place(*statusBox, kStatusBox);
    statusBox->setReadOnly(true);
    contentsList = makeList(kContentsList, 0);

    for (const Button& b : kButtons) {
        auto* button = new QPushButton(b.text, this);
        place(*button, b.place);
        button->setVisible(b.shown);
        const int id = b.place.id;
        connect(button, &QPushButton::clicked, this, [this, id] { OnCommand(id); });
        // The default button is the one Enter presses.
        if (id == IDOK) button->setDefault(true);
    }
    folderList->setFocus();
}

// The hidden buttons' commands are reached by keys and context menus; the lists' tips tell how.
void PackerWindow::BuildCommands() {
    // The actions belong to the window, so their shortcuts work whichever control has the focus,
    // even though their buttons are hidden. The context menu reuses them, so its items show the
    // key text.
    const auto makeAction = [this](const char* text, const QKeySequence& key, int id) {
        auto* action = new QAction(text, this);
        action->setShortcut(key);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
        addAction(action);
        return action;
    };
    extractAction = makeAction("Extract ZPK File", kExtractKey, ID_EXTRACT_PACK);
    checkSumAction = makeAction("Check Sum", kCheckSumKey, ID_CHECK_SUM);
    buildAction = makeAction("Build ZPK", kBuildKey, ID_BUILD_PACKS);
    // NativeText writes each key as the platform shows it, for example Ctrl+E on Windows.
    const QString keys = QString("Extract ZPK File: %1 (into %2)\nCheck Sum: %3\nBuild ZPK: %4")
                             .arg(kExtractKey.toString(QKeySequence::NativeText), kExtractFolder,
                                  kCheckSumKey.toString(QKeySequence::NativeText),
                                  kBuildKey.toString(QKeySequence::NativeText));
    folderList->setToolTip("The scenario folders. Create ZPK file packs the selected one.\n\n" +
                           keys);
    packList->setToolTip("The scenario packs. Right-click a pack for its commands.\n\n" + keys);
}

void PackerWindow::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    // Both rectangles are in the window's coordinates: the list's geometry is relative to its
    // parent, this window, and so is event->pos().
    if (packList->geometry().contains(event->pos())) {
        menu.addAction(extractAction);
        menu.addAction(checkSumAction);
    } else {
        menu.addAction(buildAction);
    }
    menu.exec(event->globalPos());
}

void PackerWindow::reject() {
    // While the batch runs, Escape or the close box asks the progress window to cancel and marks
    // this window to close. OnBuildPacks then accepts once the batch has stopped.
    if (batchRunning) {
        closeAfterBatch = true;
        // The progress window is found as a child because it is made with this window as its
        // parent.
        if (auto* progress = findChild<BatchProgressWindow*>()) progress->reject();
        return;
    }
    QDialog::reject();
}

void PackerWindow::closeEvent(QCloseEvent* event) {
    if (batchRunning) {
        // Ignored so the window stays; the close is handled by reject, as Escape is.
        event->ignore();
        reject();
        return;
    }
    QDialog::closeEvent(event);
}

QWidget* PackerWindow::Control(int id) const {
    // Returns nullptr when no control has that id.
    return findChild<QWidget*>(QString("control%1").arg(id));
}

void PackerWindow::OnCommand(int id) {
    if (batchRunning) return;  // the batch's progress window is the only input then
    switch (id) {
        case ID_FOLDER_LIST:
            OnFolderSelChange();
            break;
        case ID_PACK_LIST:
            OnPackSelChange();
            break;
        case ID_CREATE_PACK:
            OnCreatePack();
            break;
        case ID_EXTRACT_PACK:
            OnExtractPack();
            break;
        case ID_CREATE_MAIN_FILE:  // a command of the window that has no work
            break;
        case ID_CHECK_SUM:
            OnCheckSum();
            break;
        case ID_BUILD_PACKS:
            OnBuildPacks();
            break;
        case IDOK:
            // Close ends the dialog with accept, which ends exec in PackerApp::Run.
            accept();
            break;
        default:
            break;
    }
}

void PackerWindow::FillLists() {
    NameList folders;
    // Both lists are read through the FileLayer given to the constructor.
    ListMatchingFiles(setup.scenariosFolder + "*.", folders, files);
    ShowNames(*folderList, folders, NameKind::HOST);
    RefreshPackList();
}

void PackerWindow::RefreshPackList() {
    NameList packs;
    ListMatchingFiles(setup.scenariosFolder + "*.zpk", packs, files);
    ShowNames(*packList, packs, NameKind::HOST);
}

std::optional<std::string> PackerWindow::Selected(const QListWidget& list) const {
    const QList<QListWidgetItem*> items = list.selectedItems();
    // Single selection means at most one item is selected; nothing selected yields nullopt.
    if (items.isEmpty()) return std::nullopt;
    return NameOf(*items.first());
}

void PackerWindow::Message(const QString& text) {
    // Every message of the window goes through the platform as an OK box with the exclamation
    // icon, with this window passed as its parent.
    platform.ShowMessage(this, setup.caption, text, desktop::Platform::Buttons::OK,
                         desktop::Platform::Icon::EXCLAMATION);
}

void PackerWindow::ReportError(const Status& status) {
    Message(UserText(status.message));
}

}  // namespace brisko

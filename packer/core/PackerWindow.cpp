// The window's lists, the selection, and the dispatch of its commands.
#include "PackerWindow.h"

#include "DisplayText.h"
#include "FolderOps.h"

namespace brisko {

namespace {

// CommandKeys and CommandForKey both read this table. KeysText spells the same keys out by hand,
// so a change here must be repeated there.
constexpr CommandKey kCommandKeys[] = {
    {PackerWindow::ID_EXTRACT_PACK, 'E', "Extract ZPK File"},
    {PackerWindow::ID_CHECK_SUM, 'K', "Check Sum"},
    {PackerWindow::ID_BUILD_PACKS, 'B', "Build ZPK"},
};

std::string KeysText() {
    return std::string("Extract ZPK File: Ctrl+E (into ") + PackerWindow::kExtractFolder +
           ")\nCheck Sum: Ctrl+K\nBuild ZPK: Ctrl+B";
}

}  // namespace

std::span<const CommandKey> PackerWindow::CommandKeys() {
    return kCommandKeys;
}

// Without Ctrl the result is always 0. Letters are compared exactly, so only the upper-case
// letters of the table match: 'e' gives 0.
int PackerWindow::CommandForKey(char letter, bool ctrl) {
    if (!ctrl) return 0;
    for (const CommandKey& key : kCommandKeys) {
        if (key.letter == letter) return key.id;
    }
    return 0;
}

std::string PackerWindow::FolderListTip() {
    return "The scenario folders. Create ZPK file packs the selected one.\n\n" + KeysText();
}

std::string PackerWindow::PackListTip() {
    return "The scenario packs. Right-click a pack for its commands.\n\n" + KeysText();
}

PackerWindow::PackerWindow(desktop::Platform& platformServices, PackerView& packerView,
                           PackerSetup packerSetup, FileLayer& fileLayer)
    : platform(platformServices), view(packerView), setup(std::move(packerSetup)),
      files(fileLayer) {}

// Both lists start with nothing selected, so the contents list stays empty until a folder or pack
// is selected.
void PackerWindow::Start() {
    NameList folderNames;
    ListMatchingFiles(setup.scenariosFolder + "*.", folderNames, files);
    Show(ID_FOLDER_LIST, folderNames, NameKind::HOST);
    RefreshPackList();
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
        // Closes without asking. While the batch runs, this case is never reached, because of the
        // early return above.
        case ID_CLOSE:
            view.EndWindow();
            break;
        default:
            break;
    }
}

void PackerWindow::OnSelectionChanged(int listId, int index) {
    List* list = ListOf(listId);
    if (!list) return;
    // Any index outside the list, including -1, clears the selection. For example, index 5 in a
    // three-item list stores -1, and the handler then stops because Selected gives none.
    list->selected = index >= 0 && index < static_cast<int>(list->names.size()) ? index : -1;
    // A folder or pack list's id is also its command id, so its selection change runs that list's
    // handler. The contents list only records its selection.
    if (listId != ID_CONTENTS_LIST) OnCommand(listId);
}

// While the batch runs, closeAfterBatch records the request and the batch is cancelled. The caller
// must keep the window open.
bool PackerWindow::OnCloseRequested() {
    if (!batchRunning) return true;
    closeAfterBatch = true;
    OnCancelBatch();
    return false;
}

PackerWindow::List* PackerWindow::ListOf(int listId) {
    switch (listId) {
        case ID_FOLDER_LIST:
            return &folders;
        case ID_PACK_LIST:
            return &packs;
        case ID_CONTENTS_LIST:
            return &contents;
        default:
            return nullptr;
    }
}

// Reuses the non-const lookup, which changes nothing.
const PackerWindow::List* PackerWindow::ListOf(int listId) const {
    return const_cast<PackerWindow*>(this)->ListOf(listId);
}

const std::vector<std::string>& PackerWindow::ListTexts(int listId) const {
    // A static empty vector, so an unknown id still returns a reference that stays valid.
    static const std::vector<std::string> none;
    const List* list = ListOf(listId);
    return list ? list->texts : none;
}

int PackerWindow::SelectedIndex(int listId) const {
    const List* list = ListOf(listId);
    return list ? list->selected : -1;
}

// Empties the list and shows the names, sorted; no item is selected afterwards.
void PackerWindow::Show(int listId, const NameList& names, NameKind kind) {
    // listId must be one of the three list ids, because ListOf gives null for any other. names and
    // texts come back in the same sorted order, so one selected index serves both.
    List* list = ListOf(listId);
    ShownNames shown = SortedNames(names, kind);
    list->names = std::move(shown.names);
    list->texts = std::move(shown.texts);
    list->selected = -1;
    view.ShowList(listId, list->texts);
}

// Rebuilding the pack list clears its selection.
void PackerWindow::RefreshPackList() {
    NameList packNames;
    ListMatchingFiles(setup.scenariosFolder + "*.zpk", packNames, files);
    Show(ID_PACK_LIST, packNames, NameKind::HOST);
}

std::optional<std::string> PackerWindow::Selected(int listId) const {
    const List* list = ListOf(listId);
    if (!list || list->selected < 0) return std::nullopt;
    // Gives the data tree's spelling from names, not the shown text.
    return list->names[static_cast<std::size_t>(list->selected)];
}

void PackerWindow::Message(const std::string& text) {
    platform.ShowMessage(setup.caption, text, desktop::Platform::Buttons::OK,
                         desktop::Platform::Icon::EXCLAMATION);
}

// A text of the library for the user: host paths are UTF-8, and a text that is no UTF-8 holds a
// member name's Windows-1252 bytes.
void PackerWindow::ReportError(const Status& status) {
    Message(desktop::DisplayText(status.message));
}

}  // namespace brisko

// The pack creator's one window, without any toolkit: the scenario folders and the packs of the
// data tree side by side, what a selected folder or pack holds, and the commands that pack a
// folder, extract and check a pack, and build every scenario pack with the checksum catalog.
// Every command reads the selection when it runs and builds its paths afresh. A front-end draws
// it through PackerView and reports clicks, keys and selection changes here; messages go through
// the Platform.
#pragma once

#include <atomic>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "NameLists.h"
#include "PackBase.h"
#include "PackerApp.h"
#include "PackerView.h"
#include "Platform.h"

namespace brisko {

// A command of the window reached by Ctrl and a letter (and by the context menus), with the text
// its menu item shows.
struct CommandKey {
    int id;
    char letter;  // 'A' to 'Z'
    const char* text;
};

class PackerWindow {
public:
    // Control and command ids.
    enum Id {
        ID_CLOSE = 1,  // "Close", the window's OK button
        ID_CREATE_PACK = 1002,
        ID_FOLDER_LIST = 1003,
        ID_EXTRACT_PACK = 1004,
        ID_STATUS_BOX = 1005,
        ID_PACK_LIST = 1006,
        ID_CONTENTS_LIST = 1007,
        ID_CREATE_MAIN_FILE = 1008,
        ID_CHECK_SUM = 1009,
        ID_BUILD_PACKS = 1011,
    };

    // The window's title, and the folder Extract writes into below the scenarios folder.
    static constexpr const char* kTitle = "Palvane Games Pack File Creator";
    static constexpr char kExtractFolder[] = "__TEMP_SCEN__";
    static constexpr const char* kCancellingText = "Cancelling after the scenario being built...";

    // The commands whose buttons are hidden, on keys: Extract ZPK File (Ctrl+E), Check Sum
    // (Ctrl+K) and Build ZPK (Ctrl+B).
    static std::span<const CommandKey> CommandKeys();
    // The command of Ctrl and a letter, 0 for none.
    static int CommandForKey(char letter, bool ctrl);
    // What the lists' tips say of the lists and of those keys.
    static std::string FolderListTip();
    static std::string PackListTip();

    PackerWindow(desktop::Platform& platform, PackerView& view, PackerSetup setup,
                 FileLayer& files = FileLayer::System());

    // Fills the folder and pack lists.
    void Start();

    // A button's click, or a command reached by its key or a context menu. Nothing runs while
    // the batch does.
    void OnCommand(int id);
    // The user selected item `index` of a list (-1: none).
    void OnSelectionChanged(int listId, int index);
    // The progress window's Cancel, Escape or close box.
    void OnCancelBatch();
    // The window's close box or Escape: true when it may close now. While the batch runs it
    // may not: the batch is cancelled and the window closes once it has stopped.
    bool OnCloseRequested();

    void OnFolderSelChange();
    void OnPackSelChange();
    void OnCreatePack();
    void OnExtractPack();
    void OnCheckSum();
    void OnBuildPacks();

    bool BatchRunning() const { return batchRunning; }
    const PackerSetup& Setup() const { return setup; }
    // What a list holds, as shown, and its selected item (-1 when none).
    const std::vector<std::string>& ListTexts(int listId) const;
    int SelectedIndex(int listId) const;

private:
    struct List {
        NameList names;
        std::vector<std::string> texts;
        int selected = -1;
    };
    List* ListOf(int listId);
    const List* ListOf(int listId) const;
    void Show(int listId, const NameList& names, NameKind kind);
    void RefreshPackList();
    // The selected item's name as the data tree spells it, or none.
    std::optional<std::string> Selected(int listId) const;
    void Message(const std::string& text);
    void ReportError(const Status& status);

    desktop::Platform& platform;
    PackerView& view;
    const PackerSetup setup;
    FileLayer& files;
    List folders;
    List packs;
    List contents;
    bool batchRunning = false;
    bool closeAfterBatch = false;
    std::atomic<bool> cancel{false};
};

}  // namespace brisko

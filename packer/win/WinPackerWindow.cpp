// The window as a whole: set-up, its messages, the keys and context menus of the hidden commands.
#include "WinPackerWindow.h"

#include "BriskoResources.h"
#include "PackerKeys.h"
#include "WinBatchProgressWindow.h"
#include "WinControls.h"
#include "WinProgram.h"
#include "WinText.h"

namespace brisko {
namespace {

// A call posted to the window from the batch's thread; lParam owns a std::function.
constexpr UINT kPostedCall = WM_APP + 1;

}  // namespace

// The logic is made with this window as its view, so PackerWindow calls back into ShowList,
// SetStatus and the progress methods defined in WinPackerView.cpp.
WinPackerWindow::WinPackerWindow(desktop::WinPlatform& platform, desktop::Timings& timings,
                                 PackerSetup setup, FileLayer& files)
    : platform_(platform),
      timings_(timings),
      packer_(std::make_unique<PackerWindow>(platform, *this, std::move(setup), files)) {}

// The progress window goes first, while its owner still exists; ended_ is set before Destroy so
// that messages sent during destruction are not passed to the logic.
WinPackerWindow::~WinPackerWindow() {
    progress_.reset();
    ended_ = true;
    Destroy();
    if (accelerators_) DestroyAcceleratorTable(accelerators_);
}

bool WinPackerWindow::Create() {
    if (!CreateModeless(IDD_PACKER, nullptr)) return false;
    platform_.SetOwner(Handle());
    MakeAccelerators();
    return true;
}

int WinPackerWindow::Run(int show) {
    packer_->Start();
    ShowWindow(Handle(), show);
    // RDW_UPDATENOW paints the window and its children before returning, so the timing reported
    // next covers filled and painted lists.
    RedrawWindow(Handle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    timings_.Report("lists filled and painted");
    // Returns when WM_DESTROY posts the quit message.
    return desktop::RunMessageLoop(Handle(), accelerators_);
}

// The hidden buttons' commands on Ctrl and their letters.
void WinPackerWindow::MakeAccelerators() {
    std::vector<ACCEL> keys = CommandAccelerators(PackerWindow::CommandKeys());
    // Freed in the destructor; null when it cannot be made.
    accelerators_ = CreateAcceleratorTableW(keys.data(), static_cast<int>(keys.size()));
}

INT_PTR WinPackerWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            return OnInitDialog();
        case WM_COMMAND:
            return OnCommand(wParam);
        case WM_CONTEXTMENU:
            return OnContextMenu(reinterpret_cast<HWND>(wParam), lParam);
        case WM_CLOSE:  // the close box
            // The logic decides whether the window may close; once ended_ is set, a repeated close
            // does nothing.
            if (!ended_ && packer_->OnCloseRequested()) EndWindow();
            return TRUE;
        case WM_SETCURSOR:
            return platform_.SetCursorForWindow() ? Answer(TRUE) : FALSE;
        case kPostedCall:
            OnPostedCall(lParam);
            return TRUE;
        case WM_DESTROY:
            ended_ = true;
            // Ends RunMessageLoop, and with it Run.
            PostQuitMessage(0);
            return TRUE;
        default:
            return FALSE;
    }
}

INT_PTR WinPackerWindow::OnInitDialog() {
    icons_.Set(Handle(), IDI_PROGRAM);
    AddTips();
    SetFocus(Item(IDC_FOLDER_LIST));
    // Returning TRUE would let the dialog manager move the focus to its first control instead.
    return FALSE;  // the focus is set
}

// Buttons, the accelerators' commands, the lists' selection changes; Escape is the dialog's
// Cancel, which closes as the close box does.
INT_PTR WinPackerWindow::OnCommand(WPARAM wParam) {
    // Commands that arrive while the window is being destroyed are dropped.
    if (ended_) return FALSE;
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    switch (id) {
        case IDC_FOLDER_LIST:
        case IDC_PACK_LIST:
        case IDC_CONTENTS_LIST:
            // Other list notifications, such as focus changes, are swallowed without reaching the
            // logic.
            if (code == LBN_SELCHANGE) {
                timings_.InputArrived("selection");
                packer_->OnSelectionChanged(id, desktop::ListBox(Item(id)).Selected());
            }
            return TRUE;
        case IDCANCEL:
            if (packer_->OnCloseRequested()) EndWindow();
            return TRUE;
        default:
            // Every other id, from a button or an accelerator, is passed on unchanged.
            packer_->OnCommand(id);
            return TRUE;
    }
}

// Right-click on the pack list: the pack's commands, for the pack under the mouse; elsewhere the
// batch.
INT_PTR WinPackerWindow::OnContextMenu(HWND control, LPARAM at) {
    if (ended_) return FALSE;
    const HWND packs = Item(IDC_PACK_LIST);
    const bool onPacks = control == packs;
    POINT point{GET_X_LPARAM(at), GET_Y_LPARAM(at)};
    // Windows sends an lParam of -1 for Shift+F10 or the menu key.
    if (at == -1) {  // from the keyboard: at the control's top left
        RECT r;
        GetWindowRect(control, &r);
        point = {r.left + 8, r.top + 8};
    } else if (onPacks) {
        POINT inside = point;
        ScreenToClient(packs, &inside);
        // A nonzero high word means the point lies outside the list's client area, so no pack is
        // hit.
        const LRESULT hit = SendMessageW(packs, LB_ITEMFROMPOINT, 0, MAKELPARAM(inside.x, inside.y));
        desktop::ListBox list(packs);
        if (!HIWORD(hit) && static_cast<int>(LOWORD(hit)) != list.Selected()) {
            // Selecting by message sends no LBN_SELCHANGE, so the logic is told directly before
            // the menu opens.
            list.Select(LOWORD(hit));
            packer_->OnSelectionChanged(IDC_PACK_LIST, list.Selected());
        }
    }
    HMENU menu = CreatePopupMenu();
    for (const CommandKey& key : ContextMenuCommands(PackerWindow::CommandKeys(), onPacks)) {
        AppendMenuW(menu, MF_STRING, static_cast<UINT_PTR>(key.id), CommandMenuText(key).c_str());
    }
    // TPM_RETURNCMD returns the chosen id instead of posting WM_COMMAND, and returns 0 when the
    // menu is dismissed.
    const int chosen = static_cast<int>(TrackPopupMenu(
        menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, point.x, point.y, 0, Handle(), nullptr));
    DestroyMenu(menu);
    if (chosen != 0) packer_->OnCommand(chosen);
    return TRUE;
}

void WinPackerWindow::OnPostedCall(LPARAM call) {
    // Putting the pointer into a unique_ptr deletes the function PostToWindow allocated, whether
    // or not it runs.
    const std::unique_ptr<std::function<void()>> run(
        reinterpret_cast<std::function<void()>*>(call));
    if (*run) (*run)();
}

// The folder and pack lists tell of the hidden commands' keys.
void WinPackerWindow::AddTips() {
    tips_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                            WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, 0, 0, 0, 0, Handle(),
                            nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!tips_) return;
    // A maximum width lets the tooltip wrap its text and break it at the newlines of the tip
    // texts.
    SendMessageW(tips_, TTM_SETMAXTIPWIDTH, 0, 360);
    // Keeps a tip up for 20 seconds, long enough to read the list of keys.
    SendMessageW(tips_, TTM_SETDELAYTIME, TTDT_AUTOPOP, 20000);
    const auto add = [this](int id, const std::string& text) {
        std::wstring wide = desktop::WideFromUtf8(text);
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        // TTF_IDISHWND makes uId the control's handle, and TTF_SUBCLASS lets the tooltip watch
        // that control's mouse messages itself.
        tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        tool.hwnd = Handle();
        tool.uId = reinterpret_cast<UINT_PTR>(Item(id));
        tool.lpszText = wide.data();
        SendMessageW(tips_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    };
    add(IDC_FOLDER_LIST, PackerWindow::FolderListTip());
    add(IDC_PACK_LIST, PackerWindow::PackListTip());
}

}  // namespace brisko

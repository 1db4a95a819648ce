#include "WinPlatform.h"

#include "WinApi.h"

#include <cstring>
#include <vector>

#include "FileDialogText.h"
#include "WinText.h"

namespace desktop {
namespace {

UINT ButtonStyle(Platform::Buttons buttons) {
    switch (buttons) {
        case Platform::Buttons::YES_NO:
            return MB_YESNO;
        case Platform::Buttons::YES_NO_CANCEL:
            return MB_YESNOCANCEL;
        default:
            return MB_OK;
    }
}

// A path the dialogs fill in may be as long as Windows' long paths.
constexpr DWORD kPathChars = 32768;

}  // namespace

// The program's active window, so that a message over a dialog (Find's refusal of an empty text)
// blocks that dialog too; the main window when none of the program's is active.
HWND WinPlatform::DialogOwner() const {
    const HWND active = GetActiveWindow();
    return active ? active : owner_;
}

Platform::Answer WinPlatform::ShowMessage(const std::string& caption, const std::string& text,
                                          Buttons buttons, Icon icon) {
    const UINT style = ButtonStyle(buttons) |
                       (icon == Icon::STOP ? MB_ICONSTOP : MB_ICONEXCLAMATION) |
                       (owner_ ? MB_APPLMODAL : MB_TASKMODAL);
    const int answer = MessageBoxW(DialogOwner(), WideFromUtf8(text).c_str(),
                                   WideFromUtf8(caption).c_str(), style);
    switch (answer) {
        case IDYES:
            return Answer::YES;
        case IDNO:
            return Answer::NO;
        case IDCANCEL:
            return buttons == Buttons::OK ? Answer::OK : Answer::CANCEL;
        default:
            return buttons == Buttons::YES_NO_CANCEL ? Answer::CANCEL : Answer::OK;
    }
}

std::optional<std::string> WinPlatform::RunFileDialog(const FileDialog& dialog, bool save) {
    const std::wstring filter = DialogFilter(dialog.filter);
    const InitialName initial = SplitInitialName(dialog.initialName);
    const std::wstring extension = WideFromUtf8(dialog.defaultExtension);
    std::vector<wchar_t> file(kPathChars, L'\0');
    initial.name.copy(file.data(), std::min<std::size_t>(initial.name.size(), kPathChars - 1));

    OPENFILENAMEW request{};
    request.lStructSize = sizeof request;
    request.hwndOwner = DialogOwner();
    request.lpstrFilter = filter.c_str();
    request.nFilterIndex = 1;
    request.lpstrFile = file.data();
    request.nMaxFile = kPathChars;
    request.lpstrInitialDir = initial.folder.empty() ? nullptr : initial.folder.c_str();
    request.lpstrDefExt = extension.empty() ? nullptr : extension.c_str();
    request.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST |
                    (save ? OFN_OVERWRITEPROMPT : OFN_FILEMUSTEXIST);
    const BOOL chosen = save ? GetSaveFileNameW(&request) : GetOpenFileNameW(&request);
    if (!chosen) return std::nullopt;
    return Utf8FromWide(file.data());
}

std::optional<std::string> WinPlatform::AskOpenFile(const FileDialog& dialog) {
    return RunFileDialog(dialog, false);
}

std::optional<std::string> WinPlatform::AskSaveFile(const FileDialog& dialog) {
    return RunFileDialog(dialog, true);
}

bool WinPlatform::CapsLockOn() {
    return (GetKeyState(VK_CAPITAL) & 1) != 0;
}

// Another program may hold the clipboard for a moment: a few tries before giving up.
bool WinPlatform::OpenClipboardOfOwner() {
    for (int attempt = 0; attempt < 5; ++attempt) {
        if (OpenClipboard(owner_)) return true;
        Sleep(10);
    }
    return false;
}

void WinPlatform::SetClipboardText(const std::string& text) {
    const std::wstring wide = WideFromUtf8(text);
    const SIZE_T bytes = (wide.size() + 1) * sizeof(wchar_t);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (!block) return;
    void* data = GlobalLock(block);
    if (!data) {
        GlobalFree(block);
        return;
    }
    std::memcpy(data, wide.c_str(), bytes);
    GlobalUnlock(block);
    if (!OpenClipboardOfOwner()) {
        GlobalFree(block);
        return;
    }
    EmptyClipboard();
    if (!SetClipboardData(CF_UNICODETEXT, block)) GlobalFree(block);  // else the clipboard's
    CloseClipboard();
}

std::optional<std::string> WinPlatform::ClipboardText() {
    if (!IsClipboardFormatAvailable(CF_UNICODETEXT) || !OpenClipboardOfOwner()) {
        return std::nullopt;
    }
    std::optional<std::string> text;
    if (HANDLE block = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* data = static_cast<const wchar_t*>(GlobalLock(block))) {
            // The block may be larger than its text, and a careless program may leave out the
            // final NUL: read up to the first NUL within the block.
            const std::size_t units = GlobalSize(block) / sizeof(wchar_t);
            std::size_t length = 0;
            while (length < units && data[length] != L'\0')
                ++length;
            text = Utf8FromWide(std::wstring_view(data, length));
            GlobalUnlock(block);
        }
    }
    CloseClipboard();
    return text;
}

// The cursor changes at once; moving it to where it is makes Windows ask the window under it
// for its cursor again, which answers from WaitCursorShown.
void WinPlatform::ShowWaitCursor(bool shown) {
    waitCount_ = shown ? waitCount_ + 1 : std::max(0, waitCount_ - 1);
    SetCursor(LoadCursorW(nullptr, WaitCursorShown() ? IDC_WAIT : IDC_ARROW));
    POINT at;
    if (GetCursorPos(&at)) SetCursorPos(at.x, at.y);
}

bool WinPlatform::SetCursorForWindow() const {
    if (!WaitCursorShown()) return false;
    SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    return true;
}

}  // namespace desktop

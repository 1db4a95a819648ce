// The window as a whole: set-up, the messages of the window, the menu bar, the window's place.
#include "WinEditorWindow.h"

#include "Cp1252.h"
#include "EditorLayout.h"
#include "EditorResources.h"
#include "WinMenu.h"
#include "WinProgram.h"
#include "WinText.h"

namespace tavrel {
namespace {

// Posted to the window when it has become the active one: the editor's logic hears of it once the
// activation is over, since it may ask a question then.
constexpr UINT kActivated = WM_APP + 1;

// The window's client area below the menu bar, in dialog units.
constexpr int kWidthUnits = 320;
constexpr int kHeightUnits = 201;

// Screen coordinates less workspace coordinates (which a window's normal place is given in:
// they leave out a taskbar at the top or the left).
POINT WorkspaceOffset(HWND window) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (!GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &info)) return {};
    return {info.rcWork.left - info.rcMonitor.left, info.rcWork.top - info.rcMonitor.top};
}

}  // namespace

WinEditorWindow::WinEditorWindow(desktop::WinPlatform& platform, desktop::Timings& timings,
                                 EditorSetup setup)
    : platform_(platform),
      timings_(timings),
      editor_(std::make_unique<EditorWindow>(platform, *this, std::move(setup))),
      grid_(*editor_, timings, note_),
      cellEditor_(*editor_, timings, note_),
      problems_(*editor_) {}

WinEditorWindow::~WinEditorWindow() {
    grid_.Stop();
    cellEditor_.Stop();
    Destroy();
}

bool WinEditorWindow::Create() {
    if (!CreateModeless(IDD_EDITOR, nullptr)) return false;
    platform_.SetOwner(Handle());
    return true;
}

int WinEditorWindow::Run(int show) {
    timings_.Report("window made");
    editor_->Start();
    timings_.Report("table opened");
    ShowWindow(Handle(), show);
    RedrawWindow(Handle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    timings_.Report("first page painted");
    return desktop::RunMessageLoop(Handle());
}

INT_PTR WinEditorWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            return OnInitDialog();
        case WM_COMMAND:
            return OnCommand(wParam, lParam);
        case WM_NOTIFY:
            return OnNotify(*reinterpret_cast<const NMHDR*>(lParam));
        case WM_SIZE:
            LayOut();
            return TRUE;
        case WM_CLOSE:  // the close box and the system menu's Close: the cancel action
            if (!ended_) editor_->OnCancelAction();
            return TRUE;
        case WM_ACTIVATE:
            return OnActivate(wParam);
        case kActivated:
            if (!ended_) editor_->OnWindowActivated();
            return TRUE;
        case WM_SETCURSOR:
            return platform_.SetCursorForWindow() ? Answer(TRUE) : FALSE;
        case WM_DPICHANGED:
            return OnDpiChanged(*reinterpret_cast<const RECT*>(lParam));
        case WM_DESTROY:
            ended_ = true;
            grid_.Stop();
            cellEditor_.Stop();
            PostQuitMessage(0);
            return TRUE;
        default:
            return FALSE;
    }
}

INT_PTR WinEditorWindow::OnInitDialog() {
    icons_.Set(Handle(), IDI_PROGRAM);
    cellEditor_.Attach(Item(IDC_CELL_EDITOR), Item(IDC_GRID));
    grid_.Attach(Item(IDC_GRID), cellEditor_);
    problems_.Attach(Item(IDC_PROBLEMS));
    MeasureFont();
    menu_ = BuildMenuBar(editor_->Menus());
    SetMenu(Handle(), menu_);
    SizeForMenu();
    LayOut();
    return FALSE;  // the editor's logic gives the grid the focus
}

// Menu items come with no control; Enter and Escape come as the dialog's OK and Cancel. The cell
// editor tells of its changes here: an edit control keeps the parent it was made with for them.
INT_PTR WinEditorWindow::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (ended_) return FALSE;
    const int id = LOWORD(wParam);
    switch (id) {
        case IDC_CELL_EDITOR:
            if (HIWORD(wParam) == EN_CHANGE) cellEditor_.OnTextChanged();
            return TRUE;
        case IDOK:  // Enter on the problems list chooses its line
            if (problems_.List().HasFocus()) {
                problems_.ChooseSelected();
            } else {
                editor_->OnDefaultAction();
            }
            return TRUE;
        case IDCANCEL:
            editor_->OnCancelAction();
            return TRUE;
        default:
            if (lParam != 0 || HIWORD(wParam) != 0) return FALSE;
            timings_.InputArrived("menu command");
            editor_->OnCommand(id);
            return TRUE;
    }
}

INT_PTR WinEditorWindow::OnNotify(const NMHDR& header) {
    switch (header.idFrom) {
        case IDC_GRID:
            return Answer(grid_.OnNotify(header));
        case IDC_PROBLEMS:
            return Answer(problems_.OnNotify(header));
        default:
            return FALSE;
    }
}

// The focus goes back where it was when the window was left, unless that was the cell editor and
// its edit has ended meanwhile (the focus leaving ends it): then to the grid.
INT_PTR WinEditorWindow::OnActivate(WPARAM wParam) {
    if (ended_) return FALSE;
    if (LOWORD(wParam) == WA_INACTIVE) {
        const HWND focus = GetFocus();
        focusOnReturn_ = focus && IsChild(Handle(), focus) ? focus : nullptr;
        return TRUE;
    }
    if (!HIWORD(wParam)) {  // not minimized
        const bool back = focusOnReturn_ && IsWindowVisible(focusOnReturn_);
        SetFocus(back ? focusOnReturn_ : grid_.List().Handle());
    }
    PostMessageW(Handle(), kActivated, 0, 0);
    return TRUE;
}

INT_PTR WinEditorWindow::OnDpiChanged(const RECT& suggested) {
    SetWindowPos(Handle(), nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    return TRUE;
}

// The template gives the client area; the menu bar comes on top of it, centred on the screen as
// the template would place it.
void WinEditorWindow::SizeForMenu() {
    RECT r{0, 0, kWidthUnits, kHeightUnits};
    MapDialogRect(Handle(), &r);
    const DWORD style = static_cast<DWORD>(GetWindowLongPtrW(Handle(), GWL_STYLE));
    const DWORD exStyle = static_cast<DWORD>(GetWindowLongPtrW(Handle(), GWL_EXSTYLE));
    AdjustWindowRectEx(&r, style, TRUE, exStyle);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(Handle(), MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT& work = monitor.rcWork;
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    SetWindowPos(Handle(), nullptr, work.left + (work.right - work.left - width) / 2,
                 work.top + (work.bottom - work.top - height) / 2, width, height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void WinEditorWindow::LayOut() {
    if (!grid_.List()) return;
    RECT client;
    GetClientRect(Handle(), &client);
    const EditorPanes panes =
        LayOutPanes(desktop::FromRECT(client), problems_.Shown(), problems_.LineHeight());
    grid_.List().Move(panes.grid);
    if (problems_.Shown()) problems_.List().Move(panes.problems);
}

// Columns are fitted to their texts as the grid's font draws them.
void WinEditorWindow::MeasureFont() {
    const HWND grid = grid_.List().Handle();
    HDC dc = GetDC(grid);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(grid, WM_GETFONT, 0, 0)));
    TextMeasure measure;
    for (int b = 0; b < 256; ++b) {
        const wchar_t c = static_cast<wchar_t>(base::Cp1252Char(static_cast<unsigned char>(b)));
        SIZE size{};
        GetTextExtentPoint32W(dc, &c, 1, &size);
        measure.advance[static_cast<std::size_t>(b)] = static_cast<std::uint16_t>(size.cx);
    }
    SelectObject(dc, old);
    ReleaseDC(grid, dc);
    editor_->SetTextMeasure(measure);
}

// The menu bar is first built when the window is made; the editor's logic may speak of its menus
// before then, as it sets up.
void WinEditorWindow::MenusChanged() {
    if (!Handle() || !editor_) return;
    HMENU fresh = BuildMenuBar(editor_->Menus());
    if (!fresh) return;
    SetMenu(Handle(), fresh);
    if (menu_) DestroyMenu(menu_);
    menu_ = fresh;
    DrawMenuBar(Handle());
}

void WinEditorWindow::SetTitle(const std::string& title) {
    SetWindowTextW(Handle(), desktop::WideFromUtf8(title).c_str());
}

// For a maximized or minimized window, the rectangle it has when restored.
Rect WinEditorWindow::OuterRect() {
    RECT r{};
    if (IsZoomed(Handle()) || IsIconic(Handle())) {
        WINDOWPLACEMENT placement{};
        placement.length = sizeof placement;
        GetWindowPlacement(Handle(), &placement);
        const POINT offset = WorkspaceOffset(Handle());
        r = placement.rcNormalPosition;
        OffsetRect(&r, offset.x, offset.y);
    } else {
        GetWindowRect(Handle(), &r);
    }
    return desktop::FromRECT(r);
}

// The normal rectangle; a maximized window stays maximized and comes back to it.
void WinEditorWindow::PlaceWindow(const Rect& outer) {
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    GetWindowPlacement(Handle(), &placement);
    const POINT offset = WorkspaceOffset(Handle());
    placement.rcNormalPosition = desktop::ToRECT(outer);
    OffsetRect(&placement.rcNormalPosition, -offset.x, -offset.y);
    placement.flags = 0;
    placement.showCmd = !IsWindowVisible(Handle()) ? SW_HIDE
                        : IsZoomed(Handle())       ? SW_SHOWMAXIMIZED
                                                   : SW_SHOWNORMAL;
    SetWindowPlacement(Handle(), &placement);
}

Rect WinEditorWindow::DesktopArea() {
    const int left = GetSystemMetrics(SM_XVIRTUALSCREEN);
    const int top = GetSystemMetrics(SM_YVIRTUALSCREEN);
    return {left, top, left + GetSystemMetrics(SM_CXVIRTUALSCREEN),
            top + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}

void WinEditorWindow::EndWindow() {
    ended_ = true;
    grid_.Stop();
    cellEditor_.Stop();
    note_.Hide();
    Destroy();
}

}  // namespace tavrel

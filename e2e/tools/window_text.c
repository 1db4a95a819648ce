/* Prints what a window of a Windows program shows, as UTF-8, for the scenarios under Wine: the
 * texts of a message box (Wine's message boxes do not copy themselves on Ctrl+C as Windows'
 * do), or the text of one control of a dialog window.
 *     window-text.exe TITLE              the texts of the window's static controls, a line each
 *     window-text.exe TITLE CONTROL-ID   the text of that control
 *     window-text.exe --ready TITLE      whether the window takes keys: it is the foreground
 *                                        window and its thread has given a control the focus
 *     window-text.exe --code-page        the system's ANSI code page (GetACP), which the
 *                                        programs must not depend on
 * Exits with 1 when no visible window has that title (or, with --ready, when it does not take
 * keys yet), 2 for a wrong command line. */
#include <stdio.h>
#include <stdlib.h>
#include <wchar.h>
#include <windows.h>

struct Search {
    const wchar_t* title;
    HWND found;
};

static BOOL CALLBACK FindByTitle(HWND window, LPARAM data) {
    struct Search* search = (struct Search*)data;
    wchar_t title[512];
    if (!IsWindowVisible(window) || !GetWindowTextW(window, title, 512)) return TRUE;
    if (wcscmp(title, search->title) != 0) return TRUE;
    search->found = window;
    return FALSE;
}

static void Print(const wchar_t* text) {
    char bytes[8192];
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, bytes, sizeof bytes, NULL, NULL);
    if (size > 1) fwrite(bytes, 1, (size_t)size - 1, stdout);
    fputc('\n', stdout);
}

static BOOL CALLBACK PrintStatic(HWND child, LPARAM unused) {
    wchar_t kind[64], text[4096];
    (void)unused;
    if (!GetClassNameW(child, kind, 64) || _wcsicmp(kind, L"Static") != 0) return TRUE;
    if (GetWindowTextW(child, text, 4096) > 0) Print(text);
    return TRUE;
}

/* Keys typed now reach the window: Windows has made it the foreground window and its thread has
 * put the focus into it. Under Wine a window can have the display's focus a moment before. */
static int TakesKeys(HWND window) {
    GUITHREADINFO info;
    info.cbSize = sizeof info;
    if (GetForegroundWindow() != window) return 0;
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, NULL), &info)) return 0;
    return info.hwndActive == window && info.hwndFocus != NULL &&
           (info.hwndFocus == window || IsChild(window, info.hwndFocus));
}

int wmain(int argc, wchar_t** argv) {
    struct Search search = {NULL, NULL};
    wchar_t text[8192];
    const int ready = argc == 3 && wcscmp(argv[1], L"--ready") == 0;
    if (argc == 2 && wcscmp(argv[1], L"--code-page") == 0) {
        printf("%u\n", GetACP());
        return 0;
    }
    if (argc < 2 || argc > 3) {
        fputs("usage: window-text.exe [--ready] TITLE [CONTROL-ID] | --code-page\n", stderr);
        return 2;
    }
    search.title = argv[ready ? 2 : 1];
    EnumWindows(FindByTitle, (LPARAM)&search);
    if (!search.found) return 1;
    if (ready) return TakesKeys(search.found) ? 0 : 1;
    if (argc == 3) {
        GetDlgItemTextW(search.found, _wtoi(argv[2]), text, 8192);
        Print(text);
    } else {
        EnumChildWindows(search.found, PrintStatic, 0);
    }
    return 0;
}

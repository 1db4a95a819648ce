/* Prints what a window of a Windows program shows, as UTF-8, for the scenarios under Wine: the
 * texts of a message box (Wine's message boxes do not copy themselves on Ctrl+C as Windows'
 * do), or the text of one control of a dialog window.
 *     window-text.exe TITLE              the texts of the window's static controls, a line each
 *     window-text.exe TITLE CONTROL-ID   the text of that control
 * Exits with 1 when no visible window has that title, 2 for a wrong command line. */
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

int wmain(int argc, wchar_t** argv) {
    struct Search search = {NULL, NULL};
    wchar_t text[8192];
    if (argc < 2 || argc > 3) {
        fputs("usage: window-text.exe TITLE [CONTROL-ID]\n", stderr);
        return 2;
    }
    search.title = argv[1];
    EnumWindows(FindByTitle, (LPARAM)&search);
    if (!search.found) return 1;
    if (argc == 3) {
        GetDlgItemTextW(search.found, _wtoi(argv[2]), text, 8192);
        Print(text);
    } else {
        EnumChildWindows(search.found, PrintStatic, 0);
    }
    return 0;
}

// Tavrel, the game's table editor, on the Windows API.
#include "WinApi.h"

#include "EditorApp.h"
#include "WinEditorWindow.h"
#include "WinProgram.h"
#include "WinText.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int show) {
    desktop::Timings timings("TAVREL_TIMINGS");
    // The list view and standard control classes are registered before any window uses them.
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_LISTVIEW_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    desktop::WinPlatform platform;
    const tavrel::EditorApp app(
        desktop::ProgramFile(),
        desktop::Utf8FromWide(desktop::ArgumentText(GetCommandLineW())),
        [] { return tavrel::EditorApp::UserSettingsFolder(); });
    tavrel::WinEditorWindow window(platform, timings, app.Setup());
    // If the window cannot be created, the program shows a message box and exits with code 1.
    if (!window.Create()) {
        MessageBoxW(nullptr, L"The window could not be made.", L"Tavrel", MB_ICONSTOP | MB_OK);
        return 1;
    }
    // The result of Run becomes the process's exit code.
    return window.Run(show);
}

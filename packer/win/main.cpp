// Brisko, the game's pack creator, on the Windows API.
#include "HostText.h"
#include "PackerApp.h"
#include "WinApi.h"
#include "WinPackerWindow.h"
#include "WinProgram.h"
#include "WinText.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int show) {
    desktop::Timings timings("BRISKO_TIMINGS");
    // Registers the standard and progress bar control classes before any dialog template that uses
    // them is created.
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_PROGRESS_CLASS};
    InitCommonControlsEx(&controls);
    desktop::WinPlatform platform;
    const brisko::PackerApp app(desktop::ProgramFile(), base::CommandLineArguments(0, nullptr),
                                base::EnvironmentVariable("BRISKO_ROOT"));
    std::string error;
    // Bad arguments end the program with 2 before any window exists; a window that cannot be made
    // ends it with 1.
    if (!app.Valid(error)) {
        MessageBoxW(nullptr, desktop::WideFromUtf8(error).c_str(), L"Brisko",
                    MB_ICONEXCLAMATION | MB_OK);
        return 2;
    }
    // The window uses its default file layer, the system's.
    brisko::WinPackerWindow window(platform, timings, app.Setup());
    if (!window.Create()) {
        MessageBoxW(nullptr, L"The window could not be made.", L"Brisko", MB_ICONSTOP | MB_OK);
        return 1;
    }
    return window.Run(show);
}

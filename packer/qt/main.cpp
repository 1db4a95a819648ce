// Brisko, the game's pack creator, on Qt.
#include <QApplication>
#include <cstdio>

#include "HostPaths.h"
#include "HostText.h"
#include "PackerApp.h"
#include "QtPackerWindow.h"

// An invalid setup ends the program with exit code 2 and the reason on standard error, before any
// window exists.
int main(int argc, char** argv) {
    QApplication application(argc, argv);
    desktop::QtPlatform platform;
    const brisko::PackerApp app(desktop::ProgramFile(), base::CommandLineArguments(argc, argv),
                                base::EnvironmentVariable("BRISKO_ROOT"));
    std::string error;
    if (!app.Valid(error)) {
        std::fprintf(stderr, "Brisko: %s\n", error.c_str());
        return 2;
    }
    brisko::QtPackerWindow window(platform, app.Setup());
    window.show();
    // exec runs the dialog's own loop until it closes; main returns 0 whatever the dialog's
    // result.
    window.exec();
    return 0;
}

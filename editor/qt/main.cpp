// Tavrel, the game's table editor, on Qt.
#include <QApplication>

#include "EditorApp.h"
#include "HostPaths.h"
#include "HostText.h"
#include "QtEditorWindow.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    desktop::QtPlatform platform;
    // The settings folder is given as a function, so it is looked up only when EditorApp calls it.
    const tavrel::EditorApp app(
        desktop::ProgramFile(),
        tavrel::EditorApp::ArgumentText(base::CommandLineArguments(argc, argv)),
        [] { return tavrel::EditorApp::UserSettingsFolder(); });
    tavrel::QtEditorWindow window(platform, app.Setup());
    // Start runs before show, so the logic prepares the window before it first appears.
    window.Editor().Start();
    window.show();
    return QApplication::exec();
}

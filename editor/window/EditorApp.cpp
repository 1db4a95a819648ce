/*
 * Works out where the editor keeps its settings and which table to open, from the program file and
 * the command-line text, and then runs the window. The constructor fills `setup`, and `Run` hands
 * it to an `EditorWindow`, starts that window and runs Qt's event loop until the application
 * quits.
 */
#include "EditorApp.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "HostPaths.h"
#include "PathSplit.h"

namespace tavrel {

EditorApp::EditorApp(Platform& platformServices, const std::string& programFile,
                     const std::string& argumentText)
    : platform(platformServices) {
    setup.programFolder = ProgramFolder(programFile);
    const std::string besideProgram = setup.programFolder + "Tavrel.ini";
    const QFileInfo folder(
        desktop::PathToQt(setup.programFolder.empty() ? "." : setup.programFolder));
    const QFileInfo file(desktop::PathToQt(besideProgram));
    // The program folder counts as usable when either the folder itself or an existing
    // "Tavrel.ini" inside it can be written.
    const bool writable =
        (folder.isDir() && folder.isWritable()) || (file.isFile() && file.isWritable());
    std::string userFolder;
    if (!writable) {
        const QString config =
            QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        // If the platform reports no config location, `userFolder` stays empty, and `SettingsPath`
        // then falls back to the program folder.
        if (!config.isEmpty()) {
            QDir().mkpath(config + "/Tavrel");
            userFolder = desktop::PathFromQt(QDir(config + "/Tavrel").absolutePath()) + "/";
        }
    }
    setup.iniPath = SettingsPath(setup.programFolder, writable, userFolder);
    setup.filePath = CommandLinePath(argumentText);
    setup.caption = QFileInfo(desktop::PathToQt(programFile)).completeBaseName();
}

std::string EditorApp::ProgramFolder(const std::string& programFile) {
    return std::string(base::SplitHostPath(programFile).folder);
}

std::string EditorApp::SettingsPath(const std::string& programFolder, bool programFolderWritable,
                                    const std::string& userFolder) {
    // For example, a read-only "C:/Prog/" with user folder "/home/u/.config/Tavrel/" gives
    // "/home/u/.config/Tavrel/Tavrel.ini".
    if (programFolderWritable || userFolder.empty()) return programFolder + "Tavrel.ini";
    return userFolder + "Tavrel.ini";
}

std::string EditorApp::CommandLinePath(const std::string& argumentText) {
    if (!argumentText.empty() && argumentText.front() == '"') {
        // The first and the last character go, whatever the last one is.
        return argumentText.size() >= 2 ? argumentText.substr(1, argumentText.size() - 2) : "";
    }
    return argumentText;
}

// Joins the arguments with one space each, so {"a", "b c"} becomes "a b c"; nothing is quoted
// back.
std::string EditorApp::ArgumentText(const std::vector<std::string>& arguments) {
    std::string text;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (i > 0) text += ' ';
        text += arguments[i];
    }
    return text;
}

int EditorApp::Run() {
    EditorWindow window(platform, setup);
    window.Start();
    window.show();
    // `exec`'s result is dropped, so `Run` always reports 0.
    QApplication::exec();
    return 0;
}

}  // namespace tavrel

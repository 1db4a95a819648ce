// The editor program: finds its folder and settings file and takes the table named on the
// command line; the front-end then runs the window until it closes.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "EditorWindow.h"
#include "FileLayer.h"

namespace tavrel {

class EditorApp {
public:
    // programFile: the running program's full path; argumentText: the command line after the
    // program's name; userFolder: gives the user's own settings folder for the program (ending
    // in a separator; empty when the host names none), asked only when the program's folder
    // cannot hold the settings.
    EditorApp(const std::string& programFile, const std::string& argumentText,
              const std::function<std::string()>& userFolder,
              base::FileLayer& files = base::FileLayer::System());

    const EditorSetup& Setup() const { return setup; }

    // The folder of a program file, with its trailing separator.
    static std::string ProgramFolder(const std::string& programFile);
    // Where "Tavrel.ini" lives: beside the program, as a copy of the program that sits in the
    // game's folder expects; when the user may write neither that folder nor a settings file there
    // (an installed program), in the user's own settings folder (userFolder, ending in a separator;
    // empty when the host names none).
    static std::string SettingsPath(const std::string& programFolder, bool programFolderWritable,
                                    const std::string& userFolder);
    // The path named by the command line: surrounding double quotes removed, spaces kept.
    static std::string CommandLinePath(const std::string& argumentText);
    // The command line's arguments as one text, as the platform hands it to a program.
    static std::string ArgumentText(const std::vector<std::string>& arguments);
    // Whether the program may keep its settings in `folder`: an existing settings file there it
    // may write, or a new file it can create (tried, not judged from permission bits, which say
    // nothing of Windows' access lists).
    static bool CanKeepSettingsIn(const std::string& folder, base::FileLayer& files);
    // The user's own folder for the program's settings: $XDG_CONFIG_HOME/Tavrel (or
    // ~/.config/Tavrel), on Windows %APPDATA%\Tavrel; made when missing. Empty when the host
    // names none or it cannot be made.
    static std::string UserSettingsFolder(base::FileLayer& files = base::FileLayer::System());

private:
    EditorSetup setup;
};

}  // namespace tavrel

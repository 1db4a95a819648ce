/*
 * EditorApp's constructor fills the setup from the program's path and the command line. It finds
 * the program's folder, tries whether settings can be written there, and asks userFolder only when
 * they cannot. It then takes the file path from the command line and the caption from the
 * program's file name. The static helpers are kept separate so each step can be called on its own,
 * and UserSettingsFolder creates the user's folder on demand.
 */
#include "EditorApp.h"

#include <cerrno>
#include <random>

#include "HostText.h"
#include "PathSplit.h"

namespace tavrel {
namespace {

constexpr char kSeparator = base::kHostSeparator;

// The file name of a path without its extension.
std::string Caption(const std::string& programFile) {
    std::string name(base::SplitHostPath(programFile).name);
    const std::size_t dot = name.find_last_of('.');
    // The dot > 0 test keeps a name that starts with a dot whole, while "Tavrel.exe" becomes
    // "Tavrel".
    if (dot != std::string::npos && dot > 0) name.erase(dot);
    return name;
}

bool MakeFolders(const std::string& folder, base::FileLayer& files) {
    // Each prefix up to a separator is made in turn. The search starts at 1 so that the leading
    // "/" of an absolute path is not made as a part. A folder must end in a separator for its last
    // part to be made: "/h/u/Tavrel/" makes "/h", "/h/u" and "/h/u/Tavrel".
    for (std::size_t at = folder.find_first_of("/\\", 1); at != std::string::npos;
         at = folder.find_first_of("/\\", at + 1)) {
        const std::string part = folder.substr(0, at);
        if (part.size() == 2 && part[1] == ':') continue;  // a drive
        base::FileInfo info;
        if (files.Stat(part, info) == 0 && info.IsFolder()) continue;
        // EEXIST counts as success, because the folder is there either way.
        if (files.MakeFolder(part) != 0 && errno != EEXIST) return false;
    }
    return true;
}

}  // namespace

EditorApp::EditorApp(const std::string& programFile, const std::string& argumentText,
                     const std::function<std::string()>& userFolder, base::FileLayer& files) {
    setup.programFolder = ProgramFolder(programFile);
    const bool writable = CanKeepSettingsIn(setup.programFolder, files);
    setup.iniPath = SettingsPath(setup.programFolder, writable, writable ? "" : userFolder());
    setup.filePath = CommandLinePath(argumentText);
    setup.caption = Caption(programFile);
}

std::string EditorApp::ProgramFolder(const std::string& programFile) {
    return std::string(base::SplitHostPath(programFile).folder);
}

std::string EditorApp::SettingsPath(const std::string& programFolder, bool programFolderWritable,
                                    const std::string& userFolder) {
    // With no user folder, the settings stay beside the program even when it cannot write there.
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

std::string EditorApp::ArgumentText(const std::vector<std::string>& arguments) {
    std::string text;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        // Arguments are joined with single spaces and are not quoted again.
        if (i > 0) text += ' ';
        text += arguments[i];
    }
    return text;
}

bool EditorApp::CanKeepSettingsIn(const std::string& folder, base::FileLayer& files) {
    const std::string where = folder.empty() ? std::string(".") + kSeparator : folder;
    // Opening without kCreate succeeds only for an existing file that can be written.
    int fd = files.Open(where + "Tavrel.ini", base::kWrite | base::kPlainFile);
    if (fd >= 0) {
        base::CloseQuietly(files, fd);
        return true;
    }
    if (errno != ENOENT) return false;  // there, but not ours to write
    std::random_device random;
    // The random name and kExclusive keep the probe from opening an existing file; the probe is
    // removed at once.
    const std::string probe = where + ".tavrel-" + std::to_string(random()) + ".tmp";
    fd = files.Open(probe, base::kWrite | base::kCreate | base::kExclusive, 0600);
    if (fd < 0) return false;
    base::CloseQuietly(files, fd);
    files.Unlink(probe);
    return true;
}

std::string EditorApp::UserSettingsFolder(base::FileLayer& files) {
#ifdef _WIN32
    std::string base = base::EnvironmentVariable("APPDATA");
#else
    std::string base = base::EnvironmentVariable("XDG_CONFIG_HOME");
    // A relative or empty XDG_CONFIG_HOME is ignored in favour of $HOME/.config.
    if (base.empty() || base.front() != '/') {
        const std::string home = base::EnvironmentVariable("HOME");
        base = home.empty() ? "" : home + "/.config";
    }
#endif
    if (base.empty()) return {};
    // A separator is added only when the base does not already end in one, or in "/".
    if (base.back() != kSeparator && base.back() != '/') base += kSeparator;
    const std::string folder = base + "Tavrel" + kSeparator;
    return MakeFolders(folder, files) ? folder : std::string();
}

}  // namespace tavrel

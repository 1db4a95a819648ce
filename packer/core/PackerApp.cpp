#include "PackerApp.h"

#include "HostPath.h"
#include "PathSplit.h"

namespace brisko {
namespace {

// The file name of a path without its extension.
std::string Caption(const std::string& programFile) {
    std::string name(base::SplitHostPath(programFile).name);
    const std::size_t dot = name.find_last_of('.');
    if (dot != std::string::npos && dot > 0) name.erase(dot);
    return name;
}

}  // namespace

PackerApp::PackerApp(const std::string& programFile, const std::vector<std::string>& arguments,
                     const std::string& rootVariable) {
    // The data tree is the program's folder, unless the user names another root (an installed
    // program does not sit in the data tree): --root DIR first, then BRISKO_ROOT.
    std::string root = rootVariable;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--root" && i + 1 < arguments.size()) {
            root = arguments[++i];
        } else if (argument.rfind("--root=", 0) == 0) {
            root = argument.substr(7);
        } else {
            error = "unknown argument: " + argument + "\nusage: Brisko [--root DATA_FOLDER]";
            break;
        }
    }
    setup.programFolder = root.empty() ? ProgramFolder(programFile) : AsFolder(root);
    setup.scenariosFolder = setup.programFolder + "Scenarios" + kHostSeparator;
    setup.caption = Caption(programFile);
}

bool PackerApp::Valid(std::string& message) const {
    message = error;
    return error.empty();
}

// Either separator ends the folder: Windows names the program with "\" or with "/".
std::string PackerApp::ProgramFolder(const std::string& programFile) {
    return std::string(base::SplitHostPath(programFile).folder);
}

}  // namespace brisko

// The pack creator program: works out the data tree's folders from where the program file lies
// (or from a data root the user names); the front-end then runs the window until it closes.
#pragma once

#include <string>
#include <vector>

namespace brisko {

// What the window takes from the program's start.
struct PackerSetup {
    std::string programFolder;    // the data root: "Scenarios/" and "Data Files/" below it
    std::string scenariosFolder;  // programFolder + "Scenarios/"
    std::string caption;          // the program file's name without its extension
};

class PackerApp {
public:
    // programFile: the running program's full path; arguments: the command line after the
    // program's name; rootVariable: the value of BRISKO_ROOT (empty when unset).
    PackerApp(const std::string& programFile, const std::vector<std::string>& arguments,
              const std::string& rootVariable);

    // False with `error` set when the command line makes no sense.
    bool Valid(std::string& error) const;

    const PackerSetup& Setup() const { return setup; }

    // The folder of a program file, with its trailing separator.
    static std::string ProgramFolder(const std::string& programFile);

private:
    PackerSetup setup;
    std::string error;
};

}  // namespace brisko

#include "ProgramRun.h"

#ifndef _WIN32
#include <sys/wait.h>
#endif

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "HostText.h"

namespace base::test {
namespace {

#ifdef _WIN32
// One argument as the Windows command line spells it: backslashes before a quote doubled. The
// test's paths hold no quotes; cmd.exe takes the whole line in one more pair of quotes.
std::string Quote(const std::string& word) {
    std::string quoted = "\"" + word;
    for (std::size_t end = word.size(); end > 0 && word[end - 1] == '\\'; --end)
        quoted += '\\';
    return quoted + "\"";
}

// Each NAME=value of `env` as a "set" of cmd.exe before the command.
std::string Environment(const std::string& env) {
    std::istringstream words(env);
    std::string text;
    for (std::string word; words >> word;)
        text += "set \"" + word + "\"&& ";
    return text;
}

// Through the wide function, so that paths and arguments outside the system's code page (an "Ü"
// in a file name when the system's is not Windows-1252) reach the program as they are; a
// command that is no UTF-8 goes as the code page reads its bytes.
int Run(const std::string& command) {
    const std::string line = "\"" + command + "\"";
    std::u16string text;
    if (!base::Utf8ToUtf16(line, text)) return std::system(line.c_str());
    return _wsystem(std::wstring(text.begin(), text.end()).c_str());
}
#else
std::string Quote(const std::string& word) {
    std::string quoted = "'";
    for (char c : word)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

std::string Environment(const std::string& env) {
    return env + " ";
}

int Run(const std::string& command) {
    const int raw = std::system(command.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}
#endif

}  // namespace

ProgramResult RunProgram(const TempDir& dir, const std::string& program,
                         const std::vector<std::string>& args, const std::string& env) {
    std::string command = Environment(env) + Quote(program);
    for (const std::string& arg : args)
        command += " " + Quote(arg);
    const std::string out = dir.File(".program-out");
    const std::string err = dir.File(".program-err");
    ProgramResult result;
    result.status = Run(command + " >" + Quote(out) + " 2>" + Quote(err));
    result.out = ReadFile(out);
    result.err = ReadFile(err);
    std::filesystem::remove(HostPath(out));
    std::filesystem::remove(HostPath(err));
    return result;
}

}  // namespace base::test

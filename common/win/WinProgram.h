// What both window programs need of Windows around their window: their own file and command line,
// the message loops, and timings for the benchmarks.
#pragma once

#include "WinApi.h"

#include <string>
#include <string_view>

namespace desktop {

// The running program's full path (UTF-8, as the file layer takes paths).
std::string ProgramFile();

// The command line after the program's name, as one text: the name ends at its closing quote
// when it starts with one, else at the first blank; the blanks after it are skipped too.
std::wstring ArgumentText(std::wstring_view commandLine);

// Runs the thread's messages until WM_QUIT, giving them to the modeless dialog's keyboard
// handling (and first to the accelerators, when given); the quit code.
int RunMessageLoop(HWND dialog, HACCEL accelerators = nullptr);
// The same inside a command, until `done` is set (or WM_QUIT, which is put back for the outer
// loop); `dialog` is the window that takes the keys meanwhile.
void RunMessagesUntil(const bool& done, HWND dialog);

// Timings for the benchmarks: when the environment variable given at start is set, the program
// prints when it became ready, and how long the window took to answer a key or a click, to its
// standard output. Otherwise it does nothing.
class Timings {
public:
    explicit Timings(const char* variable);
    bool On() const { return on_; }
    // Milliseconds since the program started.
    double Elapsed() const;
    // Prints "what: N ms", the time since the start.
    void Report(const char* what);
    // An input has arrived; the next paint that ends reports how long it took.
    void InputArrived(const char* what);
    void Painted();

private:
    bool on_ = false;
    LARGE_INTEGER start_{};
    LARGE_INTEGER input_{};
    LARGE_INTEGER frequency_{};
    const char* pendingInput_ = nullptr;
};

}  // namespace desktop

/*
 * Gives the window programs their own path and arguments, and message loops that offer keys to a
 * modeless dialog and its accelerators before dispatching them. It also provides benchmark timings
 * from the performance counter, which print only when the environment variable is set.
 */
#include "WinProgram.h"

#include <cstdio>
#include <vector>

#include "HostText.h"
#include "WinText.h"

namespace desktop {

std::string ProgramFile() {
    // A path longer than MAX_PATH when the program lies deep in a long-path folder.
    std::vector<wchar_t> path(MAX_PATH);
    for (;;) {
        // A result equal to the buffer size means the path was cut off, so the buffer doubles from
        // MAX_PATH (260, 520, up to 33280) and gives up with an empty path past 32768 units.
        const DWORD length =
            GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return {};
        if (length < path.size()) return Utf8FromWide(std::wstring_view(path.data(), length));
        if (path.size() >= 32768) return {};
        path.resize(path.size() * 2);
    }
}

std::wstring ArgumentText(std::wstring_view commandLine) {
    std::size_t at = 0;
    if (!commandLine.empty() && commandLine[0] == L'"') {
        const std::size_t close = commandLine.find(L'"', 1);
        // An unclosed quote makes the whole line the name and leaves no arguments; for "C:\a
        // b\p.exe"  x.csv the result is x.csv.
        at = close == std::wstring_view::npos ? commandLine.size() : close + 1;
    } else {
        while (at < commandLine.size() && commandLine[at] != L' ' && commandLine[at] != L'\t')
            ++at;
    }
    while (at < commandLine.size() && (commandLine[at] == L' ' || commandLine[at] == L'\t'))
        ++at;
    return std::wstring(commandLine.substr(at));
}

namespace {

void Deliver(MSG& message, HWND dialog, HACCEL accelerators) {
    // Accelerators come first so that the dialog's keyboard handling does not take their keys.
    if (accelerators && dialog && TranslateAcceleratorW(dialog, accelerators, &message)) return;
    if (dialog && IsDialogMessageW(dialog, &message)) return;
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

}  // namespace

int RunMessageLoop(HWND dialog, HACCEL accelerators) {
    MSG message;
    // GetMessageW gives 0 at WM_QUIT and -1 on failure, and either ends the loop; WM_QUIT's wParam
    // is the exit code.
    while (GetMessageW(&message, nullptr, 0, 0) > 0)
        Deliver(message, dialog, accelerators);
    return static_cast<int>(message.wParam);
}

void RunMessagesUntil(const bool& done, HWND dialog) {
    MSG message;
    while (!done) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got <= 0) {
            // A WM_QUIT taken here is posted again, so the outer loop also ends with its code.
            if (got == 0) PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        Deliver(message, dialog, nullptr);
    }
}

Timings::Timings(const char* variable) : on_(!base::EnvironmentVariable(variable).empty()) {
    QueryPerformanceFrequency(&frequency_);
    QueryPerformanceCounter(&start_);
}

double Timings::Elapsed() const {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    // Counter ticks times 1000 over ticks per second: 25,000,000 ticks at 10,000,000 a second give
    // 2500 ms.
    return static_cast<double>(now.QuadPart - start_.QuadPart) * 1000.0 /
           static_cast<double>(frequency_.QuadPart);
}

void Timings::Report(const char* what) {
    if (!on_) return;
    std::printf("%s: %.1f ms\n", what, Elapsed());
    std::fflush(stdout);
}

void Timings::InputArrived(const char* what) {
    if (!on_) return;
    QueryPerformanceCounter(&input_);
    pendingInput_ = what;
}

void Timings::Painted() {
    if (!on_ || !pendingInput_) return;
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    std::printf("%s answered: %.2f ms\n", pendingInput_,
                static_cast<double>(now.QuadPart - input_.QuadPart) * 1000.0 /
                    static_cast<double>(frequency_.QuadPart));
    std::fflush(stdout);
    // Clearing the pending input makes one report per input, and an InputArrived that comes before
    // the paint replaces the earlier input.
    pendingInput_ = nullptr;
}

}  // namespace desktop

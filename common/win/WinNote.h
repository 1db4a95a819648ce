// A short note shown under a point of a window: as a balloon, what the program left out of a
// typed or pasted text and the like, which goes at the next key, click or move of the mouse; or
// plain, the whole text of a cell too narrow for it, which its window takes away itself.
#pragma once

#include "WinApi.h"

#include <string>

namespace desktop {

class WinNote {
public:
    explicit WinNote(bool balloon = true) : balloon_(balloon) {}
    ~WinNote();
    WinNote(const WinNote&) = delete;
    WinNote& operator=(const WinNote&) = delete;

    // Shows the note with its tip at `screenPoint`, on behalf of `window`.
    void Show(HWND window, const std::wstring& text, POINT screenPoint);
    void Hide();
    // A message of the window the note is shown over: a key, a click or a mouse move takes the
    // note away.
    void Notice(UINT message, LPARAM lParam);
    bool Shown() const { return shown_; }

private:
    HWND tip_ = nullptr;
    HWND window_ = nullptr;
    std::wstring text_;
    LPARAM mouseAt_ = -1;  // where the mouse was when the note came up
    bool shown_ = false;
    bool balloon_;
};

}  // namespace desktop

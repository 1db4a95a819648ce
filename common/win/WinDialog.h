// A window made from a dialog template of the program's resources, modal or modeless, with one
// procedure: each derived window's OnMessage dispatches every message to a short handler of its
// own. Controls a window hooks (the grid, the cell editor) get the same with WinSubclass.
#pragma once

#include "WinApi.h"

namespace desktop {

// A modeless dialog is destroyed by the derived window's own destructor (Destroy), while its
// OnMessage can still answer.
class WinDialog {
public:
    WinDialog() = default;
    virtual ~WinDialog() = default;
    WinDialog(const WinDialog&) = delete;
    WinDialog& operator=(const WinDialog&) = delete;

    HWND Handle() const { return hwnd_; }

    // Runs the dialog modally over `owner` until EndModal; its result.
    INT_PTR RunModal(int templateId, HWND owner);
    // Creates the dialog modeless (hidden unless its template makes it visible); false when
    // it could not be made.
    bool CreateModeless(int templateId, HWND owner);
    // Destroys a modeless dialog.
    void Destroy();

protected:
    // A message of the dialog: TRUE when handled (as a dialog procedure answers).
    virtual INT_PTR OnMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;

    HWND Item(int id) const { return GetDlgItem(hwnd_, id); }
    // Answers a message whose result is a value (WM_NOTIFY and the like).
    INT_PTR Answer(LRESULT result);
    void EndModal(INT_PTR result) { EndDialog(hwnd_, result); }

private:
    static INT_PTR CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND hwnd_ = nullptr;
};

// A dialog with OK and Cancel buttons: OK asks OnOk, which closes the dialog when the text it
// holds will do; Cancel (and Escape, and the close box) closes it at once.
class WinOkCancelDialog : public WinDialog {
protected:
    INT_PTR OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    virtual INT_PTR OnInitDialog() = 0;
    virtual void OnOk() = 0;
};

// The program's icon (a resource) at the sizes of a window's caption and its taskbar button, set
// on the window; the icons live as long as this object.
class WindowIcons {
public:
    WindowIcons() = default;
    ~WindowIcons();
    WindowIcons(const WindowIcons&) = delete;
    WindowIcons& operator=(const WindowIcons&) = delete;
    void Set(HWND window, int resourceId);

private:
    HICON big_ = nullptr;
    HICON small_ = nullptr;
};

// A control's messages seen first by the window that owns it; what OnMessage does not take goes
// on to the control's own procedure through Default.
class WinSubclass {
public:
    WinSubclass() = default;
    virtual ~WinSubclass();
    WinSubclass(const WinSubclass&) = delete;
    WinSubclass& operator=(const WinSubclass&) = delete;

    bool Attach(HWND control);
    void Detach();
    HWND Hooked() const { return control_; }

protected:
    virtual LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;
    LRESULT Default(UINT message, WPARAM wParam, LPARAM lParam);

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                      UINT_PTR id, DWORD_PTR self);

    HWND control_ = nullptr;
};

}  // namespace desktop

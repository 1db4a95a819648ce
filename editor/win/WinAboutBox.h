// The About box on the Windows API: the program's icon, its lines and the navigation keys, from
// the texts every front-end shows.
#pragma once

#include "WinDialog.h"

namespace tavrel {

class WinAboutBox : public desktop::WinDialog {
public:
    void Run(HWND owner);

private:
    INT_PTR OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void FillTexts();
};

}  // namespace tavrel

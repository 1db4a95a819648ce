// The Windows API headers the window programs use, without the macros of theirs that would rename
// the programs' own names: Windows names its wide calls by macro (WriteProfileString is
// WriteProfileStringW), which would turn Platform::WriteProfileString and EditorWindow::FindText
// into other names in the files that see them, and its dialog buttons' ids are macros too, which
// would turn PackerWindow::IDOK into a number. Those ids are constants here instead.
#pragma once

#include <windows.h>
#include <commctrl.h>
#include <commdlg.h>
#include <windowsx.h>

#undef WriteProfileString
#undef FindText
#undef CopyFile
#undef IDOK
#undef IDCANCEL
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;

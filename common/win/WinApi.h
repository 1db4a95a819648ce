// The Windows API headers the window programs use, without the macros of theirs that would rename
// the programs' own names: Windows names its wide calls by macro (WriteProfileString is
// WriteProfileStringW), which would turn Platform::WriteProfileString and base::CopyFile into
// other names in the files that see them.
#pragma once

#include <windows.h>
#include <commctrl.h>
#include <commdlg.h>
#include <windowsx.h>

#undef WriteProfileString
#undef CopyFile

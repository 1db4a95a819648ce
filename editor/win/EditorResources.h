// Resource and control ids of the editor's Windows windows, shared by Tavrel.rc and the code.
#pragma once

#define IDI_PROGRAM 128

// A label no code speaks to.
#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif

// The main window: the grid, the cell editor laid over it, the problems list below it.
#define IDD_EDITOR 100
#define IDC_GRID 1000
#define IDC_CELL_EDITOR 1001
#define IDC_PROBLEMS 1002

// Find: the label and the combo box with the history.
#define IDD_FIND 110
#define IDC_FIND_LABEL 1010
#define IDC_FIND_TEXT 1011

// The About box: the icon, three lines, and the navigation keys as label and key.
#define IDD_ABOUT 120
#define IDC_ABOUT_ICON 1020
#define IDC_ABOUT_LINE 1021  /* to 1023 */
#define IDC_ABOUT_KEY_LABEL 1030  /* to 1033 */
#define IDC_ABOUT_KEY 1040  /* to 1043 */

// Replace.
#define IDD_REPLACE 130
#define IDC_REPLACE_FIND 1050
#define IDC_REPLACE_WITH 1051
#define IDC_MATCH_CASE 1052
#define IDC_WHOLE_CELL 1053
#define IDC_SELECTED_COLUMN 1054
#define IDC_FIND_NEXT 1055
#define IDC_REPLACE 1056
#define IDC_REPLACE_ALL 1057
#define IDC_REPLACE_STATUS 1058

// Go To.
#define IDD_GOTO 140
#define IDC_GOTO_LABEL 1060
#define IDC_GOTO_ROW 1061

// Resource ids of Brisko's Windows windows, shared by Brisko.rc and the code. The controls of the
// main window have the ids of the pack creator's commands (PackerWindow::Id).
#pragma once

#define IDI_PROGRAM 128

#define IDD_PACKER 100
#define IDC_CREATE_PACK 1002
#define IDC_FOLDER_LIST 1003
#define IDC_EXTRACT_PACK 1004
#define IDC_STATUS_BOX 1005
#define IDC_PACK_LIST 1006
#define IDC_CONTENTS_LIST 1007
#define IDC_CREATE_MAIN_FILE 1008
#define IDC_CHECK_SUM 1009
#define IDC_BUILD_PACKS 1011

// The progress window of Build ZPK.
#define IDD_PROGRESS 110
#define IDC_PROGRESS_TEXT 1020
#define IDC_PROGRESS_BAR 1021

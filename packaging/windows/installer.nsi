; The Windows setup program of Tavrel and Brisko: the two programs, zpk and tavrel-table in
; Program Files, Start menu entries, Tavrel on the "Open with" menu of .csv files, and an
; uninstaller that takes all of it away again. Made by scripts/package-windows:
;     makensis -DVERSION=1.0.0 -DSTAGE=folder -DOUTFILE=setup.exe installer.nsi
; Silent use: setup.exe /S [/GAMEFOLDER=folder] [/D=install folder]; Uninstall.exe /S.

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma

!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "LogicLib.nsh"

!ifndef VERSION
  !error "give VERSION, STAGE (the folder of the files to install) and OUTFILE"
!endif
!ifndef STAGE
  !error "give STAGE, the folder of the files to install"
!endif
!ifndef OUTFILE
  !error "give OUTFILE, the setup program to write"
!endif

!define PRODUCT "Tavrel and Brisko"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\TavrelBrisko"
!define SETTINGS_KEY "Software\TavrelBrisko"
!define PROGID "Tavrel.GameTable"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${PRODUCT}"
InstallDirRegKey HKLM "${SETTINGS_KEY}" "InstallFolder"
RequestExecutionLevel admin
BrandingText "${PRODUCT} ${VERSION}"

; The game's folder, for Brisko's Start menu entry (empty: Brisko uses its own folder or
; BRISKO_ROOT).
Var GameFolder

!define MUI_ABORTWARNING
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!define MUI_PAGE_HEADER_TEXT "The game's folder"
!define MUI_PAGE_HEADER_SUBTEXT "Where Brisko finds Scenarios and Data Files."
!define MUI_DIRECTORYPAGE_TEXT_TOP "Brisko works on the game's data tree: the folder that holds \
    Scenarios and Data Files. Its Start menu entry opens the folder chosen here. Leave it empty \
    to choose later (Brisko.exe --root FOLDER, or the BRISKO_ROOT environment variable)."
!define MUI_DIRECTORYPAGE_TEXT_DESTINATION "Game folder"
!define MUI_DIRECTORYPAGE_VARIABLE $GameFolder
!define MUI_DIRECTORYPAGE_VERIFYONLEAVE
!define MUI_PAGE_CUSTOMFUNCTION_SHOW GameFolderShow
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

Function .onInit
  SetShellVarContext all
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/GAMEFOLDER=" $GameFolder
  ${If} ${Errors}
    StrCpy $GameFolder ""
  ${EndIf}
FunctionEnd

; The game's folder takes no space: the page does not tell any.
Function GameFolderShow
  FindWindow $0 "#32770" "" $HWNDPARENT
  GetDlgItem $1 $0 1023
  ShowWindow $1 ${SW_HIDE}
  GetDlgItem $1 $0 1024
  ShowWindow $1 ${SW_HIDE}
FunctionEnd

Function un.onInit
  SetShellVarContext all
FunctionEnd

Section "Programs"
  SectionIn RO
  SetOutPath "$INSTDIR"
  File "${STAGE}\Tavrel.exe"
  File "${STAGE}\Brisko.exe"
  File "${STAGE}\zpk.exe"
  File "${STAGE}\tavrel-table.exe"
  File "${STAGE}\README.txt"
  WriteUninstaller "$INSTDIR\Uninstall.exe"
  WriteRegStr HKLM "${SETTINGS_KEY}" "InstallFolder" "$INSTDIR"

  ; The Start menu.
  CreateDirectory "$SMPROGRAMS\${PRODUCT}"
  CreateShortcut "$SMPROGRAMS\${PRODUCT}\Tavrel.lnk" "$INSTDIR\Tavrel.exe"
  ${If} $GameFolder == ""
    CreateShortcut "$SMPROGRAMS\${PRODUCT}\Brisko.lnk" "$INSTDIR\Brisko.exe"
  ${Else}
    CreateShortcut "$SMPROGRAMS\${PRODUCT}\Brisko.lnk" "$INSTDIR\Brisko.exe" \
        '--root "$GameFolder"'
  ${EndIf}
  CreateShortcut "$SMPROGRAMS\${PRODUCT}\Read me.lnk" "$INSTDIR\README.txt"
  CreateShortcut "$SMPROGRAMS\${PRODUCT}\Uninstall.lnk" "$INSTDIR\Uninstall.exe"

  ; "Open with Tavrel" for .csv tables, without taking the tables from the program that opens
  ; them now.
  WriteRegStr HKLM "Software\Classes\${PROGID}" "" "Game table"
  WriteRegStr HKLM "Software\Classes\${PROGID}\DefaultIcon" "" "$INSTDIR\Tavrel.exe,0"
  WriteRegStr HKLM "Software\Classes\${PROGID}\shell\open" "" "Open with Tavrel"
  WriteRegStr HKLM "Software\Classes\${PROGID}\shell\open\command" "" \
      '"$INSTDIR\Tavrel.exe" "%1"'
  WriteRegStr HKLM "Software\Classes\.csv\OpenWithProgids" "${PROGID}" ""
  WriteRegStr HKLM "Software\Classes\Applications\Tavrel.exe" "FriendlyAppName" "Tavrel"
  WriteRegStr HKLM "Software\Classes\Applications\Tavrel.exe\SupportedTypes" ".csv" ""
  WriteRegStr HKLM "Software\Classes\Applications\Tavrel.exe\shell\open\command" "" \
      '"$INSTDIR\Tavrel.exe" "%1"'
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'

  ; Apps and Features.
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Tavrel.exe,0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section "Uninstall"
  Delete "$INSTDIR\Tavrel.exe"
  Delete "$INSTDIR\Brisko.exe"
  Delete "$INSTDIR\zpk.exe"
  Delete "$INSTDIR\tavrel-table.exe"
  Delete "$INSTDIR\README.txt"
  ; What Tavrel writes beside itself when it may write there; a user's own copies in
  ; %APPDATA%\Tavrel stay.
  Delete "$INSTDIR\Tavrel.ini"
  Delete "$INSTDIR\tavrel.bak"
  Delete "$INSTDIR\Uninstall.exe"
  RMDir "$INSTDIR"

  Delete "$SMPROGRAMS\${PRODUCT}\Tavrel.lnk"
  Delete "$SMPROGRAMS\${PRODUCT}\Brisko.lnk"
  Delete "$SMPROGRAMS\${PRODUCT}\Read me.lnk"
  Delete "$SMPROGRAMS\${PRODUCT}\Uninstall.lnk"
  RMDir "$SMPROGRAMS\${PRODUCT}"

  DeleteRegKey HKLM "Software\Classes\${PROGID}"
  DeleteRegValue HKLM "Software\Classes\.csv\OpenWithProgids" "${PROGID}"
  DeleteRegKey /ifempty HKLM "Software\Classes\.csv\OpenWithProgids"
  DeleteRegKey /ifempty HKLM "Software\Classes\.csv"
  DeleteRegKey HKLM "Software\Classes\Applications\Tavrel.exe"
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
  DeleteRegKey HKLM "${SETTINGS_KEY}"
SectionEnd

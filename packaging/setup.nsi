; Quorvel's Windows installer: one 32-bit program that installs the 64-bit programs on
; 64-bit Windows (Vista and later) and the 32-bit ones everywhere else (Windows XP SP3 and
; later), per user and without administrator rights, into the user's own programs folder,
; where Quorvel.scr can save its Quorvel.ini. It chooses Quorvel as the user's screensaver
; and remembers the one chosen before, which the uninstaller puts back. Both run silently
; with /S.
;
; scripts/release.sh builds it with Debian's makensis:
;   makensis -INPUTCHARSET UTF8 -DVERSION=1.0.0 -DX86=<folder> -DX64=<folder>
;            -DLICENSE=<LICENSE.txt> -DOUTFILE=<setup.exe> packaging/setup.nsi
; where each folder holds the stripped Quorvel.scr and Quorvel.dll of the zips.

!ifndef VERSION | X86 | X64 | LICENSE | OUTFILE
  !error "VERSION, X86, X64, LICENSE and OUTFILE must be defined (see scripts/release.sh)"
!endif

Unicode true
SetCompressor /SOLID lzma
; Per user: no elevation prompt, and nothing outside the user's profile and HKCU.
RequestExecutionLevel user
ManifestDPIAware true

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include WinVer.nsh
!include x64.nsh

!define PUBLISHER "The Quorvel authors"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Quorvel"
; What the installer remembers of the screensaver chosen before Quorvel.
!define SETUP_KEY "Software\Quorvel\Setup"
!define DESKTOP_KEY "Control Panel\Desktop"
!define SPI_SETSCREENSAVEACTIVE 17
!define SPIF_UPDATEINIFILE_SENDCHANGE 3

Name "Quorvel"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Quorvel"
; An upgrade goes where the earlier version is.
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "Quorvel ${VERSION}"
ShowInstDetails nevershow
ShowUninstDetails nevershow

VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"
VIAddVersionKey /LANG=0 "ProductName" "Quorvel"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileDescription" "Quorvel screensaver setup"
VIAddVersionKey /LANG=0 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=0 "LegalCopyright" "MIT License, (c) the Quorvel authors"

!define MUI_ICON "${__FILEDIR__}/../resources/screensaver.ico"
!define MUI_UNICON "${MUI_ICON}"
!define MUI_ABORTWARNING

!insertmacro MUI_PAGE_WELCOME
; The MIT licence asks for no consent: the page shows it and goes on.
!define MUI_LICENSEPAGE_BUTTON "$(^NextBtn)"
!define MUI_LICENSEPAGE_TEXT_BOTTOM " "
!insertmacro MUI_PAGE_LICENSE "${LICENSE}"
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_TEXT "$(FinishText)"
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_TEXT "$(OpenSettingsText)"
!define MUI_FINISHPAGE_RUN_FUNCTION OpenScreenSaverSettings
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

; The pages follow the user's language; English for every language but Japanese.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Japanese"

LangString FinishText ${LANG_ENGLISH} "Quorvel is installed and chosen as your screensaver.$\r$\n$\r$\nIn the screen saver settings, Settings opens Quorvel's settings dialog, where you choose the background music."
LangString FinishText ${LANG_JAPANESE} "Quorvel をインストールし、スクリーンセーバーに選びました。$\r$\n$\r$\nスクリーン セーバーの設定で [設定] を押すと Quorvel の設定ダイアログが開き、BGM を選べます。"
LangString OpenSettingsText ${LANG_ENGLISH} "Open the screen saver settings"
LangString OpenSettingsText ${LANG_JAPANESE} "スクリーン セーバーの設定を開く"

; Whether the user's screensaver is the Quorvel.scr of $INSTDIR, however its path is
; written (long or short form, any case): QuorvelChosen becomes 1 or 0. Uses $R0 and $R1.
Var QuorvelChosen
!macro IsQuorvelChosenFunction un
  Function ${un}IsQuorvelChosen
    StrCpy $QuorvelChosen 0
    ClearErrors
    ReadRegStr $R0 HKCU "${DESKTOP_KEY}" "SCRNSAVE.EXE"
    ${If} ${Errors}
    ${OrIf} $R0 == ""
      Return
    ${EndIf}
    ${If} $R0 == "$INSTDIR\Quorvel.scr"
      StrCpy $QuorvelChosen 1
      Return
    ${EndIf}
    GetFullPathName /SHORT $R1 "$INSTDIR\Quorvel.scr"
    GetFullPathName /SHORT $R0 $R0
    ${If} $R1 != ""
    ${AndIf} $R0 == $R1
      StrCpy $QuorvelChosen 1
    ${EndIf}
  FunctionEnd
!macroend
!insertmacro IsQuorvelChosenFunction ""
!insertmacro IsQuorvelChosenFunction "un."

; Copies one value of the user's desktop settings between its place and ours, a missing
; value as missing: what was not set before Quorvel is not set after it. Uses $R0.
!macro CopyDesktopValue name from to
  ClearErrors
  ReadRegStr $R0 HKCU "${from}" "${name}"
  ${If} ${Errors}
    DeleteRegValue HKCU "${to}" "${name}"
  ${Else}
    WriteRegStr HKCU "${to}" "${name}" $R0
  ${EndIf}
!macroend

; Turns the screensaver on or off (1 or 0) and tells running programs of the change.
; The call also writes ScreenSaveActive, which the caller sets exactly afterwards.
!macro AnnounceScreenSaver active
  System::Call "user32::SystemParametersInfo(i ${SPI_SETSCREENSAVEACTIVE}, i ${active}, p 0, i ${SPIF_UPDATEINIFILE_SENDCHANGE})"
!macroend

; The installed Quorvel.scr, in the short form of its path where the volume has one.
!macro InstalledScr out
  GetFullPathName /SHORT ${out} "$INSTDIR\Quorvel.scr"
  ${If} ${out} == ""
    StrCpy ${out} "$INSTDIR\Quorvel.scr"
  ${EndIf}
!macroend

Section "Quorvel"
  SetOutPath "$INSTDIR"
  ; The 64-bit programs need Vista; 64-bit XP and Server 2003 get the 32-bit ones, as do
  ; ARM64 systems, which run x86 programs.
  ${If} ${IsNativeAMD64}
  ${AndIf} ${AtLeastWinVista}
    File "/oname=Quorvel.scr" "${X64}/Quorvel.scr"
    File "/oname=Quorvel.dll" "${X64}/Quorvel.dll"
  ${Else}
    File "/oname=Quorvel.scr" "${X86}/Quorvel.scr"
    File "/oname=Quorvel.dll" "${X86}/Quorvel.dll"
  ${EndIf}
  WriteUninstaller "$INSTDIR\Uninstall.exe"

  ; The user's installed programs list this install.
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Quorvel"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Quorvel.scr,0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0

  ; Remember the screensaver chosen before, unless that is Quorvel itself (installing
  ; again over it), then choose Quorvel. Windows writes the short form of the path, which
  ; also suits systems that start the screensaver without quoting its path (XP's profile
  ; folder has blanks in it).
  Call IsQuorvelChosen
  ${If} $QuorvelChosen == 0
    !insertmacro CopyDesktopValue "SCRNSAVE.EXE" "${DESKTOP_KEY}" "${SETUP_KEY}"
    !insertmacro CopyDesktopValue "ScreenSaveActive" "${DESKTOP_KEY}" "${SETUP_KEY}"
  ${EndIf}
  !insertmacro InstalledScr $0
  WriteRegStr HKCU "${DESKTOP_KEY}" "SCRNSAVE.EXE" $0
  !insertmacro AnnounceScreenSaver 1
  WriteRegStr HKCU "${DESKTOP_KEY}" "ScreenSaveActive" "1"
SectionEnd

; The Explorer's "Install" on a screensaver file: the screen saver settings open with it
; chosen.
Function OpenScreenSaverSettings
  !insertmacro InstalledScr $0
  Exec '"$SYSDIR\rundll32.exe" desk.cpl,InstallScreenSaver $0'
FunctionEnd

Section "Uninstall"
  ; The screensaver chosen before comes back only while Quorvel is still the one chosen:
  ; a user who chose another since keeps it.
  Call un.IsQuorvelChosen
  ${If} $QuorvelChosen == 1
    !insertmacro CopyDesktopValue "SCRNSAVE.EXE" "${SETUP_KEY}" "${DESKTOP_KEY}"
    ReadRegStr $0 HKCU "${SETUP_KEY}" "ScreenSaveActive"
    ${If} $0 == ""
      StrCpy $0 0
    ${EndIf}
    !insertmacro AnnounceScreenSaver $0
    !insertmacro CopyDesktopValue "ScreenSaveActive" "${SETUP_KEY}" "${DESKTOP_KEY}"
  ${EndIf}

  Delete "$INSTDIR\Quorvel.scr"
  Delete "$INSTDIR\Quorvel.dll"
  Delete "$INSTDIR\Quorvel.ini"
  Delete "$INSTDIR\Uninstall.exe"
  ; Only when empty: whatever else the user put there stays.
  RMDir "$INSTDIR"

  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  DeleteRegKey HKCU "${SETUP_KEY}"
  DeleteRegKey /ifempty HKCU "Software\Quorvel"
SectionEnd

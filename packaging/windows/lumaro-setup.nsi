; The Windows installer: the program's folder (the zip's content) into Program Files, a
; Start menu entry, ".vexo" files opened by Lumaro on a double-click, Lumaro offered for
; ".csv" files under "Open with" only, and an uninstaller in the system's list of programs.
; "/S" installs and uninstalls without a window. scripts/windows builds it:
;   makensis -DDIST=FOLDER -DUNINSTALL_LIST=FILE -DICON=ICO -DVERSION=1.0 -DOUTFILE=EXE lumaro-setup.nsi
; DIST is the program's folder, ICON the program's icon; UNINSTALL_LIST is made from it by scripts/windows: one Delete
; per file and one RMDir per folder, so the uninstaller removes what was installed and
; nothing else, wherever the user put the folder.

; A 64-bit installer for a 64-bit program: it writes the 64-bit registry and Program Files,
; and runs under Wine's 64-bit loader alone.
Target amd64-unicode
ManifestDPIAware true
SetCompressor /SOLID lzma
RequestExecutionLevel admin

!include "MUI2.nsh"
!include "LogicLib.nsh"

!define PRODUCT "Lumaro"
!define PROGID "Lumaro.Recording"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Lumaro"
!define APP_KEY "Software\Classes\Applications\lumaro.exe"
!define SHCNE_ASSOCCHANGED 0x08000000

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${PRODUCT}"
BrandingText "${PRODUCT} ${VERSION}"
VIProductVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=2052 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=2052 "FileDescription" "${PRODUCT} 安装程序"
VIAddVersionKey /LANG=2052 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=2052 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=2052 "LegalCopyright" "© 2026 Lumaro developers"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "SimpChinese"

; For every user of the machine: the Start menu entry and the file types.
Function .onInit
  SetShellVarContext all
FunctionEnd

Function un.onInit
  SetShellVarContext all
FunctionEnd

Section "Lumaro"
  SetOutPath "$INSTDIR"
  File /r "${DIST}/*"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  CreateShortCut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\lumaro.exe"

  ; A recording's kind, which .vexo files take as their default program.
  WriteRegStr HKLM "Software\Classes\${PROGID}" "" "Lumaro 记录"
  WriteRegStr HKLM "Software\Classes\${PROGID}\DefaultIcon" "" "$INSTDIR\lumaro.exe,0"
  WriteRegStr HKLM "Software\Classes\${PROGID}\shell\open\command" "" '"$INSTDIR\lumaro.exe" "%1"'
  WriteRegStr HKLM "Software\Classes\.vexo" "" "${PROGID}"
  WriteRegStr HKLM "Software\Classes\.vexo" "Content Type" "text/x-vexo"
  ; CSV files in general stay with their own program: Lumaro only joins "Open with".
  WriteRegStr HKLM "Software\Classes\.csv\OpenWithProgids" "${PROGID}" ""
  WriteRegStr HKLM "${APP_KEY}" "FriendlyAppName" "${PRODUCT}"
  WriteRegStr HKLM "${APP_KEY}\SupportedTypes" ".vexo" ""
  WriteRegStr HKLM "${APP_KEY}\SupportedTypes" ".csv" ""
  WriteRegStr HKLM "${APP_KEY}\shell\open\command" "" '"$INSTDIR\lumaro.exe" "%1"'

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\lumaro.exe,0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1

  System::Call 'shell32::SHChangeNotify(i ${SHCNE_ASSOCCHANGED}, i 0, p 0, p 0)'
SectionEnd

; Removes the key of HKLM named on the stack when it holds no value (the default one
; included) and no key.
Function un.DeleteKeyIfEmpty
  Exch $R0
  Push $R1
  Push $R2
  Push $R3
  EnumRegValue $R1 HKLM $R0 0
  EnumRegKey $R2 HKLM $R0 0
  ClearErrors
  ReadRegStr $R3 HKLM $R0 ""
  ${If} "$R1$R2$R3" == ""
  ${AndIf} ${Errors}
    DeleteRegKey HKLM $R0
  ${EndIf}
  Pop $R3
  Pop $R2
  Pop $R1
  Pop $R0
FunctionEnd

Section "Uninstall"
  ; Only the files the installer put there: a folder the user chose may hold others.
  !include "${UNINSTALL_LIST}"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"

  Delete "$SMPROGRAMS\${PRODUCT}.lnk"

  ; .vexo goes back to no program only while it is still Lumaro's.
  ReadRegStr $0 HKLM "Software\Classes\.vexo" ""
  ${If} $0 == "${PROGID}"
    DeleteRegKey HKLM "Software\Classes\.vexo"
  ${EndIf}
  ; Of .csv only the entry under "Open with", and the keys that held it where they hold
  ; nothing else now (DeleteRegKey /ifempty counts subkeys alone, and would take the values of
  ; other programs with it).
  DeleteRegValue HKLM "Software\Classes\.csv\OpenWithProgids" "${PROGID}"
  Push "Software\Classes\.csv\OpenWithProgids"
  Call un.DeleteKeyIfEmpty
  Push "Software\Classes\.csv"
  Call un.DeleteKeyIfEmpty
  DeleteRegKey HKLM "Software\Classes\${PROGID}"
  DeleteRegKey HKLM "${APP_KEY}"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"

  System::Call 'shell32::SHChangeNotify(i ${SHCNE_ASSOCCHANGED}, i 0, p 0, p 0)'
SectionEnd

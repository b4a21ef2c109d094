; The program's installer. One script makes both: the 32-bit one (x86 stub, i686 build) and the
; 64-bit one (amd64 stub, x86_64 build). scripts/make-installer passes:
;   ARCH        x86 or x64
;   VERSION     the product version, four numbers joined by dots
;   PAYLOAD     the folder with the files to install (stripped), as listed in PayloadFiles
;   GCC_DLL     the GCC runtime DLL of that build (its name differs between the two)
;   ICON        the program's icon
;   OUTFILE     the installer to write
;   PUBLISHER   the publisher shown in the list of installed programs
;   LICENCE     the licence page's text: licenses\README.txt as UTF-8 with a byte-order mark and
;               CR LF line ends, the form the page reads
Unicode true
ManifestDPIAware true
SetCompressor /SOLID lzma
RequestExecutionLevel admin

!if "${ARCH}" == "x64"
  Target amd64-unicode
  !define PROGRAM_FILES "$PROGRAMFILES64"
  !define REG_VIEW 64
!else
  Target x86-unicode
  !define PROGRAM_FILES "$PROGRAMFILES32"
  !define REG_VIEW 32
!endif

!define PRODUCT "LumvexPDF转换器"
!define MAIN_EXE "Morvane.exe"
!define MAIN_CLASS "CMorvaneWnd"
!define UNINSTALLER "uninst.exe"
!define LICENCES_LINK "$SMPROGRAMS\${PRODUCT}\许可协议.lnk"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"
; The close message with wParam 6 makes the program end without asking the user.
!define CLOSE_WITHOUT_ASKING 6
; How long a running program gets to end, in steps of half a second.
!define CLOSE_STEPS 20
; Exit code of an installer or uninstaller that stopped because the program kept running.
!define EXIT_PROGRAM_RUNNING 3

!include "MUI2.nsh"
!include "LogicLib.nsh"
!include "FileFunc.nsh"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "${PROGRAM_FILES}\${PRODUCT}"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${PRODUCT} ${VERSION}"
ShowInstDetails nevershow
ShowUninstDetails nevershow

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\${MAIN_EXE}"
!define MUI_FINISHPAGE_RUN_TEXT "立即运行 ${PRODUCT}"

!insertmacro MUI_PAGE_WELCOME
; The converter is distributed under the GNU Affero GPL: its terms come before anything is
; installed. A silent install shows no pages and takes them as the silent choice of the one who
; runs it.
!insertmacro MUI_PAGE_LICENSE "${LICENCE}"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "SimpChinese"

VIProductVersion "${VERSION}"
VIFileVersion "${VERSION}"
VIAddVersionKey /LANG=${LANG_SIMPCHINESE} "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=${LANG_SIMPCHINESE} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_SIMPCHINESE} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_SIMPCHINESE} "FileDescription" "${PRODUCT} 安装程序"
VIAddVersionKey /LANG=${LANG_SIMPCHINESE} "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=${LANG_SIMPCHINESE} "LegalCopyright" "${PUBLISHER}"

; Every file the installer puts down, once: `File` when installing, `Delete` when uninstalling,
; so the uninstaller removes exactly what was installed.
!macro PayloadFiles ACTION
  !insertmacro ${ACTION} "${MAIN_EXE}"
  !insertmacro ${ACTION} "Varlink.dll"
  !insertmacro ${ACTION} "Tarnel.exe"
  !insertmacro ${ACTION} "${GCC_DLL}"
  !insertmacro ${ACTION} "libstdc++-6.dll"
  !insertmacro ${ACTION} "libwinpthread-1.dll"
!macroend
!macro PayloadRecognitionData ACTION
  !insertmacro ${ACTION} "tessdata\chi_sim.traineddata"
  !insertmacro ${ACTION} "tessdata\eng.traineddata"
!macroend
!macro PayloadLicences ACTION
  !insertmacro ${ACTION} "licenses\README.txt"
  !insertmacro ${ACTION} "licenses\AGPL-3.0.txt"
  !insertmacro ${ACTION} "licenses\Apache-2.0.txt"
  !insertmacro ${ACTION} "licenses\libjpeg-turbo.txt"
  !insertmacro ${ACTION} "licenses\zlib.txt"
  !insertmacro ${ACTION} "licenses\FreeType.txt"
  !insertmacro ${ACTION} "licenses\openjpeg.txt"
  !insertmacro ${ACTION} "licenses\harfbuzz.txt"
  !insertmacro ${ACTION} "licenses\libxlsxwriter.txt"
  !insertmacro ${ACTION} "licenses\urw-fonts.txt"
  !insertmacro ${ACTION} "licenses\leptonica.txt"
  !insertmacro ${ACTION} "licenses\tessdata.txt"
!macroend
!macro InstallOne NAME
  File "/oname=$INSTDIR\${NAME}" "${PAYLOAD}\${NAME}"
!macroend
!macro RemoveOne NAME
  Delete "$INSTDIR\${NAME}"
!macroend

; Sets $3 to "busy" when the file exists and cannot be opened for writing: a running program's
; file cannot, so the program in the install folder has not ended yet.
!macro MarkBusyIfInUse PATH
  ${If} ${FileExists} "${PATH}"
    ClearErrors
    FileOpen $4 "${PATH}" a
    ${If} ${Errors}
      StrCpy $3 "busy"
    ${Else}
      FileClose $4
    ${EndIf}
  ${EndIf}
!macroend

; Closes a running program the way it allows without a question and waits for it to end: its
; window gone and its programs in the install folder no longer in use. A program that stays gets
; a message (answered by itself in a silent run) and the run ends with an exit code. The installer
; and the uninstaller each need their own copy of the function.
!macro CloseRunningProgram PREFIX
Function ${PREFIX}CloseRunningProgram
  StrCpy $2 0
  ${Do}
    FindWindow $0 "${MAIN_CLASS}"
    ${If} $0 <> 0
      SendMessage $0 ${WM_CLOSE} ${CLOSE_WITHOUT_ASKING} 0 /TIMEOUT=2000
    ${Else}
      StrCpy $3 "free"
      !insertmacro MarkBusyIfInUse "$INSTDIR\${MAIN_EXE}"
      !insertmacro MarkBusyIfInUse "$INSTDIR\Tarnel.exe"
      ${If} $3 == "free"
        Return
      ${EndIf}
    ${EndIf}
    ${If} $2 >= ${CLOSE_STEPS}
      ${ExitDo}
    ${EndIf}
    Sleep 500
    IntOp $2 $2 + 1
  ${Loop}
  MessageBox MB_OK|MB_ICONSTOP "${PRODUCT} 正在运行且无法关闭，请先退出 ${PRODUCT} 后再试。" /SD IDOK
  SetErrorLevel ${EXIT_PROGRAM_RUNNING}
  Quit
FunctionEnd
!macroend
!insertmacro CloseRunningProgram ""
!insertmacro CloseRunningProgram "un."

; Per-machine: shortcuts for all users, and the registry view of the installer's own build.
Function .onInit
  SetShellVarContext all
  SetRegView ${REG_VIEW}
FunctionEnd

Function un.onInit
  SetShellVarContext all
  SetRegView ${REG_VIEW}
FunctionEnd

Section "Install"
  Call CloseRunningProgram
  SetOutPath "$INSTDIR"
  !insertmacro PayloadFiles InstallOne
  CreateDirectory "$INSTDIR\tessdata"
  !insertmacro PayloadRecognitionData InstallOne
  CreateDirectory "$INSTDIR\licenses"
  !insertmacro PayloadLicences InstallOne
  WriteUninstaller "$INSTDIR\${UNINSTALLER}"

  CreateDirectory "$SMPROGRAMS\${PRODUCT}"
  CreateShortcut "$SMPROGRAMS\${PRODUCT}\${PRODUCT}.lnk" "$INSTDIR\${MAIN_EXE}" "" "$INSTDIR\${MAIN_EXE}" 0
  CreateShortcut "$SMPROGRAMS\${PRODUCT}\卸载${PRODUCT}.lnk" "$INSTDIR\${UNINSTALLER}"
  CreateShortcut "${LICENCES_LINK}" "$INSTDIR\licenses"
  CreateShortcut "$DESKTOP\${PRODUCT}.lnk" "$INSTDIR\${MAIN_EXE}" "" "$INSTDIR\${MAIN_EXE}" 0

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${MAIN_EXE},0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

; Removes what the installer put down and nothing else: files it did not install keep the folder,
; and the user's data folder (in the user's profile) is never touched. The install folder goes
; last, so that its going means the uninstaller is done.
Section "Uninstall"
  Call un.CloseRunningProgram
  Delete "$SMPROGRAMS\${PRODUCT}\${PRODUCT}.lnk"
  Delete "$SMPROGRAMS\${PRODUCT}\卸载${PRODUCT}.lnk"
  Delete "${LICENCES_LINK}"
  RMDir "$SMPROGRAMS\${PRODUCT}"
  Delete "$DESKTOP\${PRODUCT}.lnk"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"

  !insertmacro PayloadFiles RemoveOne
  !insertmacro PayloadLicences RemoveOne
  !insertmacro PayloadRecognitionData RemoveOne
  RMDir "$INSTDIR\tessdata"
  Delete "$INSTDIR\${UNINSTALLER}"
  RMDir "$INSTDIR\licenses"
  RMDir "$INSTDIR"
SectionEnd

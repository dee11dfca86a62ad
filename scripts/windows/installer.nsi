; The Windows installer: the VST3 and the CLAP for every host, the standalone program and
; the renderer, the factory presets and the user manual in the user's
; Documents (never overwriting a file the user has), a Start-menu entry, and
; an uninstaller that removes what was installed and never the presets.
;
;   makensis -DSTAGE=<folder> -DOUTFILE=<setup.exe> -DVERSION=1.0.0 installer.nsi
;
; STAGE holds the files as they are installed: VST3\, CLAP\, bin\, Presets\, Manual\.

; A 64-bit installer for a 64-bit plug-in (it also runs where only 64-bit
; programs can, such as Wine without its 32-bit half).
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin

!define PRODUCT "Vantrel ZE4417"
!define COMPANY "Orvane"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\OrvaneVantrelZE4417"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${COMPANY}\${PRODUCT}"
ShowInstDetails show
ShowUninstDetails show

LicenseData "${STAGE}\LICENSE.txt"
Page license
Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Section "Install"
    SetRegView 64
    SetShellVarContext all

    SetOverwrite on
    SetOutPath "$INSTDIR"
    File "${STAGE}\bin\${PRODUCT}.exe"
    File "${STAGE}\bin\ze4417-render.exe"
    File "${STAGE}\LICENSE.txt"

    ; A VST3 bundle is a folder; hosts look in Common Files\VST3.
    SetOutPath "$COMMONFILES64\VST3"
    File /r "${STAGE}\VST3\${PRODUCT}.vst3"
    ; A CLAP is one file; hosts look in Common Files\CLAP.
    SetOutPath "$COMMONFILES64\CLAP"
    File "${STAGE}\CLAP\${PRODUCT}.clap"

    CreateShortCut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\${PRODUCT}.exe"

    ; The user's own Documents: presets and the manual. A file already there
    ; is the user's and stays as it is.
    SetShellVarContext current
    SetOverwrite off
    SetOutPath "$DOCUMENTS\${COMPANY}\Presets\VantrelZE4417"
    File /r "${STAGE}\Presets\Factory"
    SetOverwrite ifnewer
    SetOutPath "$DOCUMENTS\${COMPANY}\User Manuals"
    File /nonfatal "${STAGE}\Manual\VantrelZE4417 Manual.pdf"
    File /nonfatal "${STAGE}\Manual\VantrelZE4417 Manual.html"
    SetShellVarContext all

    WriteUninstaller "$INSTDIR\Uninstall.exe"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${COMPANY}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; Removes the program, the VST3, the CLAP and the Start-menu entry. The presets and the
; manual in Documents are the user's from now on and stay.
Section "Uninstall"
    SetRegView 64
    SetShellVarContext all

    Delete "$INSTDIR\${PRODUCT}.exe"
    Delete "$INSTDIR\ze4417-render.exe"
    Delete "$INSTDIR\LICENSE.txt"
    Delete "$INSTDIR\Uninstall.exe"
    RMDir "$INSTDIR"
    RMDir "$INSTDIR\.."

    RMDir /r "$COMMONFILES64\VST3\${PRODUCT}.vst3"
    Delete "$COMMONFILES64\CLAP\${PRODUCT}.clap"
    RMDir "$COMMONFILES64\CLAP"
    Delete "$SMPROGRAMS\${PRODUCT}.lnk"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd

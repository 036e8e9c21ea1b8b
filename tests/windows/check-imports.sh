#!/usr/bin/env bash
# Checks that the Windows program's folder is complete: every DLL that its .exe and .dll
# files import lies in the folder or is one that every Windows 10 and 11 has.
#   check-imports.sh FOLDER
set -euo pipefail
folder=$1

# System DLLs that Qt and the MinGW runtime import, all part of Windows itself.
system='^(kernel32|user32|gdi32|advapi32|shell32|ole32|oleaut32|msvcrt|ws2_32|winmm|imm32|uxtheme|dwmapi|version|shlwapi|comdlg32|comctl32|d3d9|d3d11|d3d12|dxgi|d2d1|dwrite|setupapi|netapi32|userenv|wtsapi32|mpr|authz|shcore|winspool\.drv|crypt32|bcrypt|ntdll|rpcrt4|secur32|cfgmgr32|api-ms-win-.*)\.dll$'

shipped=$(find "$folder" -iname '*.dll' -printf '%f\n' | tr 'A-Z' 'a-z')
missing=0
while IFS= read -r binary; do
  for dll in $(x86_64-w64-mingw32-objdump -p "$binary" | sed -n 's/^\s*DLL Name: //p' | tr 'A-Z' 'a-z'); do
    grep -qxF "$dll" <<<"$shipped" && continue
    [[ $dll =~ $system ]] && continue
    echo "check-imports: ${binary#"$folder"/} needs $dll, which the folder lacks" >&2
    missing=1
  done
done < <(find "$folder" -iname '*.exe' -o -iname '*.dll')
exit $missing

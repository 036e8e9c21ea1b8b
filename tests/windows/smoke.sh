#!/usr/bin/env bash
# The Windows program under Wine (its 64-bit loader, through "wine"), on the X server of
# xvfb-run (scripts/windows runs it so):
# - the zip, unzipped into a fresh folder: opens a ".vexo" recording named on the command line
#   from a drive letter mapped to a folder, checks on the screen that the curves stand at the
#   rows of their values and that the recording was staged at its own drive's root, and saves
#   a picture and a data copy through the real dialogs;
# - the picture again with the display at 125 % and 150 % (Wine's LogPixels 120 and 144): its
#   size and the curves' rows are those of 100 %;
# - with drive C alone, a picture saved through the private folder in the user's temporary
#   location;
# - the installer: a silent install, a ".vexo" opened through the file association with
#   Wine's locale Chinese (the dialogs' titles Qt's Chinese ones), a silent uninstall that
#   leaves nothing of it behind.
#   smoke.sh ZIP SETUP WINEPREFIX
# The Wine prefix is made on first use and kept; its drives D: and E: are mapped for the run,
# its display is set back to 100 % at the end.
set -euo pipefail
failure_name=lumaro-windows-smoke-failure
zip=$(realpath "$1")
setup=$(realpath "$2")
mkdir -p "$3"
export WINEPREFIX
WINEPREFIX=$(realpath "$3")
# Quiet, no offer to install Wine's .NET and HTML engines into the prefix, and no menu entries
# or file types of the installed program mirrored into the Linux desktop of the user running
# the test.
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
source "$(dirname "$(realpath "$0")")/../e2e/screen.sh" "$zip"
drives=$WINEPREFIX/dosdevices
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  # Ends what still runs in this private prefix (its wineserver and services), nothing else.
  wineserver -k 2>/dev/null || true
  # The prefix is kept for the next run: at 100 %, without this run's drives or installation.
  [ "${dpi:-96}" = 96 ] || set_dpi 96 2>/dev/null || true
  if [ -f "$WINEPREFIX/drive_c/Program Files/Lumaro/uninstall.exe" ]; then
    wine 'C:\Program Files\Lumaro\uninstall.exe' /S _?='C:\Program Files\Lumaro' 2>/dev/null || true
    wineserver -w 2>/dev/null || true
  fi
  rm -f "$drives/d:" "$drives/e:"
  rm -rf "$work"
}
# The display's scaling, as the dots per inch of Wine's LogPixels (96 is 100 %), where the
# system and the user's settings keep it; it takes effect for the programs started after.
set_dpi() {
  dpi=$1
  wineserver -k 2>/dev/null || true
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
  wine reg add 'HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts' \
    /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
  wineserver -w
}
trap cleanup EXIT

[ -f "$WINEPREFIX/system.reg" ] || { wineboot --init >/dev/null 2>&1; wineserver -w; }
unzip -q "$zip" -d "$work/app"

# D: holds files, so that its root lists an entry and takes the temporary picture; E: holds
# the recording. Files planted at the roots tell where the program's own went: the loader
# removes its staging copy "TTT.csv", which replaced the one planted at the recording's own
# root, and the picture command its temporary picture.
mkdir -p "$work/d" "$work/e"
ln -sfn "$work/d" "$drives/d:"
ln -sfn "$work/e" "$drives/e:"
echo planted >"$work/d/TTT.csv"
echo planted >"$work/e/TTT.csv"
echo planted >"$work/d/VEXO_QUXIAN.BMP"

# Values that map to known twip rows with the range -60 .. 200: y = 9360 - (v + 60) * 36.
# HSV 5 -> 7020 for records 0..29 and 150 -> 1800 from record 30, HPV 50 -> 5400,
# TSV 110 -> 3240, TPV -50 -> 9000. The header's "毫秒" in GBK bytes makes the file a Chinese
# Windows export, which the Windows build decodes through the system's code page.
{
  printf 'VEXO  TIME,\xba\xc1\xc3\xeb,HSV,HPV,TSV,TPV\r\n'
  for i in $(seq 0 199); do
    hsv=5; [ "$i" -ge 30 ] && hsv=150
    printf '2022-7-7 %d:%02d:%02d,0,%s,50,110,-50\r\n' $((i / 3600)) $((i / 60 % 60)) $((i % 60)) "$hsv"
  done
} >"$work/e/run.vexo"

# Where the window's client area starts on the screen, in pixels. Where no window manager
# runs, Wine draws the window's frame and caption itself, around the X window that holds the
# client area.
client_origin() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 } END { if (x != "") print x, y }'
}
# The display's scaling in percent: screen pixels of a point given in twips of the layout.
scale=100
px() { echo $(( ($1 * scale + 750) / 1500 )); }
# Runs a command that shows the main window with a title matching the pattern; then $window,
# $pid (the program's own, read from its window) and the client area's origin are set.
start_program() { # title-pattern command...
  local pattern=$1
  shift
  "$@" >"$work/program.log" 2>&1 &
  window=$(wait_window "$pattern" 60) || fail "the main window did not appear ($*)"
  pid=$(xdotool getwindowpid "$window") || fail "the main window has no process id"
  sleep 2
  read -r origin_x origin_y < <(client_origin "$window") || fail "the window's client area was not found"
}
stop_program() {
  kill -0 "$pid" || fail "the program ended"
  kill "$pid"
  for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  pid=
}
# A saved picture: the chart region's size at 100 %, the curves at the rows of their values,
# the right-hand ones too (a picture cut or shrunk loses them).
check_picture() { # file, what it is
  local size saved="$origin_x $origin_y $scale"
  [ -f "$1" ] || fail "no picture saved $2"
  size=$(identify -format '%w x %h' "$1")
  [ "$size" = "1369 x 727" ] || fail "the picture $2 is $size"
  convert "$1" "$work/screen.png"
  origin_x=0 origin_y=0 scale=100
  colour_near 6100 7020 $blue || fail "the picture $2 does not show HSV at its row before the step"
  colour_near 16000 1800 $blue || fail "the picture $2 does not show HSV at its row after the step"
  colour_near 6100 5400 $black || fail "the picture $2 does not show HPV at its row"
  colour_near 20000 3240 $purple || fail "the picture $2 does not show TSV at its row on the right"
  colour_near 20000 9000 $red || fail "the picture $2 does not show TPV at its row on the right"
  read -r origin_x origin_y scale <<<"$saved"
}
blue=0,0,255 black=0,0,0 purple=255,0,255 red=255,0,0

start_program '^Lumaro      E:' wine "$work/app/lumaro.exe" 'E:\run.vexo'
dialog_settle=1 dialog_after=1 type_delay=20
xdotool search --onlyvisible --name '^提示!$' >/dev/null && fail "a message came up over the recording"

shot
colour_near 6100 7020 $blue || fail "HSV not at its row before the step"
colour_near 16000 1800 $blue || fail "HSV not at its row after the step"
colour_near 6100 5400 $black || fail "HPV not at its row"
colour_near 6100 3240 $purple || fail "TSV not at its row"
colour_near 6100 9000 $red || fail "TPV not at its row"
# HSV steps between records 29 and 30: x = 960 + 29 * 360 = 11400 .. 11760.
colour_near 11200 7020 $blue || fail "HSV step came early"
colour_near 12000 7020 $blue && fail "HSV step came late"

# The recording was read through a staging copy at E:\, its own drive's root: the
# copy there replaced the planted file and was removed after the load; D:\ kept its own.
xdotool search --name '^Lumaro      E:\\run.vexo$' >/dev/null || fail "no window titled with the opened path"
[ -e "$work/e/TTT.csv" ] && fail "E:\\TTT.csv is still there: the recording was not staged at E:\\"
[ "$(cat "$work/d/TTT.csv")" = planted ] || fail "D:\\TTT.csv was touched"

# Save a picture of the chart: the window's own chart region.
answer_dialog 13567 10107 'D:\chart.bmp'                   # savePictureButton "保存图片"
check_picture "$work/d/chart.bmp" "at 100 %"
# The temporary picture went to D:\, the first drive from D on whose root lists an entry:
# it replaced the file planted there and was removed.
[ -e "$work/d/VEXO_QUXIAN.BMP" ] && fail "the temporary picture did not go to D:\\ or was left there"

# Save a copy of the data file: the recording unchanged, under the chosen name with ".csv".
answer_dialog 2587 10107 'D:\copy'                         # saveCopyButton "另存Excel"
cmp -s "$work/e/run.vexo" "$work/d/copy.csv" || fail "the data copy differs from the recording"

stop_program

# The display at 125 % and 150 %: the picture is the chart region at 100 %, whole.
for setting in 120:125 144:150; do
  set_dpi "${setting%:*}"
  scale=${setting#*:}
  start_program '^Lumaro      E:' wine "$work/app/lumaro.exe" 'E:\run.vexo'
  answer_dialog 13567 10107 "D:\\chart-$scale.bmp"          # savePictureButton "保存图片"
  check_picture "$work/d/chart-$scale.bmp" "at $scale %"
  stop_program
done
set_dpi 96
scale=100

# Drive C alone (Z:, Wine's view of the Linux root, lies beyond G:): no drive root from D: on
# takes the temporary picture, so it goes to the private folder in the user's temporary
# location while the dialog stands, and the save works.
rm -f "$drives/d:" "$drives/e:" "$drives/f:" "$drives/g:"
mkdir -p "$WINEPREFIX/drive_c/rec"
cp "$work/e/run.vexo" "$WINEPREFIX/drive_c/rec/run.vexo"
private_pictures() { find "$WINEPREFIX/drive_c/users" -path '*lumaro-stage-*' -name VEXO_QUXIAN.BMP 2>/dev/null; }
seen_private=
look_for_private_picture() { [ -z "$(private_pictures)" ] || seen_private=1; }
start_program '^Lumaro      C:' wine "$work/app/lumaro.exe" 'C:\rec\run.vexo'
at_dialog=look_for_private_picture
answer_dialog 13567 10107 'C:\rec\chart.bmp'               # savePictureButton "保存图片"
at_dialog=
titled_window '^提示!$' >/dev/null && fail "with drive C alone a message came up over the save"
[ -n "$seen_private" ] || fail "with drive C alone the temporary picture was not in the private folder"
[ -z "$(private_pictures)" ] || fail "the temporary picture was left in the private folder"
[ -e "$WINEPREFIX/drive_c/VEXO_QUXIAN.BMP" ] && fail "the temporary picture went to C:\\"
check_picture "$WINEPREFIX/drive_c/rec/chart.bmp" "with drive C alone"
stop_program
rm -rf "$WINEPREFIX/drive_c/rec"

# The installer, silently: the program in Program Files, a Start menu entry, .vexo files
# Lumaro's, .csv files only offered under "Open with", the uninstaller registered.
ln -sfn "$work/e" "$drives/e:"
rm -rf "$work/app" # from here on the only lumaro.exe is the installed one
wine "$setup" /S >"$work/setup.log" 2>&1 || fail "the silent install failed"
installed="$WINEPREFIX/drive_c/Program Files/Lumaro"
menu_entry="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Lumaro.lnk"
[ -f "$installed/lumaro.exe" ] || fail "the installer put no lumaro.exe into Program Files"
[ -f "$installed/translations/qtbase_zh_CN.qm" ] || fail "the installer put no Chinese texts of Qt"
[ -f "$menu_entry" ] || fail "the installer made no Start menu entry"
registry_default() { wine reg query "$1" /ve 2>/dev/null | tr -d '\r' | sed -n 's/.*REG_SZ *//p'; }
registry_has() { wine reg query "$@" >/dev/null 2>&1; }
[ "$(registry_default 'HKLM\Software\Classes\.vexo')" = Lumaro.Recording ] || fail ".vexo files were not given to Lumaro"
[ "$(registry_default 'HKLM\Software\Classes\.csv')" != Lumaro.Recording ] || fail ".csv files were given to Lumaro"
registry_has 'HKLM\Software\Classes\.csv\OpenWithProgids' /v Lumaro.Recording || fail "Lumaro is not under Open with of .csv files"
registry_has 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Lumaro' /v UninstallString \
  || fail "no uninstaller registered"

# The recording opened through the association, as a double-click opens it, with Wine's
# locale Chinese (from a zh_CN.UTF-8 made for this run: the machine need not have it). Qt's
# save dialog is then titled in Chinese.
mkdir -p "$work/locale"
localedef -i zh_CN -f UTF-8 "$work/locale/zh_CN.UTF-8" >/dev/null 2>&1 || true
[ -d "$work/locale/zh_CN.UTF-8" ] || fail "localedef made no zh_CN.UTF-8"
start_program '^Lumaro      E:\\run\.vexo$' env LOCPATH="$work/locale" LC_ALL= LANG=zh_CN.UTF-8 wine start 'E:\run.vexo'
shot
colour_near 6100 7020 $blue || fail "opened through the association: HSV not at its row"
colour_near 6100 5400 $black || fail "opened through the association: HPV not at its row"
colour_near 6100 3240 $purple || fail "opened through the association: TSV not at its row"
colour_near 6100 9000 $red || fail "opened through the association: TPV not at its row"
click_twips 13567 10107                                    # savePictureButton "保存图片"
wait_window '^另存为$' 20 >/dev/null || fail "the save dialog is not titled in Chinese (另存为)"
xdotool key Escape
sleep 1
stop_program

# The silent uninstall (its uninstaller runs on from a copy of itself): nothing of Lumaro is
# left in Program Files, the Start menu or the registry.
wine 'C:\Program Files\Lumaro\uninstall.exe' /S >/dev/null 2>&1 || fail "the silent uninstall failed"
wineserver -w
[ -e "$installed" ] && fail "the uninstaller left $(find "$installed" | head -n 5)"
[ -e "$menu_entry" ] && fail "the uninstaller left the Start menu entry"
for key in '.vexo' 'Lumaro.Recording' 'Applications\lumaro.exe'; do
  registry_has "HKLM\\Software\\Classes\\$key" && fail "the uninstaller left HKLM\\Software\\Classes\\$key"
done
registry_has 'HKLM\Software\Classes\.csv\OpenWithProgids' /v Lumaro.Recording && fail "the uninstaller left Lumaro under Open with"
registry_has 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Lumaro' && fail "the uninstaller left its registration"
echo "windows smoke test: all checks passed"

#!/usr/bin/env bash
# The Windows program under Wine (its 64-bit loader, through "wine"), on the X server of
# xvfb-run (scripts/windows runs it so): unzips the zip into a fresh folder, opens a ".vexo"
# recording named on the command line from a drive letter mapped to a folder, checks on the
# screen that the curves stand at the rows of their values and that the recording was staged
# at its own drive's root, and saves a picture and a data copy through the real dialogs.
#   smoke.sh ZIP WINEPREFIX
# The Wine prefix is made on first use and kept; its drives D: and E: are mapped for the run.
set -euo pipefail
failure_name=lumaro-windows-smoke-failure
zip=$(realpath "$1")
mkdir -p "$2"
export WINEPREFIX
WINEPREFIX=$(realpath "$2")
# Quiet, and no offer to install Wine's .NET and HTML engines into the prefix.
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
source "$(dirname "$(realpath "$0")")/../e2e/screen.sh" "$zip"
drives=$WINEPREFIX/dosdevices
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  # Ends what still runs in this private prefix (its wineserver and services), nothing else.
  wineserver -k 2>/dev/null || true
  rm -f "$drives/d:" "$drives/e:"
  rm -rf "$work"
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

wine "$work/app/lumaro.exe" 'E:\run.vexo' >"$work/program.log" 2>&1 &
pid=$!
window=$(wait_window '^Lumaro      E:' 60) || fail "the main window did not appear"
sleep 2

# Where the window's client area starts on the screen, in pixels. Where no window manager
# runs, Wine draws the window's frame and caption itself, around the X window that holds the
# client area.
client_origin() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 } END { if (x != "") print x, y }'
}
read -r origin_x origin_y < <(client_origin "$window") || fail "the window's client area was not found"
dialog_settle=1 dialog_after=1 type_delay=20
xdotool search --onlyvisible --name '^提示!$' >/dev/null && fail "a message came up over the recording"

blue=0,0,255 black=0,0,0 purple=255,0,255 red=255,0,0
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

# Save a picture of the chart: the screen's top-left region, the size of the chart panel.
answer_dialog 13567 10107 'D:\chart.bmp'                   # Command9 "保存图片"
[ -f "$work/d/chart.bmp" ] || fail "no picture saved"
size=$(identify -format '%w x %h' "$work/d/chart.bmp")
[ "$size" = "1369 x 727" ] || fail "the picture is $size"
# The picture shows what the screen showed there: the curves at their rows.
convert "$work/d/chart.bmp" "$work/screen.png"
colour_near 6100 5400 $black || fail "the picture does not show HPV at its row"
colour_near 6100 9000 $red || fail "the picture does not show TPV at its row"
# The temporary picture went to D:\, the first drive from D on whose root lists an entry:
# it replaced the file planted there and was removed.
[ -e "$work/d/VEXO_QUXIAN.BMP" ] && fail "the temporary picture did not go to D:\\ or was left there"

# Save a copy of the data file: the recording unchanged, under the chosen name with ".csv".
answer_dialog 2587 10107 'D:\copy'                         # Command4 "另存Excel"
cmp -s "$work/e/run.vexo" "$work/d/copy.csv" || fail "the data copy differs from the recording"

kill -0 "$pid" || fail "the program ended"
echo "windows smoke test: all checks passed"

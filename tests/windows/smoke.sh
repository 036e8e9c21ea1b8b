#!/usr/bin/env bash
# The Windows program under Wine, on the X server of xvfb-run (scripts/windows runs it so):
# unzips the zip into a fresh folder, opens a ".vexo" recording named on the command line
# from a drive letter mapped to a folder, checks on the screen that the curves stand at the
# rows of their values, that the recording was staged at its own drive's root, and saves a
# picture and a data copy through the real dialogs.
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

# D: holds a file, so that its root lists an entry and takes the temporary picture; E: holds
# the recording. A "TTT.csv" planted at each root tells where the staging copy went: the
# loader removes its copy, which replaced the one planted at the recording's own root.
mkdir -p "$work/d" "$work/e"
ln -sfn "$work/d" "$drives/d:"
ln -sfn "$work/e" "$drives/e:"
echo planted >"$work/d/TTT.csv"
echo planted >"$work/e/TTT.csv"
echo keep >"$work/d/readme.txt"

# Values that map to known twip rows with the range -60 .. 200: y = 9360 - (v + 60) * 36.
# HSV 5 -> 7020 for records 0..29 and 150 -> 1800 from record 30, HPV 50 -> 5400,
# TSV 110 -> 3240, TPV -50 -> 9000.
{
  printf 'VEXO  TIME,,HSV,HPV,TSV,TPV\r\n'
  for i in $(seq 0 199); do
    hsv=5; [ "$i" -ge 30 ] && hsv=150
    printf '2022-7-7 %d:%02d:%02d,0,%s,50,110,-50\r\n' $((i / 3600)) $((i / 60 % 60)) $((i % 60)) "$hsv"
  done
} >"$work/e/run.vexo"

wine64 "$work/app/lumaro.exe" 'E:\run.vexo' >"$work/program.log" 2>&1 &
pid=$!
window=$(wait_window '^Lumaro ' 60) || fail "the main window did not appear"
sleep 2

#!/usr/bin/env bash
# The ways into the real program from the desktop, through a real X server: the command
# line (a file to open, --help, --version, arguments refused), and a file that grows while
# it is shown, followed on its own and read again by F5. Run under xvfb-run (CTest does). Positions are twips of the main
# window's layout (15 twips to the pixel at 96 DPI); the window stands at the screen's
# top-left corner.
#   e2e_desktop.sh PATH-TO-LUMARO
set -euo pipefail
failure_name=lumaro-e2e-desktop-failure
source "$(dirname "$(realpath "$0")")/screen.sh"

# --- The command line, answered without a window.
status=0
timeout 20 "$program" --help >out.txt 2>err.txt || status=$?
[ "$status" -eq 0 ] && grep -q '^Usage: .*lumaro \[options\] \[file\]$' out.txt && grep -q -- '--version' out.txt \
  || fail "--help: status $status, $(cat out.txt err.txt)"
status=0
timeout 20 "$program" --version >out.txt 2>err.txt || status=$?
[ "$status" -eq 0 ] && grep -qx 'Lumaro [0-9.]*' out.txt || fail "--version: status $status, $(cat out.txt err.txt)"
for bad in "a.csv b.csv" "--frobnicate a.csv"; do
  status=0
  # shellcheck disable=SC2086 # two words on purpose
  timeout 20 "$program" $bad >out.txt 2>err.txt || status=$?
  [ "$status" -eq 2 ] || fail "'$bad' ends with status $status"
  [ -s err.txt ] && [ ! -s out.txt ] || fail "'$bad' gives no message on standard error"
  grep -q -- '--help' err.txt || fail "'$bad': $(cat err.txt)"
  xdotool search --name '^Lumaro' >/dev/null 2>&1 && fail "'$bad' opened a window"
done

# --- A controller file named on the command line. Its values map to known twip rows with
# the range -60 .. 200: y = 9360 - (v + 60) * 36. HSV 5 -> 7020 for records 0..49 and
# 150 -> 1800 from record 50, HPV 50 -> 5400, TSV 110 -> 3240, TPV -50 -> 9000; the rows
# appended later have TPV 100 -> 3600.
row() { printf '2022-7-7 0:%02d:%02d,0,%s,50,110,%s\r\n' $(($1 / 60)) $(($1 % 60)) "$2" "$3"; }
{
  printf 'VEXO  TIME,MS,HSV,HPV,TSV,TPV\r\n'
  for i in $(seq 0 79); do if [ "$i" -lt 50 ]; then row "$i" 5 -50; else row "$i" 150 -50; fi; done
} > "$work/run.vexo"

"$program" "$work/run.vexo" >"$work/program.log" 2>&1 &
pid=$!
wid=$(wait_window "^Lumaro      $work/run.vexo\$" 15) || fail "no window titled with the file of the command line"

blue=0,0,255 black=0,0,0 purple=255,0,255 red=255,0,0
# HSV low at x_low and high at x_high (twips) on the last screenshot.
hsv_step_between() { colour_near "$1" 7020 $blue && ! colour_near "$2" 7020 $blue; }
shot_until 'colour_near 6100 7020 $blue && colour_near 19200 1800 $blue && colour_near 6100 5400 $black &&
  colour_near 6100 3240 $purple && colour_near 6100 9000 $red && hsv_step_between 18400 19200'
colour_near 6100 7020 $blue || fail "HSV not at its row before the step"
colour_near 19200 1800 $blue || fail "HSV not at its row after the step"
colour_near 6100 5400 $black || fail "HPV not at its row"
colour_near 6100 3240 $purple || fail "TSV not at its row"
colour_near 6100 9000 $red || fail "TPV not at its row"
# HSV steps between records 49 and 50: x = 960 + 49 * 360 = 18600 .. 18960.
colour_near 18400 7020 $blue || fail "HSV step came early"
colour_near 19200 7020 $blue && fail "HSV step came late"

# ">>" by six steps of PageCount 6 to record 36, then zoom out to 330 twips a record:
# record i stands at x = 960 + (i - 36) * 330, the step at 5250 .. 5580 and the last
# record, 79, at 15150.
click_twips 8887 10107                     # leapForwardButton ">>"
# From record 36 at 360 twips a record the step stands at 5640 .. 6000.
shot_until 'hsv_step_between 5400 6200'
click_twips 12007 10107                    # zoomOutButton "缩小"
shot_until 'hsv_step_between 5100 5700 && ! colour_near 15600 1800 $blue'
colour_near 5100 7020 $blue || fail "after the pan HSV step came early"
colour_near 5700 7020 $blue && fail "after the pan HSV step came late"
colour_near 15600 1800 $blue && fail "HSV drawn past the last record"

# The controller writes 20 more rows. The last record was in view, so the view follows the
# end without a key: the last record, 99, at the right edge, the view from record 41 (x = 960
# + (i - 41) * 330), the step at 3600 .. 3930, record 90 at 17130. F5 then keeps that view.
for i in $(seq 80 99); do row "$i" 150 100; done >> "$work/run.vexo"
for when in "followed" "after F5"; do
  if [ "$when" = "after F5" ]; then
    xdotool windowfocus --sync "$wid" 2>/dev/null || true
    xdotool key F5
    # F5 keeps the view: the screen after it is the screen before, and no window shows that
    # it has run. A pause for it to begin; the read's cleared chart is then waited out below.
    sleep 1
  fi
  # The program looks at the file once a second; a loaded machine may take longer.
  shot_until 'hsv_step_between 3300 4200 && colour_near 17130 1800 $blue && colour_near 17130 3600 $red &&
    colour_near 6100 9000 $red' 20
  [ "$(xdotool getwindowname "$wid")" = "Lumaro      $work/run.vexo" ] || fail "$when: the caption changed"
  colour_near 3300 7020 $blue || fail "$when: HSV step came early"
  colour_near 4200 7020 $blue && fail "$when: HSV step came late"
  colour_near 17130 1800 $blue || fail "$when: HSV of the new rows missing"
  colour_near 17130 3600 $red || fail "$when: TPV of the new rows missing"
  colour_near 6100 9000 $red || fail "$when: TPV of the old rows missing"
done

# The file goes; F5 says so and the chart stays.
rm "$work/run.vexo"
xdotool key F5
box=$(wait_window '^提示!$' 10) || fail "no message for a file that has gone"
xdotool windowactivate --sync "$box" key Return 2>/dev/null || xdotool key Return
wait_for '! titled_window "^提示!\$" >/dev/null' # the program has taken the key
shot
colour_near 17130 3600 $red || fail "the chart was lost with the file"
kill -0 "$pid" || fail "the program ended"
echo "e2e_desktop: all checks passed"

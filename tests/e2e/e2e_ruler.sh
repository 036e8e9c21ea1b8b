#!/usr/bin/env bash
# The ruler, mark A, the wheel, the keys and dragging in the real program on a real X
# server: the pointer moved and the buttons pressed through xdotool, the screen read back
# with ImageMagick. Run under xvfb-run (CTest does). Positions are twips of the main window's
# layout (15 twips to the pixel at 96 DPI); the window stands at the screen's top-left corner.
#   e2e_ruler.sh PATH-TO-LUMARO
set -euo pipefail
failure_name=lumaro-e2e-ruler-failure
source "$(dirname "$(realpath "$0")")/screen.sh"

point_twips() { xdotool mousemove "$(px "$1")" "$(px "$2")"; }
# How many pixels of the column x, rows y0 .. y0+n-1, have the colour "r,g,b".
count_in_column() { # x y0 n colour
  local hex
  hex=$(IFS=, ; printf '#%02X%02X%02X' $4)
  convert "$work/screen.png" -crop "1x$3+$1+$2" +repage -depth 8 txt:- | grep -ci " $hex " || true
}

stepped_recording > "$work/run.csv" # nothing is drawn above y = 1800

"$program" >"$work/program.log" 2>&1 &
pid=$!
wait_window '^Lumaro$' 10 >/dev/null || fail "the main window did not appear"
wait_for 'main_window_at 907 10107' # openButton's place

# Open the recording through the real dialog.
before=$(visible_windows)
xdotool mousemove "$(px 907)" "$(px 10107)" click 1   # openButton "打开文件"
for ((i = 0; i < 100; i++)); do [ "$(visible_windows)" -gt "$before" ] && break; sleep 0.1; done
sleep 0.5
xdotool key ctrl+a
xdotool type --delay 5 "$work/run.csv"
xdotool key Return
for ((i = 0; i < 100; i++)); do [ "$(visible_windows)" -le "$before" ] && break; sleep 0.1; done
wait_window "^Lumaro      $work/run.csv\$" 10 >/dev/null || fail "no window titled with the opened path"

ruler=0,128,128 frame=0,0,0 box=255,255,225 blue=0,0,255 red=255,0,0
top=$(px 300) rows=$(( $(px 1500) - $(px 300) ))   # a band of the chart above every curve
# The ruler follows the pointer only over a drawn chart: the curves first (HSV and TPV).
shot_until 'colour_near 6100 7020 $blue && colour_near 6100 9000 $red'
colour_near 6100 7020 $blue || fail "HSV not at its row after the open"

# The pointer a little right of record 10 (x = 960 + 10 * 360 = 4560): the ruler stands at
# that record's pixel column, the value box right of and below the pointer.
point_twips 4600 3000
x10=$(px 4560)
shot_until '[ "$(count_in_column "$x10" "$top" "$rows" "$ruler")" -eq "$rows" ] &&
  [ "$(count_in_column $((x10 + 2)) "$top" "$rows" "$ruler")" -eq 0 ] &&
  [ "$(pixel $(( $(px 4600) + 20 )) $(( $(px 3000) + 20 )))" = "$box" ]'
[ "$(count_in_column "$x10" "$top" "$rows" "$ruler")" -eq "$rows" ] || fail "no ruler line at record 10's column"
[ "$(count_in_column $((x10 + 2)) "$top" "$rows" "$ruler")" -eq 0 ] || fail "the ruler line is wider than a pixel"
[ "$(pixel $(( $(px 4600) + 20 )) $(( $(px 3000) + 20 )))" = "$box" ] || fail "no value box beside the pointer"

# A click sets mark A there: a dashed line in the frame colour. The ruler moves on to
# record 40 (x = 15360); the mark stays.
xdotool click 1
point_twips 15400 3000
shot_until 'dashes=$(count_in_column "$x10" "$top" "$rows" "$frame") &&
  [ "$dashes" -gt $((rows / 3)) ] && [ "$dashes" -lt "$rows" ] &&
  [ "$(count_in_column "$(px 15360)" "$top" "$rows" "$ruler")" -eq "$rows" ] &&
  [ "$(count_in_column "$x10" "$top" "$rows" "$ruler")" -eq 0 ]'
dashes=$(count_in_column "$x10" "$top" "$rows" "$frame")
[ "$dashes" -gt $((rows / 3)) ] && [ "$dashes" -lt "$rows" ] || fail "no dashed mark at record 10 ($dashes of $rows)"
[ "$(count_in_column "$(px 15360)" "$top" "$rows" "$ruler")" -eq "$rows" ] || fail "the ruler did not follow to record 40"
[ "$(count_in_column "$x10" "$top" "$rows" "$ruler")" -eq 0 ] || fail "the ruler line stayed behind"

# Escape clears the mark.
xdotool key Escape
shot_until '[ "$(count_in_column "$x10" "$top" "$rows" "$frame")" -eq 0 ]'
[ "$(count_in_column "$x10" "$top" "$rows" "$frame")" -eq 0 ] || fail "Escape left the mark"

# The pointer leaves the chart: the ruler goes.
point_twips 400 3000
shot_until '[ "$(count_in_column "$(px 15360)" "$top" "$rows" "$ruler")" -eq 0 ]'
[ "$(count_in_column "$(px 15360)" "$top" "$rows" "$ruler")" -eq 0 ] || fail "the ruler stayed after the pointer left"

# HSV steps from 5 to 150 between records 29 and 30. At x = 10000 (record 25) it is still
# low; one wheel notch down is ">" (6 records on): record 31 stands there, high.
point_twips 10000 3000
shot_until 'colour_near 10000 7020 $blue'
colour_near 10000 7020 $blue || fail "HSV not low at record 25"
xdotool click 5
shot_until 'colour_near 10000 1800 $blue'
colour_near 10000 1800 $blue || fail "wheel down did not move on"
# Left is "<": back to the first record.
xdotool key Left
shot_until 'colour_near 10000 7020 $blue'
colour_near 10000 7020 $blue || fail "Left did not move back"
# Dragging the chart 10 records to the left (240 pixels) shows later records.
xdotool mousedown 1
xdotool mousemove_relative -- -120 0
xdotool mousemove_relative -- -120 0
xdotool mouseup 1
shot_until 'colour_near 10000 1800 $blue'
colour_near 10000 1800 $blue || fail "dragging did not pan"
kill -0 "$pid" || fail "the program ended"
echo "e2e ruler: all checks passed"

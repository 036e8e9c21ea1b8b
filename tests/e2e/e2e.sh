#!/usr/bin/env bash
# Drives the real program through a real X server, as a user would: mouse clicks and typing
# through xdotool, the screen read back with ImageMagick. Run under xvfb-run (CTest does).
# Positions are twips of the main window's layout (15 twips to the pixel at 96 DPI); the
# window stands at the screen's top-left corner.
#   e2e.sh PATH-TO-LUMARO
set -euo pipefail
failure_name=lumaro-e2e-failure
source "$(dirname "$(realpath "$0")")/screen.sh"

stepped_recording > "$work/run.csv"
printf 'TIME,HSV\n1,2\n' > "$work/wrong.csv"

"$program" >"$work/program.log" 2>&1 &
pid=$!
wait_window '^Lumaro$' 10 >/dev/null || fail "the main window did not appear"
wait_for 'main_window_at 907 10107' # openButton's place

# Open the recording through the real dialog.
answer_dialog 907 10107 "$work/run.csv"     # openButton "打开文件"
wait_window "^Lumaro      $work/run.csv\$" 10 >/dev/null || fail "no window titled with the opened path"

blue=0,0,255 black=0,0,0 purple=255,0,255 red=255,0,0
# HSV low at x_low and high at x_high (twips) on the last screenshot.
hsv_step_between() { colour_near "$1" 7020 $blue && ! colour_near "$2" 7020 $blue; }
shot_until 'hsv_step_between 11200 12000 && colour_near 16000 1800 $blue && colour_near 6100 5400 $black &&
  colour_near 6100 3240 $purple && colour_near 6100 9000 $red'
colour_near 6100 7020 $blue || fail "HSV not at its row before the step"
colour_near 16000 1800 $blue || fail "HSV not at its row after the step"
colour_near 6100 5400 $black || fail "HPV not at its row"
colour_near 6100 3240 $purple || fail "TSV not at its row"
colour_near 6100 9000 $red || fail "TPV not at its row"
# HSV steps between records 29 and 30: x = 960 + 29 * 360 = 11400 .. 11760.
colour_near 11200 7020 $blue || fail "HSV step came early"
colour_near 12000 7020 $blue && fail "HSV step came late"

# ">" moves the view by PageCount 6 records: the step is now at 960 + 23 * 360 = 9240 .. 9600.
click_twips 7327 10107                     # forwardButton ">"
shot_until 'hsv_step_between 9000 9900'
colour_near 9000 7020 $blue || fail "after '>' HSV step came early"
colour_near 9900 7020 $blue && fail "after '>' HSV step did not move"

# "缩小" zooms out to 330 twips a record: the step is at 960 + 23 * 330 = 8550 .. 8880.
click_twips 12007 10107                    # zoomOutButton "缩小"
shot_until 'hsv_step_between 8400 9100'
colour_near 8400 7020 $blue || fail "after zoom out HSV step came early"
colour_near 9100 7020 $blue && fail "after zoom out HSV step did not move"

# Save a picture of the chart.
answer_dialog 13567 10107 "$work/chart.bmp" # savePictureButton "保存图片"
wait_for '[ -f "$work/chart.bmp" ]' # written beside and renamed into place: whole once there
[ -f "$work/chart.bmp" ] || fail "no picture saved"
size=$(identify -format '%w x %h' "$work/chart.bmp")
[ "$size" = "1369 x 727" ] || fail "picture is $size"
[ "$(convert "$work/chart.bmp" -crop "1x1+$(px 5000)+$(px 500)" -depth 8 -format '%[fx:int(255*r)],%[fx:int(255*g)],%[fx:int(255*b)]' info:)" = 255,255,255 ] \
  || fail "picture does not show the chart background"

# Ctrl+C: the same picture on the clipboard as PNG, its curves at their rows. (colour_near
# reads the last screenshot, here the clipboard's picture: it stands at the screen's origin.)
# Without a window manager the closed dialog leaves the input focus nowhere: it is given back.
main=$(xdotool search --name "^Lumaro      $work/run.csv\$" | head -n 1)
xdotool windowfocus --sync "$main" key ctrl+c
wait_for 'xclip -selection clipboard -t image/png -o > "$work/screen.png" 2>/dev/null'
xclip -selection clipboard -t image/png -o > "$work/screen.png" 2>/dev/null || fail "no PNG on the clipboard"
[ "$(identify -format '%w x %h' "$work/screen.png")" = "1369 x 727" ] || fail "the clipboard's picture has another size"
colour_near 8400 7020 $blue || fail "clipboard picture: HSV not at its row before the step"
colour_near 9100 1800 $blue || fail "clipboard picture: HSV not at its row after the step"
colour_near 6100 5400 $black || fail "clipboard picture: HPV not at its row"
colour_near 6100 3240 $purple || fail "clipboard picture: TSV not at its row"
colour_near 6100 9000 $red || fail "clipboard picture: TPV not at its row"

# Save a copy of the data file.
answer_dialog 2587 10107 "$work/copy"       # saveCopyButton "另存Excel"
wait_for 'cmp -s "$work/run.csv" "$work/copy.csv"'
cmp -s "$work/run.csv" "$work/copy.csv" || fail "data copy differs"

# "保存图片" of a window moved away from the screen's corner: the picture is the chart's own,
# its curves at their rows, and not the desktop there.
xdotool windowmove --sync "$main" 200 300
origin_x=200 origin_y=300
# The program learns of the move from the X server, and nothing on the screen shows when it
# has: a pause. One too short could only let a picture of the desktop pass, not fail the chart's.
sleep 0.5
answer_dialog 13567 10107 "$work/moved.bmp" # savePictureButton "保存图片"
wait_for '[ -f "$work/moved.bmp" ]'
[ -f "$work/moved.bmp" ] || fail "no picture saved from the moved window"
convert "$work/moved.bmp" "$work/screen.png"
origin_x=0 origin_y=0
colour_near 8400 7020 $blue || fail "moved window's picture: HSV not at its row"
colour_near 6100 5400 $black || fail "moved window's picture: HPV not at its row"
colour_near 6100 9000 $red || fail "moved window's picture: TPV not at its row"
origin_x=200 origin_y=300

# A file with a wrong header gets the message.
# (the dialog closes and the message box opens: the window count does not settle, so the
# message is looked for by its title)
before=$(visible_windows)
click_twips 907 10107
wait_for '[ "$(visible_windows)" -gt "$before" ]'
[ "$(visible_windows)" -gt "$before" ] || fail "no dialog opened"
sleep "$dialog_settle"
xdotool key ctrl+a
xdotool type --delay 5 "$work/wrong.csv"
xdotool key Return
box=$(wait_window '^提示!$' 10) || fail "no message for a wrong header"
xdotool windowactivate --sync "$box" key Return 2>/dev/null || xdotool key Return
wait_for '! titled_window "^提示!\$" >/dev/null' # the program has taken the key
kill -0 "$pid" || fail "the program ended"
echo "e2e: all checks passed"

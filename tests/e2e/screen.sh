# Shared by the end-to-end scripts, sourced right after `set -euo pipefail` with the path of
# the program as $1 and $failure_name set. Sets $program; works in a fresh folder $work,
# removed at exit with the program ($pid) killed if it still runs. Positions given in twips
# are the main window's layout (15 twips to the pixel at 96 DPI); the window stands at the
# screen's top-left corner.
program=$(realpath "$1")
work=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill $pid 2>/dev/null; rm -rf "$work"' EXIT
cd "$work"

# Fails the test, keeping a screenshot as /tmp/$failure_name.png and showing what the program
# wrote to its log, if it kept one there.
fail() {
  echo "FAIL: $*" >&2
  [ -s "$work/program.log" ] && sed 's/^/program: /' "$work/program.log" >&2
  import -window root "$work/failure.png" 2>/dev/null && cp "$work/failure.png" "/tmp/$failure_name.png"
  exit 1
}
px() { echo $(( ($1 + 7) / 15 )); }
# The colour of a pixel of the last screenshot as "r,g,b".
pixel() { convert "$work/screen.png" -crop "1x1+$1+$2" -depth 8 -format '%[fx:int(255*r)],%[fx:int(255*g)],%[fx:int(255*b)]' info:; }
# A recording whose values map to known twip rows with the range -60 .. 200:
# y = 9360 - (v + 60) * 36. HSV 5 -> 7020 for records 0..29 and 150 -> 1800 from record 30,
# HPV 50 -> 5400, TSV 110 -> 3240, TPV -50 -> 9000.
stepped_recording() {
  local i hsv
  echo 'MCGS_Time,MCGS_TimeMS,HSV,HPV,TSV,TPV'
  for i in $(seq 0 199); do
    hsv=5; [ "$i" -ge 30 ] && hsv=150
    printf '2022-7-7 %d:%02d:%02d,0,%s,50,110,-50\n' $((i / 3600)) $((i / 60 % 60)) $((i % 60)) "$hsv"
  done
}
# Where the main window's client area starts on the screen, in pixels: the screen's top-left
# corner unless a script sets it (under Wine the window's own frame lies around it).
origin_x=0 origin_y=0
# Screen pixels of a point given in twips of the window's layout.
sx() { echo $((origin_x + $(px "$1"))); }
sy() { echo $((origin_y + $(px "$1"))); }
click_twips() { xdotool mousemove "$(sx "$1")" "$(sy "$2")" click 1; }
shot() { import -window root "$work/screen.png"; }
# Polls a shell condition every 0.1 s until it holds or the deadline (seconds, 10 unless
# given) has passed: what a click or a key changes reaches the screen once the program has
# drawn it, later on a loaded machine. Returns either way: the checks that follow, the same
# as without the wait, tell what is missing.
wait_for() { # condition [seconds]
  local deadline=$((SECONDS + ${2:-10}))
  until eval "$1"; do
    [ "$SECONDS" -lt "$deadline" ] || return 0
    sleep 0.1
  done
}
# The same with a fresh screenshot for each look: the checks read the last one.
shot_until() { wait_for "shot; $1" "${2:-10}"; }
# Whether any pixel of the column x, rows y-2 .. y+2 (twips), has the colour.
colour_near() {
  local x y dy
  x=$(sx "$1") y=$(sy "$2")
  for dy in -2 -1 0 1 2; do [ "$(pixel "$x" $((y + dy)))" = "$3" ] && return 0; done
  return 1
}
# The first visible window whose title matches an extended regular expression (any case).
# xdotool matches WM_NAME, which Qt writes in the locale's character set: in a locale the
# machine lacks, "提示!" is no longer "提示!" there. A title beyond ASCII is therefore read from
# _NET_WM_NAME, which is UTF-8 in every locale (and which a window without a title of its own,
# the splash, fills with the program's name: ASCII titles stay with xdotool).
titled_window() {
  local w title
  if LC_ALL=C grep -q '^[ -~]*$' <<<"$1"; then
    xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 | grep .
    return
  fi
  for w in $(xdotool search --onlyvisible --name '' 2>/dev/null); do
    title=$(LC_ALL=C.UTF-8 xprop -id "$w" -notype _NET_WM_NAME 2>/dev/null \
      | LC_ALL=C.UTF-8 sed -n 's/^_NET_WM_NAME = "\(.*\)"$/\1/p') || true # the window may be gone
    LC_ALL=C.UTF-8 grep -qiE -- "$1" <<<"$title" && { echo "$w"; return 0; }
  done
  return 1
}
wait_window() { # title pattern, seconds
  local i
  for ((i = 0; i < $2 * 10; i++)); do
    titled_window "$1" && return 0
    sleep 0.1
  done
  return 1
}
# Whether the window at a point of the layout (twips) is titled Lumaro: the main window has
# replaced the splash, which bears the same title but stands elsewhere. Moves the pointer there.
main_window_at() { # x y
  local window
  window=$(xdotool mousemove "$(sx "$1")" "$(sy "$2")" getmouselocation --shell 2>/dev/null | sed -n 's/^WINDOW=//p')
  [ -n "$window" ] && xdotool getwindowname "$window" 2>/dev/null | grep -q '^Lumaro'
}
visible_windows() { xdotool search --onlyvisible --name '' 2>/dev/null | wc -l; }
# Clicks a button that opens a file dialog, waits for the dialog, types a path into it and
# accepts it, then waits until the dialog has gone; the caller then waits for what the command
# leaves (a file, the screen). Under Wine the dialog needs longer: dialog_settle, and
# dialog_after, a pause once it has gone (seconds); type_delay (milliseconds).
dialog_settle=0.5 dialog_after=0 type_delay=5
answer_dialog() { # x y path (twips of the button)
  local before i
  before=$(visible_windows)
  click_twips "$1" "$2"
  for ((i = 0; i < 100; i++)); do [ "$(visible_windows)" -gt "$before" ] && break; sleep 0.1; done
  [ "$(visible_windows)" -gt "$before" ] || fail "no dialog opened"
  sleep "$dialog_settle"
  # A script's look at the files while the dialog stands, if it set one.
  [ -z "${at_dialog:-}" ] || "$at_dialog"
  xdotool key ctrl+a
  xdotool type --delay "$type_delay" "$3"
  xdotool key Return
  for ((i = 0; i < 100; i++)); do [ "$(visible_windows)" -le "$before" ] && break; sleep 0.1; done
  sleep "$dialog_after"
}

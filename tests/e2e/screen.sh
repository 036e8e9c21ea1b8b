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

# Fails the test, keeping a screenshot as /tmp/$failure_name.png.
fail() { echo "FAIL: $*" >&2; import -window root "$work/failure.png" 2>/dev/null && cp "$work/failure.png" "/tmp/$failure_name.png"; exit 1; }
px() { echo $(( ($1 + 7) / 15 )); }
# The colour of a pixel of the last screenshot as "r,g,b".
pixel() { convert "$work/screen.png" -crop "1x1+$1+$2" -depth 8 -format '%[fx:int(255*r)],%[fx:int(255*g)],%[fx:int(255*b)]' info:; }
wait_window() { # name pattern, seconds
  local i
  for ((i = 0; i < $2 * 10; i++)); do
    xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 && return 0
    sleep 0.1
  done
  return 1
}
visible_windows() { xdotool search --onlyvisible --name '' 2>/dev/null | wc -l; }

#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what a desktop reads from there: the
# menu entry and the software centre's description pass their validators, the icons and the
# manual page are in place, and the file type database made from the prefix calls a
# controller recording text/x-vexo and an operator panel's export text/x-hmi-recording and
# hands both, and no other CSV file, to Lumaro.
#   install.sh BUILD-DIR
set -euo pipefail
build=$(realpath "$1")
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null
share=$prefix/share
entry=$share/applications/org.lumaro.Lumaro.desktop
metainfo=$share/metainfo/org.lumaro.Lumaro.metainfo.xml
for file in bin/lumaro share/applications/org.lumaro.Lumaro.desktop share/metainfo/org.lumaro.Lumaro.metainfo.xml \
  share/mime/packages/lumaro.xml share/icons/hicolor/16x16/apps/lumaro.png share/icons/hicolor/256x256/apps/lumaro.png \
  share/man/man1/lumaro.1.gz share/doc/lumaro/copyright share/doc/lumaro/changelog.gz; do
  [ -f "$prefix/$file" ] || fail "$file is not installed"
done

# The installed program is the one just built.
[ "$("$prefix/bin/lumaro" --version)" = "Lumaro $(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")" ] \
  || fail "the installed program gives another version"

# The validators pass silently: they print hints and warnings even when they succeed.
out=$(desktop-file-validate "$entry" 2>&1) || fail "desktop entry: $out"
[ -z "$out" ] || fail "desktop entry: $out"
grep -qx 'Exec=lumaro %f' "$entry" || fail "the desktop entry does not hand a file to lumaro"
grep -qx 'MimeType=text/x-vexo;text/x-hmi-recording;' "$entry" || fail "the desktop entry does not open recordings alone"
appstreamcli validate --no-net "$metainfo" >/dev/null || fail "metainfo: $(appstreamcli validate --no-net "$metainfo" 2>&1)"
# Read as man reads it for a terminal: UTF-8 text through preconv (the page names the window's
# Chinese captions).
out=$(zcat "$share/man/man1/lumaro.1.gz" | groff -k -man -ww -z -Tutf8 2>&1) && [ -z "$out" ] || fail "manual page: $out"

[[ $(file -b "$share/icons/hicolor/16x16/apps/lumaro.png") == "PNG image data, 16 x 16,"* ]] || fail "16 x 16 icon"
[[ $(file -b "$share/icons/hicolor/256x256/apps/lumaro.png") == "PNG image data, 256 x 256,"* ]] || fail "256 x 256 icon"

# xdg-mime as a desktop without its own file type tool runs it: the databases of the
# prefix first, then the system's; nothing from this user's home.
work=$prefix/work
mkdir -p "$work" "$prefix/home"
export XDG_DATA_DIRS="$share:/usr/share" XDG_DATA_HOME="$prefix/home" XDG_CONFIG_HOME="$prefix/home" HOME="$prefix/home"
unset XDG_CURRENT_DESKTOP DESKTOP_SESSION KDE_FULL_SESSION GNOME_DESKTOP_SESSION_ID
printf 'VEXO  TIME,MS,HSV,HPV,TSV,TPV\r\n2022-7-7 0:00:00,0,5,50,110,-50\r\n' > "$work/run.vexo"
cp "$work/run.vexo" "$work/run-without-extension"
cp "$work/run.vexo" "$work/RUN.VEXO" # as a panel names it on a FAT stick
printf 'MCGS_Time,MCGS_TimeMS,HSV,HPV,TSV,TPV\r\n2022/7/7 0:00:00,0,5,50,110,-50\r\n' > "$work/export.csv"
cp "$work/export.csv" "$work/EXPORT.CSV"
printf 'name,value\n"a",1\n' > "$work/plain.csv"

update-mime-database "$share/mime"
update-desktop-database "$share/applications"
# The file manager's double click: each file's type, and the desktop entry that type opens with.
handler_of() {
  local type
  type=$(xdg-mime query filetype "$1")
  [ "$type" = "$2" ] || fail "$(basename "$1") is $type, not $2"
  xdg-mime query default "$type"
}
# Each file the desktop hands to Lumaro, Lumaro reads: whatever the case of its name, and by
# its first cell where the name tells nothing.
for recording in run.vexo:text/x-vexo run-without-extension:text/x-vexo RUN.VEXO:text/x-vexo \
  export.csv:text/x-hmi-recording EXPORT.CSV:text/x-hmi-recording; do
  handler=$(handler_of "$work/${recording%%:*}" "${recording#*:}")
  [ "$handler" = org.lumaro.Lumaro.desktop ] || fail "${recording%%:*} opens with '$handler'"
  out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$prefix/bin/lumaro" --picture "$work/chart.png" \
    "$work/${recording%%:*}" 2>&1) || fail "lumaro does not read ${recording%%:*}: $out"
done
# Every other CSV file stays the spreadsheet's: Lumaro is not its default.
handler=$(handler_of "$work/plain.csv" text/csv)
[ "$handler" != org.lumaro.Lumaro.desktop ] || fail "an ordinary .csv file opens with Lumaro"
handler=$(xdg-mime query default text/csv)
[ "$handler" != org.lumaro.Lumaro.desktop ] || fail "text/csv opens with Lumaro"
echo "install: all checks passed"

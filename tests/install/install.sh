#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what a desktop reads from there: the
# menu entry and the software centre's description pass their validators, the icons and the
# manual page are in place, and the file type database made from the prefix calls a
# controller recording text/x-vexo and hands it to Lumaro.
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
  share/man/man1/lumaro.1; do
  [ -f "$prefix/$file" ] || fail "$file is not installed"
done

# The installed program is the one just built.
[ "$("$prefix/bin/lumaro" --version)" = "Lumaro $(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")" ] \
  || fail "the installed program gives another version"

# The validators pass silently: they print hints and warnings even when they succeed.
out=$(desktop-file-validate "$entry" 2>&1) || fail "desktop entry: $out"
[ -z "$out" ] || fail "desktop entry: $out"
grep -qx 'Exec=lumaro %f' "$entry" || fail "the desktop entry does not hand a file to lumaro"
grep -qx 'MimeType=text/x-vexo;text/csv;' "$entry" || fail "the desktop entry does not open recordings"
appstreamcli validate --no-net "$metainfo" >/dev/null || fail "metainfo: $(appstreamcli validate --no-net "$metainfo" 2>&1)"
out=$(groff -man -ww -z "$share/man/man1/lumaro.1" 2>&1) && [ -z "$out" ] || fail "manual page: $out"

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
printf 'MCGS_Time,MCGS_TimeMS,HSV,HPV,TSV,TPV\n' > "$work/export.csv"

update-mime-database "$share/mime"
type=$(xdg-mime query filetype "$work/run.vexo")
[ "$type" = text/x-vexo ] || fail "a .vexo file is $type"
type=$(xdg-mime query filetype "$work/run-without-extension")
[ "$type" = text/x-vexo ] || fail "a file starting with the controller's header is $type"
type=$(xdg-mime query filetype "$work/export.csv")
[ "$type" = text/csv ] || fail "a .csv file is $type"

# The file manager's double click: the desktop entry is the handler of the new type.
update-desktop-database "$share/applications"
handler=$(xdg-mime query default text/x-vexo)
[ "$handler" = org.lumaro.Lumaro.desktop ] || fail "a .vexo file opens with '$handler'"
echo "install: all checks passed"

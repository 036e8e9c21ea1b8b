#!/usr/bin/env bash
# The whole "lumaro --picture" process against gnuplot drawing the same file to PNG, with each
# of gnuplot's two PNG terminals: "png" (libgd, lines without smoothing, as Lumaro draws them)
# and "pngcairo" (cairo, smoothed lines). A 99,999-row recording (four channels), each program
# started afresh RUNS times, the median of each reported in the figures' format that
# scripts/bench checks against bench/targets; TERMINALS="png" measures one of them.
#   bench/picture_vs_gnuplot.sh LUMARO
set -euo pipefail
lumaro=$1
runs=${RUNS:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The recording as the panel writes it: time stamp, milliseconds, HSV, HPV, TSV, TPV.
awk 'BEGIN {
  print "MCGS_Time,MCGS_TimeMS,HSV,HPV,TSV,TPV"
  for (i = 0; i < 99999; i++) {
    s = 36000 + i
    printf "2024-3-5 %d:%02d:%02d,0,%.1f,%.1f,%.1f,%.1f\r\n", s / 3600, s / 60 % 60, s % 60,
      60 + 30 * sin(i / 900), 40 + (i % 97) / 10, 90 + 20 * cos(i / 1300), 120 + (i % 31)
  }
}' > "$work/run.csv"

terminals=(${TERMINALS:-png pngcairo})
for terminal in "${terminals[@]}"; do
  cat > "$work/$terminal.gp" <<GP
set datafile separator ','
set terminal $terminal size 1369,727
set output '$work/$terminal.png'
set yrange [-60:200]
plot for [c=3:6] '$work/run.csv' using 0:c every ::1 with lines notitle
GP
done

# Milliseconds of one run of a command; the command must succeed.
elapsed_ms() {
  local start end
  start=$(date +%s%N)
  "$@" >/dev/null 2>&1 || { echo "picture_vs_gnuplot: failed: $*" >&2; exit 1; }
  end=$(date +%s%N)
  echo $(((end - start) / 1000))
}
median_ms() {
  printf '%s\n' "$@" | sort -n | awk '{ t[NR] = $1 } END { printf "%.1f", t[int((NR + 1) / 2)] / 1000 }'
}

# No display: the command line's own case. One run of each first, so that all start from warm
# caches; then the programs take turns, so that a busy spell of the machine falls on all alike.
headless=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM)
"${headless[@]}" "$lumaro" --picture "$work/warm.png" "$work/run.csv" >/dev/null 2>&1 || true
for terminal in "${terminals[@]}"; do gnuplot "$work/$terminal.gp" >/dev/null 2>&1 || true; done
lumaro_times=()
declare -A gnuplot_times
for _ in $(seq "$runs"); do
  lumaro_times+=("$(elapsed_ms "${headless[@]}" "$lumaro" --picture "$work/lumaro.png" "$work/run.csv")")
  for terminal in "${terminals[@]}"; do
    gnuplot_times[$terminal]+=" $(elapsed_ms gnuplot "$work/$terminal.gp")"
  done
done
[ -s "$work/lumaro.png" ] || { echo "picture_vs_gnuplot: Lumaro's picture is missing" >&2; exit 1; }
lumaro_ms=$(median_ms "${lumaro_times[@]}")
printf '%-32s %10s ms  (median of %d runs)\n' BM_PictureCommand99999 "$lumaro_ms" "$runs"
for terminal in "${terminals[@]}"; do
  [ -s "$work/$terminal.png" ] || { echo "picture_vs_gnuplot: gnuplot's $terminal picture is missing" >&2; exit 1; }
  # shellcheck disable=SC2086 # the times, one word each
  gnuplot_ms=$(median_ms ${gnuplot_times[$terminal]})
  # BM_GnuplotPng99999 (terminal png), BM_GnuplotPngcairo99999 (terminal pngcairo).
  name="BM_Gnuplot$(tr '[:lower:]' '[:upper:]' <<<"${terminal:0:1}")${terminal:1}99999"
  printf '%-32s %10s ms  (median of %d runs, terminal %s)\n' "$name" "$gnuplot_ms" "$runs" "$terminal"
  awk -v a="$lumaro_ms" -v b="$gnuplot_ms" -v t="$terminal" \
    'BEGIN { printf "lumaro --picture / gnuplot (terminal %s): %.3f (1/%.1f)\n", t, a / b, b / a }'
done

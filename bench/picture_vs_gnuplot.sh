#!/usr/bin/env bash
# The whole "lumaro --picture" process against gnuplot drawing the same file to PNG: a
# 99,999-row recording (four channels), each program started afresh RUNS times, the median of
# each reported in the figures' format that scripts/bench checks against bench/targets.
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

cat > "$work/run.gp" <<GP
set datafile separator ','
set terminal pngcairo size 1369,727
set output '$work/gnuplot.png'
set yrange [-60:200]
plot for [c=3:6] '$work/run.csv' using 0:c every ::1 with lines notitle
GP

# Milliseconds of one run of a command; the command must succeed.
elapsed_ms() {
  local start end
  start=$(date +%s%N)
  "$@" >/dev/null 2>&1 || { echo "picture_vs_gnuplot: failed: $*" >&2; exit 1; }
  end=$(date +%s%N)
  echo $(((end - start) / 1000))
}
median_ms() {
  local times=()
  for _ in $(seq "$runs"); do times+=("$(elapsed_ms "$@")"); done
  printf '%s\n' "${times[@]}" | sort -n | awk '{ t[NR] = $1 } END { printf "%.1f", t[int((NR + 1) / 2)] / 1000 }'
}

# No display: the command line's own case. One run first, so that both start from warm caches.
headless=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM)
"${headless[@]}" "$lumaro" --picture "$work/warm.png" "$work/run.csv" >/dev/null 2>&1 || true
gnuplot "$work/run.gp" >/dev/null 2>&1 || true
lumaro_ms=$(median_ms "${headless[@]}" "$lumaro" --picture "$work/lumaro.png" "$work/run.csv")
gnuplot_ms=$(median_ms gnuplot "$work/run.gp")
[ -s "$work/lumaro.png" ] && [ -s "$work/gnuplot.png" ] || { echo "picture_vs_gnuplot: a picture is missing" >&2; exit 1; }

printf '%-32s %10s ms  (median of %d runs)\n' BM_PictureCommand99999 "$lumaro_ms" "$runs"
printf '%-32s %10s ms  (median of %d runs)\n' BM_GnuplotPng99999 "$gnuplot_ms" "$runs"
awk -v a="$lumaro_ms" -v b="$gnuplot_ms" 'BEGIN { printf "lumaro --picture / gnuplot: %.3f (1/%.1f)\n", a / b, b / a }'

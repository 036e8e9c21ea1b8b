#!/usr/bin/env bash
# The real program opening recordings from its command line, as a user starts it: the peak of
# its anonymous memory (RssAnon, sampled every 10 ms while it opens the file and reads it on)
# and what stays once it is idle, above the empty window's; and its processor time until the
# chart stands and the program is idle. Figures in the format that scripts/bench checks
# against bench/targets.
#   bench/open_recording.sh LUMARO            the figures bench/targets holds
#   bench/open_recording.sh LUMARO ROWS...    memory of recordings of so many rows, read whole
set -euo pipefail
lumaro=$1
shift
work=$(mktemp -d)
# A program still watched when the script stops is ended with it.
trap 'kill $(jobs -p) 2>/dev/null; rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen
ticks=$(getconf CLK_TCK)

# 100,000 rows as the panel writes them, with one decimal (some 42 bytes a row), and as short
# as it writes them, whole numbers (some 32 bytes: the most records, so the largest index, for
# a file's size). A recording repeats them.
awk -v decimals="$work/rows" -v whole="$work/shortrows" 'BEGIN {
  for (i = 0; i < 100000; i++) {
    s = 7936 + i
    t = sprintf("2022-7-%d %d:%02d:%02d", 7 + int(s / 86400), int(s / 3600) % 24, int(s / 60) % 60, s % 60)
    v = i % 97
    printf "%s,%d,%d.%d,%d.%d,%d.%d,%d.%d\r\n", t, i % 1000, 20 + int(v / 10), v % 10, 35 + int(v / 10), v % 10,
      50 + int(v / 10), v % 10, 65 + int(v / 10), v % 10 > decimals
    printf "%s,0,%d,%d,%d,%d\r\n", t, 20 + i % 17, 35 + i % 13, 50 + i % 11, 65 + i % 7 > whole
  }
}'
header() { printf 'MCGS_Time,MCGS_TimeMS,HSV,HPV,TSV,TPV\r\n'; }

# A recording of short rows of at least this many MiB.
recording_of_mib() {
  header
  local block=$(stat -c %s "$work/shortrows")
  for _ in $(seq $((($1 * 1048576 + block - 1) / block))); do cat "$work/shortrows"; done
}
# A recording of the panel's rows, this many in hundreds of thousands.
recording_of_rows() {
  header
  for _ in $(seq $(($1 / 100000))); do cat "$work/rows"; done
}

# A wait of a hundredth of a second without starting a process.
mkfifo "$work/never"
exec {never}<>"$work/never"
pause() { read -r -t 0.01 -u "$never" _ || true; }

# Samples the running program PID until it has been idle for two seconds, then ends it.
# Sets peak_kib, last_kib (RssAnon) and cpu_ms (user and system time until it went idle).
watch_program() {
  local pid=$1 key value rest samples=0 quiet=0 cpu=0 last_cpu=-1 fields
  peak_kib=0 last_kib=0 cpu_ms=0
  while [ "$quiet" -lt 200 ] && [ -r "/proc/$pid/status" ]; do
    while read -r key value rest; do
      [ "$key" = RssAnon: ] && last_kib=$value && break
    done < "/proc/$pid/status" || true
    [ "$last_kib" -gt "$peak_kib" ] && peak_kib=$last_kib
    read -r -a fields < "/proc/$pid/stat" || true
    # Fields 14 and 15: user and system time, in clock ticks (the name in field 2 has no blank).
    cpu=$((fields[13] + fields[14]))
    if [ "$cpu" -le $((last_cpu + 1)) ]; then
      quiet=$((quiet + 1))
    else
      quiet=0
      cpu_ms=$((cpu * 1000 / ticks))
    fi
    [ "$quiet" -eq 0 ] && last_cpu=$cpu
    samples=$((samples + 1))
    pause
  done
  kill -TERM "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

# The median of the numbers on standard input.
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# The empty window, started three times; prints the medians: RssAnon KiB, processor ms.
empty_window() {
  local kibs=() cpus=()
  for _ in 1 2 3; do
    "$lumaro" >/dev/null 2>&1 &
    watch_program $!
    kibs+=("$last_kib") cpus+=("$cpu_ms")
  done
  echo "$(printf '%s\n' "${kibs[@]}" | median) $(printf '%s\n' "${cpus[@]}" | median)"
}

# Opens the file three times; prints the medians: peak KiB, staying KiB, processor ms.
open_three_times() {
  local peaks=() stays=() cpus=()
  for _ in 1 2 3; do
    "$lumaro" "$1" >/dev/null 2>&1 &
    watch_program $!
    peaks+=("$peak_kib") stays+=("$last_kib") cpus+=("$cpu_ms")
  done
  echo "$(printf '%s\n' "${peaks[@]}" | median) $(printf '%s\n' "${stays[@]}" | median) $(printf '%s\n' "${cpus[@]}" | median)"
}

mib() { awk -v k="$1" -v base="$2" 'BEGIN { printf "%.1f", (k - base) / 1024 }'; }

read -r window_kib window_ms < <(empty_window)
echo "empty window: RssAnon $(mib "$window_kib" 0) MiB"

if [ $# -gt 0 ]; then
  for rows in "$@"; do
    recording_of_rows "$rows" > "$work/rows$rows.csv"
    read -r peak stays _ < <(open_three_times "$work/rows$rows.csv")
    printf '%d rows (%d MiB): RssAnon above the empty window: peak %s MiB, once read %s MiB\n' "$rows" \
      $(($(stat -c %s "$work/rows$rows.csv") / 1048576)) "$(mib "$peak" "$window_kib")" "$(mib "$stays" "$window_kib")"
    rm -f "$work/rows$rows.csv"
  done
  exit 0
fi

# A recording of 400 MiB of short rows: the peak is held to 64 MiB and 5 % of the file.
recording_of_mib 400 > "$work/huge.csv"
read -r peak stays _ < <(open_three_times "$work/huge.csv")
bound=$(awk -v bytes="$(stat -c %s "$work/huge.csv")" 'BEGIN { printf "%.1f", 64 + 0.05 * bytes / 1048576 }')
printf '%-32s %10s MiB  (peak RssAnon above the empty window, median of 3 opens)\n' BM_OpenPeakAnon400MB "$(mib "$peak" "$window_kib")"
printf '%-32s %10s MiB  (64 MiB and 5 %% of the file)\n' BM_OpenAnonBound400MB "$bound"
printf '%-32s %10s MiB  (RssAnon above the empty window once read)\n' BM_OpenStaysAnon400MB "$(mib "$stays" "$window_kib")"
rm -f "$work/huge.csv"

# A recording whose first HSV cell (column C) is a number of 50 MB, 25 / 3 as "8." and its
# decimals, and 200,000 rows after it: more than the store holds, so the whole recording is read
# on, the long cell again with it. Processor time until the chart stands and the program is
# idle, against half a second.
{
  header
  printf '2022-7-7 2:12:16,0,8.'
  head -c 50000000 /dev/zero | tr '\0' 3
  printf ',35.0,50.0,65.0\r\n'
  cat "$work/rows" "$work/rows"
} > "$work/longcell.csv"
read -r _ _ cpu < <(open_three_times "$work/longcell.csv")
printf '%-32s %10s ms  (processor time until idle, median of 3 opens)\n' BM_OpenLongCellCpu50MB "$cpu"
printf '%-32s %10s ms  (the same for the empty window)\n' BM_OpenEmptyWindowCpu "$window_ms"
printf '%-32s %10s ms\n' BM_HalfSecond 500

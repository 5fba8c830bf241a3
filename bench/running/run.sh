#!/usr/bin/env bash
# What it costs to keep a saver running, side by side with the floors of the display path and with two simple
# xscreensaver hacks: each program alone on its own Xvfb at its default settings, at each screen size; then,
# where weston is installed, the savers on Wayland: on a weston of their own that covers such an Xvfb.
#
#   bench/running/run.sh [BUILD_DIR]      (default build/release; built first by scripts/setup when missing)
#   SECONDS_EACH=20 STARTS=5 ROUNDS=1 SIZES="1280x720 1920x1080 3840x2160 7680x4320" bench/running/run.sh
#   WAYLAND_SIZES="1920x1080" bench/running/run.sh    (the sizes on weston; default SIZES; "" for none)
#
# Prints a Markdown table for each, a row for each program at each size, and how long the run took. Each
# program runs 2 s to settle, then perf's software counters count for SECONDS_EACH seconds its CPU time and
# context switches (all threads; the wake-ups) and the X server's CPU time; with ROUNDS above 1 the programs
# take their turns round after round and each figure is the median of its rounds. Peak memory is the
# program's largest resident size; start-up CPU is what it used before the count began. The screen's shared
# memory is what the program holds mapped of the memory files it shows its screen to a Wayland compositor in,
# at the end of the count. First frame is the median over STARTS separate starts of the time from starting the
# program to the middle of the screen changing from the grey of the root window. kunura runs with 20 figures
# (あたまかず=20). The floors are a bare SDL2 program on SDL's window surface and a raw Xlib program that draws
# TOVARA's figures, or KUNURA's twenty, through shared memory (bench/running/raw_xlib.cpp); a last table gives
# each saver's CPU time against its raw Xlib floor. The hacks are deco and popsquares from xscreensaver-data,
# which scripts/setup installs. On weston the server column is weston's CPU time (what the Xvfb spends on
# showing weston's window is not counted), and the first frame is the middle changing from weston's grey.
# Needs Xvfb, perf (linux-perf) and iconv; weston for the second table. Run it on a quiet machine: the load
# average is printed with it.
set -euo pipefail
cd "$(dirname "$0")/../.."

began=$(date +%s)
build=${1:-build/release}
seconds=${SECONDS_EACH:-20}
starts=${STARTS:-5}
rounds=${ROUNDS:-1}
read -r -a sizes <<<"${SIZES:-1280x720 1920x1080 3840x2160 7680x4320}"
read -r -a wayland_sizes <<<"${WAYLAND_SIZES-${sizes[*]}}"
if [ ! -x "$build/bench/running/running_measure" ] || [ ! -x "$build/bench/running/raw_xlib" ] ||
   [ ! -x "$build/savers/tovara/tovara" ]; then
  if [ "$build" = build/release ]; then
    scripts/setup release >/dev/null
  else
    echo "run.sh: $build has no savers or bench/running programs built" >&2
    exit 1
  fi
fi
for tool in Xvfb perf iconv; do
  command -v "$tool" >/dev/null || { echo "run.sh: $tool is not installed (scripts/setup installs it)" >&2; exit 1; }
done
measure=$build/bench/running/running_measure

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The savers' settings folders: the defaults for tovara, 20 figures for kunura (control.ini is code page 932).
mkdir -p "$work/tovara" "$work/kunura"
printf '[ScreenSaver.Kunura]\r\nあたまかず=20\r\n' | iconv -f UTF-8 -t CP932 > "$work/kunura/control.ini"

# Two hacks of Debian's xscreensaver-data, the same on every machine that runs this.
hacks=(deco popsquares)
for hack in "${hacks[@]}"; do
  [ -x "/usr/libexec/xscreensaver/$hack" ] ||
    { echo "run.sh: /usr/libexec/xscreensaver/$hack is missing (scripts/setup installs xscreensaver-data)" >&2; exit 1; }
done

# name|measure options and the program
runs=(
  "bare SDL2 (bench/running/bare_sdl)|-- $build/bench/running/bare_sdl"
  "raw Xlib, TOVARA's figures (bench/running/raw_xlib lanes)|-- $build/bench/running/raw_xlib lanes"
  "raw Xlib, KUNURA's 20 figures (bench/running/raw_xlib columns)|-- $build/bench/running/raw_xlib columns"
  "tovara /s|--env W16_WINDIR=$work/tovara -- $build/savers/tovara/tovara /s"
  "kunura /s, 20 figures|--env W16_WINDIR=$work/kunura -- $build/savers/kunura/kunura /s"
)
for hack in "${hacks[@]}"; do
  runs+=("xscreensaver $hack -root|-- /usr/libexec/xscreensaver/$hack -root")
done
# On weston, whose X11 backend shows its output in a window over the whole Xvfb: the savers, on one output and
# on two side by side (each of the size), and the bare program on the one window surface SDL has there, an
# OpenGL texture (in software).
wayland_runs=(
  "bare SDL2 on SDL's window surface|--wayland --env SDL_FRAMEBUFFER_ACCELERATION=1 -- $build/bench/running/bare_sdl"
  "tovara /s|--wayland --env W16_WINDIR=$work/tovara -- $build/savers/tovara/tovara /s"
  "kunura /s, 20 figures|--wayland --env W16_WINDIR=$work/kunura -- $build/savers/kunura/kunura /s"
  "tovara /s, two outputs|--wayland --outputs 2 --env W16_WINDIR=$work/tovara -- $build/savers/tovara/tovara /s"
  "kunura /s, 20 figures, two outputs|--wayland --outputs 2 --env W16_WINDIR=$work/kunura -- $build/savers/kunura/kunura /s"
)

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR == 0 ? -1 : v[int((NR + 1) / 2)]) }'; }

# The median of each tab-separated column of the lines given.
medians() {
  awk -F'\t' '{ for (i = 1; i <= NF; ++i) v[i, NR] = $i; n = NF } END {
    for (i = 1; i <= n; ++i) {
      m = 0; for (r = 1; r <= NR; ++r) c[++m] = v[i, r]
      for (a = 1; a <= m; ++a) for (b = a + 1; b <= m; ++b) if (c[b] < c[a]) { t = c[a]; c[a] = c[b]; c[b] = t }
      printf "%s%s", c[int((m + 1) / 2)], (i < n ? "\t" : "\n")
    }
  }'
}

declare -A line frame
# Measures each run of the array named $2 at each size of the array named $4 and prints its table, titled $1,
# its server column named $3.
table() {
  local title=$1 server=$3
  local -n list=$2 at=$4
  [ ${#at[@]} -gt 0 ] || return 0
  for run in "${list[@]}"; do
    name=${run%%|*}
    read -r -a args <<<"${run#*|}"
    for size in "${at[@]}"; do
      echo "run.sh: $title: $name at $size: $starts starts" >&2
      frame[$title/$name@$size]=$(for _ in $(seq "$starts"); do
        "$measure" --seconds 0 --size "$size" "${args[@]}" | cut -f5
      done | median)
    done
  done
  declare -A rows
  for round in $(seq "$rounds"); do
    for run in "${list[@]}"; do
      name=${run%%|*}
      read -r -a args <<<"${run#*|}"
      for size in "${at[@]}"; do
        echo "run.sh: $title: $name at $size: $seconds s running (round $round of $rounds)" >&2
        rows[$name@$size]+=$("$measure" --seconds "$seconds" --size "$size" "${args[@]}")$'\n'
      done
    done
  done
  for key in "${!rows[@]}"; do line[$title/$key]=$(printf '%s' "${rows[$key]}" | medians); done
  echo
  echo "Cost of running $title, $seconds s each, median of $rounds round(s) ($(nproc) cores, load average" \
       "$(cut -d' ' -f1-3 /proc/loadavg)):"
  echo
  echo "| program | screen | CPU ms/s | $server ms/s | wake-ups/s | peak memory MB | screen's shared memory MB | first frame ms | start-up CPU ms |"
  echo "| --- | --- | ---: | ---: | ---: | ---: | ---: | ---: | ---: |"
  for run in "${list[@]}"; do
    name=${run%%|*}
    for size in "${at[@]}"; do
      read -r cpu server_ms switches rss _ startup _ shared _ <<<"${line[$title/$name@$size]}"
      awk -v n="$name" -v z="${size/x/ × }" -v c="$cpu" -v s="$server_ms" -v w="$switches" -v r="$rss" \
          -v m="${shared:-0}" -v f="${frame[$title/$name@$size]}" -v u="$startup" -v t="$seconds" 'BEGIN {
        printf "| %s | %s | %.2f | %.2f | %.1f | %.1f | %.1f | %s | %s |\n", n, z, c / t, s / t, w / t, r / 1024, m / 1024, (f < 0 ? "-" : f), u
      }'
    done
  done
}

table "on Xvfb" runs "X server" sizes
if command -v weston >/dev/null; then
  table "on weston in an Xvfb" wayland_runs "weston" wayland_sizes
else
  echo "run.sh: weston is not installed (scripts/setup installs it): no figures on Wayland" >&2
fi

# Each saver's CPU time against its floor of raw Xlib drawing, the same figures through shared memory.
echo
echo "Each saver's CPU time on Xvfb against the raw Xlib program that draws its figures:"
echo
echo "| saver | screen | saver CPU ms/s | raw Xlib CPU ms/s | saver / raw Xlib |"
echo "| --- | --- | ---: | ---: | ---: |"
for pair in "tovara /s|raw Xlib, TOVARA's figures (bench/running/raw_xlib lanes)" \
            "kunura /s, 20 figures|raw Xlib, KUNURA's 20 figures (bench/running/raw_xlib columns)"; do
  saver=${pair%%|*} raw=${pair#*|}
  for size in "${sizes[@]}"; do
    read -r a _ <<<"${line[on Xvfb/$saver@$size]}"
    read -r b _ <<<"${line[on Xvfb/$raw@$size]}"
    awk -v n="$saver" -v z="${size/x/ × }" -v a="$a" -v b="$b" -v t="$seconds" \
      'BEGIN { printf "| %s | %s | %.2f | %.2f | %.2f |\n", n, z, a / t, b / t, (b > 0 ? a / b : 0) }'
  done
done
echo
echo "run.sh took $(( $(date +%s) - began )) s."

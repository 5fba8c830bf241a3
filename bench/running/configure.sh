#!/usr/bin/env bash
# What configure mode costs to come up: each program's configuration dialog alone on its own 1920 x 1080
# Xvfb, with no settings stored, beside the platform's configure mode with one captioned window of the tests'
# (tests/xvfb/caption_window), which is what the configuration dialogs stand on.
#
#   bench/running/configure.sh [BUILD_DIR]      (default build/release; built first by scripts/setup when missing)
#   STARTS=9 SIZE=1920x1080 bench/running/configure.sh
#
# Prints a Markdown table. On screen is the median over STARTS separate starts of the time from starting the
# program to the middle of the screen showing its window: for the configurations, the dialog drawn (the white
# line of its password group, which the desktop's window, centred, puts in the middle of the screen at any
# zoom); for the captioned window, the middle first changing from the grey of the root window, which the
# desktop window covers once it is drawn; "-" when a program ended without ever showing it. Peak memory is the
# program's largest resident size over a run of 2 seconds (or until it ends by itself). Needs Xvfb and perf
# (scripts/setup installs them); run it on a quiet machine: the load average is printed with it.
set -euo pipefail
cd "$(dirname "$0")/../.."

build=${1:-build/release}
starts=${STARTS:-9}
size=${SIZE:-1920x1080}
if [ ! -x "$build/bench/running/running_measure" ] || [ ! -x "$build/savers/tovara/tovara" ]; then
  if [ "$build" = build/release ]; then
    scripts/setup release >/dev/null
  else
    echo "configure.sh: $build has no savers or bench/running programs built" >&2
    exit 1
  fi
fi
measure=$build/bench/running/running_measure
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# name|what shows the window|command
runs=(
  "tovara /c|--until ffffff|$build/savers/tovara/tovara /c"
  "kunura /c|--until ffffff|$build/savers/kunura/kunura /c"
)
[ -x "$build/tests/xvfb/caption_window" ] &&
  runs+=("one captioned window (tests/xvfb/caption_window)||$build/tests/xvfb/caption_window")

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR == 0 ? -1 : v[int((NR + 1) / 2)]) }'; }

echo
echo "Configure mode on a $size Xvfb ($(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg)):"
echo
echo "| program | on screen ms | peak memory MB | exit status |"
echo "| --- | ---: | ---: | ---: |"
for run in "${runs[@]}"; do
  name=${run%%|*}
  rest=${run#*|}
  read -r -a shows <<<"${rest%%|*}"
  read -r -a command <<<"${rest#*|}"
  echo "configure.sh: $name: $starts starts, then 2 s running" >&2
  shown=$(for _ in $(seq "$starts"); do
            "$measure" --seconds 0 --size "$size" "${shows[@]}" --env "W16_WINDIR=$work" -- "${command[@]}" 2>/dev/null |
              cut -f5
          done | awk '$1 >= 0' | median)
  read -r _ _ _ rss _ _ status _ <<<"$("$measure" --seconds 2 --warm-up 0 --size "$size" --env "W16_WINDIR=$work" -- \
    "${command[@]}" 2>/dev/null)"
  awk -v n="$name" -v f="$shown" -v r="$rss" -v s="$status" \
      'BEGIN { printf "| %s | %s | %.1f | %s |\n", n, (f < 0 ? "-" : f), r / 1024, s }'
done

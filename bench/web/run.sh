#!/usr/bin/env bash
# The savers in a web page against the same programs on Xvfb: builds the site (scripts/web), measures each
# saver in headless Chromium (measure.mjs: page load, first frame, CPU of Chromium's processes per second of a
# running saver, wake-ups, memory), then the release programs on an Xvfb of the same size through
# bench/running's meter (the program's CPU and the X server's, wake-ups, peak memory, first frame).
#
#   bench/web/run.sh                                   at 1280x720 and 1920x1080
#   SECONDS_EACH=20 STARTS=5 SIZES="1920x1080" bench/web/run.sh
#
# Run it on a quiet machine: the load average is printed with each table.
set -euo pipefail
cd "$(dirname "$0")/../.."

read -r -a sizes <<<"${SIZES:-1280x720 1920x1080}"
seconds=${SECONDS_EACH:-20}
starts=${STARTS:-5}
scripts/web >/dev/null
npm ci --prefix tests/web --ignore-scripts --no-audit --no-fund --loglevel=error
node bench/web/measure.mjs "${sizes[@]}"

build=build/release
[ -x "$build/bench/running/running_measure" ] || scripts/setup release >/dev/null
measure=$build/bench/running/running_measure
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/tovara" "$work/kunura"
printf '[ScreenSaver.Kunura]\r\nあたまかず=20\r\n' | iconv -f UTF-8 -t CP932 > "$work/kunura/control.ini"

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
echo
echo "The same programs on Xvfb, $seconds s each (load average $(cut -d' ' -f1-3 /proc/loadavg)):"
echo
echo "| program | screen | first frame ms | CPU ms/s | X server ms/s | wake-ups/s | peak memory MB |"
echo "| --- | --- | ---: | ---: | ---: | ---: | ---: |"
for size in "${sizes[@]}"; do
  for program in tovara kunura; do
    args=(--env "W16_WINDIR=$work/$program" -- "$build/savers/$program/$program" /s)
    echo "run.sh: $program on Xvfb at $size" >&2
    frame=$(for _ in $(seq "$starts"); do "$measure" --seconds 0 --size "$size" "${args[@]}" | cut -f5; done | median)
    read -r cpu server switches rss _ <<<"$("$measure" --seconds "$seconds" --size "$size" "${args[@]}")"
    label="\`$program /s\`"
    [ "$program" = kunura ] && label="$label, 20 figures"
    awk -v n="$label" -v z="${size/x/ × }" -v f="$frame" -v c="$cpu" -v s="$server" -v w="$switches" -v r="$rss" \
        -v t="$seconds" 'BEGIN { printf "| %s | %s | %s | %.2f | %.2f | %.1f | %.1f |\n", n, z, f, c / t, s / t, w / t, r / 1024 }'
  done
done

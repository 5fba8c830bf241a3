#!/usr/bin/env bash
# Whether a program's memory stays flat over a long run: the peak resident size of each saver on the headless
# display after a short and after ever longer virtual runs, and of a protected saver and a configuration whose
# dialogs open and close a few times and hundreds of times. The headless clock is virtual: hours of steps
# take seconds. A flat column is what must hold; a peak that grows with the run is a leak the window dump's
# counts do not see.
#
#   bench/running/long.sh [BUILD_DIR]      (default build/release; built first by scripts/setup when missing)
#   HOURS="0 1 6 24" CYCLES="10 300" bench/running/long.sh
#
# Prints a Markdown table. Needs GNU time (/usr/bin/time) and iconv.
set -euo pipefail
cd "$(dirname "$0")/../.."

build=${1:-build/release}
read -r -a hours <<<"${HOURS:-0 1 6 24}"
read -r -a cycles <<<"${CYCLES:-10 300}"
if [ ! -x "$build/savers/tovara/tovara" ]; then
  if [ "$build" = build/release ]; then scripts/setup release >/dev/null; else
    echo "long.sh: $build holds no built programs" >&2; exit 1; fi
fi
[ -x /usr/bin/time ] || { echo "long.sh: GNU time (/usr/bin/time) is not installed" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# peak PROGRAM MODE SCRIPT_FILE: the program's peak resident size in MB over the script's run.
peak() {
  local kb
  kb=$(XDG_RUNTIME_DIR="$work" W16_WINDIR="$work" W16_DISPLAY=headless W16_SCREEN=1920x1080 W16_SCRIPT="$3" \
    /usr/bin/time -f %M "$build/savers/$1/$1" "$2" 2>&1 >/dev/null | tail -1) || true
  awk -v kb="$kb" 'BEGIN { printf "%.1f", kb / 1024 }'
}

printf '| Run |'; for h in "${hours[@]}"; do printf ' %s h |' "$h"; done; echo
printf '|---|'; for _ in "${hours[@]}"; do printf -- '---:|'; done; echo
for program in tovara kunura; do
  rm -f "$work/control.ini"

  [ "$program" = kunura ] && printf '[ScreenSaver.Kunura]\r\nあたまかず=20\r\n' | iconv -f UTF-8 -t CP932 > "$work/control.ini"
  printf '| `%s /s`%s |' "$program" "$([ "$program" = kunura ] && echo ', 20 figures')"
  for h in "${hours[@]}"; do
    { echo "wait 600000"; for ((i = 0; i < h; i++)); do echo "wait 3600000"; done; echo quit; } > "$work/script"
    printf ' %s |' "$(peak "$program" /s "$work/script")"
  done
  echo
done
echo
echo "10 virtual minutes, then each virtual hour; peak resident MB on a 1920 × 1080 headless screen."
echo

printf '| Dialogs opened and closed |'; for c in "${cycles[@]}"; do printf ' %s times |' "$c"; done; echo
printf '|---|'; for _ in "${cycles[@]}"; do printf -- '---:|'; done; echo
# A protected TOVARA (the password "password" in its stored form): the prompt, a wrong password, the notice.
{
  printf '[ScreenSaver.Tovara]\r\nPWProtected=1\r\n[スクリーン セーバー]\r\nパスワード=' | iconv -f UTF-8 -t CP932
  printf '\xc2AYXSOR\xd1\r\n'
} > "$work/protected.ini"
printf '| `tovara /s`: the unlock prompt, a wrong password, the notice |'
for c in "${cycles[@]}"; do
  cp "$work/protected.ini" "$work/control.ini"
  { echo "wait 1000"; for ((i = 0; i < c; i++)); do printf 'key A\ntype nope\nkey RETURN\nkey RETURN\nwait 500\n'; done
    echo quit; } > "$work/script"
  printf ' %s |' "$(peak tovara /s "$work/script")"
done
echo
# A configuration: F1's box, then the change-password dialog with a wrong old password's box, and cancel.
printf '| `tovara /c`: F1'"'"'s box, the change-password dialog and its box |'
for c in "${cycles[@]}"; do
  cp "$work/protected.ini" "$work/control.ini"
  { echo "wait 500"; for ((i = 0; i < c; i++)); do
      printf 'key F1\nkey RETURN\nkey alt+S\ntype nope\nkey RETURN\nkey RETURN\nkey ESCAPE\nwait 100\n'; done
    printf 'key ESCAPE\nkey ESCAPE\n'; } > "$work/script"
  printf ' %s |' "$(peak tovara /c "$work/script")"
done
echo
echo
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"

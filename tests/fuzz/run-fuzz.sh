#!/bin/sh
# Fuzzes the profile text editor for SECONDS seconds with libFuzzer (clang, with address and undefined-
# behaviour checks). Inputs that fail are kept in tests/fuzz/regressions/, where the fuzz_regressions test
# replays them. Exit 77 when clang or its fuzzer library is missing.
#
#   tests/fuzz/run-fuzz.sh SECONDS
#
# W16_FUZZ_BUILD_DIR: where the harness is built (default: $TMPDIR/w16-fuzz); W16_FUZZ_SEED: libFuzzer seed.
set -eu

seconds=${1:?usage: run-fuzz.sh SECONDS}
case $seconds in *[!0-9]* | '') echo "run-fuzz.sh: SECONDS must be a whole number, not '$seconds'" >&2; exit 2 ;; esac

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${W16_FUZZ_BUILD_DIR:-${TMPDIR:-/tmp}/w16-fuzz}
seed=${W16_FUZZ_SEED:-1}

clang=""
for c in clang++ clang++-14; do
    if command -v "$c" >/dev/null 2>&1; then clang=$c; break; fi
done
if [ -z "$clang" ]; then
    echo "run-fuzz.sh: clang++ not found; install the Debian packages clang and libclang-rt-14-dev" >&2
    exit 77
fi

mkdir -p "$build/corpus" "$here/regressions"
binary=$build/fuzz_profile
sources="$here/fuzz_profile.cpp $root/w16/kernel/profile_text.cpp"
stale=0
[ -x "$binary" ] || stale=1
for f in $sources "$here/profile_check.h" "$root/w16/kernel/profile_text.h"; do
    if [ "$f" -nt "$binary" ]; then stale=1; fi
done
if [ "$stale" = 1 ]; then
    if ! "$clang" -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
        -I"$root" $sources -o "$binary.new" 2>"$build/compile.log"; then
        if grep -q -e "libclang_rt.fuzzer" -e "cannot find -l" "$build/compile.log"; then
            cat "$build/compile.log" >&2
            echo "run-fuzz.sh: the fuzzer run-time is missing; install the Debian package libclang-rt-14-dev" >&2
            exit 77
        fi
        cat "$build/compile.log" >&2
        exit 1
    fi
    mv "$binary.new" "$binary"
fi

# New inputs go to the build's own corpus; the committed seed corpus is only read.
status=0
"$binary" -max_total_time="$seconds" -seed="$seed" -timeout=10 -rss_limit_mb=2048 -max_len=4096 \
    -print_final_stats=1 -artifact_prefix="$here/regressions/" "$build/corpus" "$here/corpus" || status=$?
if [ "$status" != 0 ]; then
    echo "run-fuzz.sh: the fuzzer found a failing input; it is kept in $here/regressions/" >&2
fi
exit "$status"

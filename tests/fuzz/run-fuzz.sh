#!/bin/sh
# Builds the fuzz targets with clang and libFuzzer (with address and undefined-behaviour checks), and runs one.
#
#   tests/fuzz/run-fuzz.sh build             build every target
#   tests/fuzz/run-fuzz.sh NAME SECONDS      build NAME, then fuzz it for SECONDS seconds
#
# NAME is a target of tests/fuzz/targets.cmake. A run starts from the seed corpus (corpus/NAME) and the
# build's own corpus, where it keeps the new inputs it finds; an input that fails is kept in regressions/NAME,
# where the replay test (fuzz_regressions) runs it again with the main compiler, and the run fails. Exit 77
# when clang or its fuzzer library is missing.
#
# W16_FUZZ_BUILD_DIR: the fuzz build (default: build/fuzz); W16_FUZZ_SEED: libFuzzer's seed (default 1, so
# that a run is the same run each time; 0 lets libFuzzer choose one).
set -eu

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${W16_FUZZ_BUILD_DIR:-$root/build/fuzz}
seed=${W16_FUZZ_SEED:-1}

usage() { echo "usage: run-fuzz.sh build | run-fuzz.sh NAME SECONDS" >&2; exit 2; }
[ $# -ge 1 ] || usage
if [ "$1" = build ]; then
    [ $# -eq 1 ] || usage
    name=""
    target=fuzz_targets
else
    [ $# -eq 2 ] || usage
    name=$1
    seconds=$2
    case $seconds in *[!0-9]* | '') echo "run-fuzz.sh: SECONDS must be a whole number, not '$seconds'" >&2; exit 2 ;; esac
    [ -f "$here/checks/$name.cpp" ] || { echo "run-fuzz.sh: no fuzz target '$name' (see tests/fuzz/targets.cmake)" >&2; exit 2; }
    target=fuzz_$name
fi

if ! command -v clang++ >/dev/null 2>&1 || ! command -v clang >/dev/null 2>&1; then
    echo "run-fuzz.sh: clang not found; install the Debian packages clang and libclang-rt-14-dev" >&2
    exit 77
fi

# Runs that start together (the test command runs several at once) build one after the other. Under CI a
# warning fails the build, as it fails the others.
werror=OFF
[ "${CI:-}" = true ] && werror=ON
mkdir -p "$build"
log=$build/build-$target.log
if ! flock "$build/.build-lock" sh -c '
    set -e
    [ -f "$1/CMakeCache.txt" ] || cmake -S "$2" -B "$1" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DW16_FUZZ=ON \
        -DW16_BUILD_TESTS=OFF -DW16_BUILD_BENCH=OFF -DW16_WITH_SDL=OFF -DW16_WERROR="$4"
    cmake --build "$1" --target "$3" -j "$(nproc)"' sh "$build" "$root" "$target" "$werror" >"$log" 2>&1; then
    if grep -q -e "libclang_rt.fuzzer" -e "cannot find -l" "$log"; then
        tail -n 20 "$log" >&2
        echo "run-fuzz.sh: the fuzzer run-time is missing; install the Debian package libclang-rt-14-dev" >&2
        exit 77
    fi
    tail -n 40 "$log" >&2
    echo "run-fuzz.sh: the fuzz build failed; all of it is in $log" >&2
    exit 1
fi
[ -n "$name" ] || exit 0

mkdir -p "$build/corpus/$name" "$here/regressions/$name"
# libFuzzer's own exit status for a find (77) is the test command's "skipped": a find fails with 1.
set -- -max_total_time="$seconds" -seed="$seed" -timeout=10 -rss_limit_mb=2048 -max_len=4096 \
    -error_exitcode=1 -timeout_exitcode=1 -print_final_stats=1 -artifact_prefix="$here/regressions/$name/"
[ -f "$here/dicts/$name.dict" ] && set -- "$@" -dict="$here/dicts/$name.dict"
status=0
"$build/tests/fuzz/targets/fuzz_$name" "$@" "$build/corpus/$name" "$here/corpus/$name" || status=$?
if [ "$status" != 0 ]; then
    echo "run-fuzz.sh: $name failed on an input; it is kept in $here/regressions/$name/" >&2
fi
exit "$status"

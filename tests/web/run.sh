#!/usr/bin/env bash
# The web page's tests in headless Chromium: builds the site (scripts/web), installs Playwright's library from
# the lock file (no browser: the tests drive Debian's chromium), and runs the tests with node's test runner.
# The headless captures that the canvas is compared with come from the native programs of build/debug
# (W16_NATIVE_BUILD names another build), which must be built.
#
#   tests/web/run.sh [node --test options...]
set -euo pipefail
cd "$(dirname "$0")/../.."

native=${W16_NATIVE_BUILD:-build/debug}
for program in tovara kunura; do
  [ -x "$native/savers/$program/$program" ] || { echo "tests/web: $native/savers/$program/$program is not built" >&2; exit 1; }
done

scripts/web
npm ci --prefix tests/web --ignore-scripts --no-audit --no-fund --loglevel=error
# One file at a time: each drives a Chromium of its own, and both pages and programs are bounded in time.
exec node --test --test-concurrency=1 --test-timeout=300000 "$@" tests/web/page.test.mjs tests/web/pixels.test.mjs

#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds, checks the layer rule and runs every
# test: first the normal build, then the same tests built with the address and
# undefined-behaviour sanitizers. CTest also runs each test program whole in one
# process in shuffled order (<program>.shuffled).
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${BUILD_DIR:-build}
sanitize_dir=${build_dir}-asan

# The end-to-end tests talk to the simulated printer over real sockets and
# pseudo-terminals in real time; on a machine loaded by the parallel run, a
# starved simulator thread can miss a timing. A test that fails is run again
# once, alone in its process; its first failure stays in the log.
run_ctest() {
  (cd "$1" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)" --timeout 300 --repeat until-pass:2)
}

./scripts/setup.sh
./scripts/check-layers.sh
run_ctest "$build_dir"

# The Debian package, unpacked into a temporary root and started there once.
./scripts/check-install.sh "$build_dir"

# Debug: no optimiser to hide a fault, and the quickest sanitizer build.
BUILD_DIR=$sanitize_dir ./scripts/setup.sh -DCMAKE_BUILD_TYPE=Debug -DNV_SANITIZE=ON -DNV_BUILD_BENCH=OFF
run_ctest "$sanitize_dir"

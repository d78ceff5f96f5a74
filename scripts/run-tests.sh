#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds, checks the layer rule and runs every
# test, each once: a test that fails is not run again, since one that needs
# luck is a fault to fix. First the normal build, where each test case is a
# CTest entry of its own and each test program also runs whole in one process
# in shuffled order (<program>.shuffled); then the tests built with the address
# and undefined-behaviour sanitizers, where each program runs whole, once,
# beside the fuzz corpora and the layer check.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${BUILD_DIR:-build}
sanitize_dir=${build_dir}-asan

stage() { echo "=== $1 (at $((SECONDS / 60)) min $((SECONDS % 60)) s)"; }

run_ctest() {
  (cd "$1" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)" --timeout 300)
}

# Both builds compile the sources in batches (NV_UNITY_BUILD): far fewer
# compiler runs parse the shared headers, which is most of a clean build.
stage "normal build"
./scripts/setup.sh -DNV_UNITY_BUILD=ON
./scripts/check-layers.sh
stage "normal tests"
run_ctest "$build_dir"

stage "install check"
# The Debian package, unpacked into a temporary root and started there once.
./scripts/check-install.sh "$build_dir"

# Debug: no optimiser to hide a fault, and the quickest sanitizer build. It
# leaves out the benchmarks, which it does not run. Line tables alone (-g1)
# keep the file and line of every frame a sanitizer report names, at less
# compile time and smaller objects to link than full debug information.
stage "sanitizer build"
BUILD_DIR=$sanitize_dir ./scripts/setup.sh -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DNV_SANITIZE=ON \
  -DNV_BUILD_BENCH=OFF -DNV_TEST_EACH_CASE=OFF -DNV_UNITY_BUILD=ON
stage "sanitizer tests"
run_ctest "$sanitize_dir"
stage "done"

#!/usr/bin/env bash
# Runs the benchmarks that hold figures to limits, one at a time, and writes
# their figures as the table of docs/performance.md, so that no figure there is
# typed by hand. Each benchmark prints one line per figure (bench/Figure.h):
#   FIGURE <what>|<program>|<limit>|<ratio>|<goal>|<met or missed>
# The benchmarks are those bench/CMakeLists.txt lists in NV_FIGURE_BENCHMARKS,
# in that order. The table is written only when every benchmark ran and gave
# figures; the script fails when one did not, or when a figure missed its
# goal (the table then says which).
# Usage: scripts/bench-table.sh [build-dir [table-file]]
#   or:  cmake --build build --target bench_table
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${1:-build}
table=${2:-docs/performance.md}
list=$build_dir/bench/figure-benchmarks.txt
if [ ! -f "$list" ]; then
  echo "$list is missing: build with the benchmarks (cmake --build $build_dir --target bench_table)" >&2
  exit 1
fi

rows=$(mktemp)
trap 'rm -f "$rows"' EXIT
load=$(cut -d' ' -f1 /proc/loadavg)
build_type=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$build_dir/CMakeCache.txt")

while read -r program; do
  [ -n "$program" ] || continue
  name=$(basename "$program")
  echo "== $name" >&2
  if ! output=$(QT_QPA_PLATFORM=offscreen "$program" 2>&1 | tee -a /dev/stderr); then
    echo "$name failed; $table is left as it was" >&2
    exit 1
  fi
  if ! grep '^FIGURE ' <<<"$output" | sed 's/^FIGURE //' >>"$rows"; then
    echo "$name printed no figure; $table is left as it was" >&2
    exit 1
  fi
done <"$list"

{
  echo "# Performance figures"
  echo
  echo "Written by \`scripts/bench-table.sh\` (\`cmake --build build --target bench_table\`)"
  echo "from the benchmarks' own output: do not edit it by hand. Measured on"
  echo "$(date -u +%Y-%m-%d) with a ${build_type:-default} build on $(nproc) processors, load average $load"
  echo "at the start."
  echo
  echo "Each row is one figure of one benchmark: what was measured and how, the"
  echo "program's figure, the limit it is held to (a reference doing the same work,"
  echo "the same work warm, a bare socket, a smaller input), the ratio of the two and"
  echo "the goal for that ratio."
  echo
  echo "| What | Program | Limit | Ratio | Goal | |"
  echo "|---|---|---|---|---|---|"
  awk -F'|' '{ printf "| %s | %s | %s | %s | %s | %s |\n", $1, $2, $3, $4, $5, $6 }' "$rows"
} >"$table"
echo "Wrote $table" >&2

missed=$(awk -F'|' '$6 != "met" { print $1 }' "$rows")
if [ -n "$missed" ]; then
  echo "Figures that missed their goal:" >&2
  echo "$missed" >&2
  exit 2
fi

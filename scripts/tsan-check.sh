#!/usr/bin/env bash
# ThreadSanitizer over the work the export spreads on the cores (the read,
# the builders, the line making, the writer): a grown export of the demo
# business on several threads, and the export tests (every demo data set,
# one grown to 1,863 assets, on six threads). Built with clang against
# LLVM's OpenMP, whose race tool (Archer) tells TSan of the runtime's own
# synchronisation. Any report fails the run. Everything runs in folders of
# its own.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build-tsan
cmake --preset tsan >/dev/null
cmake --build "$build" -j "$(nproc)" --target bench_export test_export qvfixtureservers

omp=$(sed -n 's/^OpenMP_omp_LIBRARY:FILEPATH=//p' "$build/CMakeCache.txt")
archer="$(dirname "$(readlink -f "$omp")")/libarcher.so"
if [ ! -f "$archer" ]; then
  echo "tsan: no Archer beside LLVM's OpenMP runtime ($archer)"
  exit 1
fi
export OMP_TOOL_LIBRARIES="$archer" ARCHER_OPTIONS=verbose=1
export TSAN_OPTIONS="halt_on_error=1 exitcode=66 ignore_noninstrumented_modules=1 second_deadlock_stack=1"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# $1: what runs; the rest: the command. Fails unless it passes with Archer on.
run() {
  local what=$1 status=0
  shift
  echo "tsan: $what"
  "$@" >"$work/out.log" 2>&1 || status=$?
  if [ "$status" -ne 0 ] || ! grep -q '^Archer detected OpenMP application with TSan' "$work/out.log"; then
    cat "$work/out.log"
    echo "tsan: $what failed (exit $status)"
    exit 1
  fi
}

# The grown export makes its data server in a temporary folder of its own
# and removes it; the user's folders stay out of reach all the same.
mkdir -p "$work"/{config,share,cache,home}
mkdir -m 700 "$work/runtime"
run "a grown export of 5,000 fixed assets on 8 threads" \
  env HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/config" \
  XDG_DATA_HOME="$work/share" XDG_CACHE_HOME="$work/cache" \
  QV_BENCH_ASSETS=5000 OMP_NUM_THREADS=8 QV_BENCH_KEEP_EXPORT="$work/export.xml" \
  "$build/bench_export" --benchmark_filter=Export
if [ ! -s "$work/export.xml" ]; then
  cat "$work/out.log"
  echo "tsan: the grown export wrote no file"
  exit 1
fi
run "the export tests" env QT_QPA_PLATFORM=offscreen "$build/test_export" --gtest_brief=1
echo "tsan: no reports"

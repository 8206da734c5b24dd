#!/usr/bin/env bash
# Builds the fuzz targets of tests/fuzz with clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs each for a bounded time, several at once (up to the number of
# processors). Fails on any crash, leak, sanitizer report, failed check or input that runs longer
# than 5 seconds; the input that did it is kept in build/fuzz/artifacts/<target>/ (copy it to
# tests/fuzz/regressions/<target>/ once the fault is mended, so that the tests replay it).
#
#   QUORVANE_FUZZ_SECONDS   time per target (default 30)
#   QUORVANE_FUZZ_JOBS      targets run at once (default: the number of processors)
#   QUORVANE_FUZZ_TARGETS   the targets to run, separated by blanks (default: all)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build/fuzz"
seconds="${QUORVANE_FUZZ_SECONDS:-30}"
jobs="${QUORVANE_FUZZ_JOBS:-$(nproc)}"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DQUORVANE_FUZZ=ON >/dev/null
cmake --build "$build" -j "$jobs"

if [ -n "${QUORVANE_FUZZ_TARGETS:-}" ]; then
  read -r -a targets <<<"$QUORVANE_FUZZ_TARGETS"
else
  targets=()
  for source in "$root"/tests/fuzz/*.cpp; do
    name="$(basename "$source" .cpp)"
    case "$name" in fuzz_main | replay_main | fuzz_support) continue ;; esac
    targets+=("$name")
  done
fi

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:allocator_may_return_null=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

run_target() {
  local target="$1"
  local corpus="$build/corpus/$target" artifacts="$build/artifacts/$target"
  local seeds=("$root/tests/fuzz/corpus/$target")
  [ -d "$root/tests/fuzz/regressions/$target" ] && seeds+=("$root/tests/fuzz/regressions/$target")
  mkdir -p "$corpus" "$artifacts"
  # The run's own corpus grows in build/; the committed seeds and regressions are only read.
  local status=0
  "$build/tests/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 \
    -malloc_limit_mb=2048 -detect_leaks=1 -print_final_stats=1 -artifact_prefix="$artifacts/" \
    "$corpus" "${seeds[@]}" >"$build/logs/$target.log" 2>&1 || status=$?
  echo "$status" >"$build/logs/$target.status"
}

rm -rf "$build/logs"
mkdir -p "$build/logs"
for target in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  run_target "$target" &
done
wait

failed=()
echo "== Fuzzing, ${seconds} s per target"
for target in "${targets[@]}"; do
  log="$build/logs/$target.log"
  runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)"
  printf '%-22s %12s executions\n' "$target" "${runs:-?}"
  [ "$(cat "$build/logs/$target.status" 2>/dev/null || echo 1)" = 0 ] || failed+=("$target")
done
if [ "${#failed[@]}" -gt 0 ]; then
  for target in "${failed[@]}"; do
    echo "== $target failed (log: $build/logs/$target.log, input: $build/artifacts/$target/):" >&2
    grep -E "ERROR|SUMMARY|check failed|runtime error|Timeout|timeout" "$build/logs/$target.log" | head -n 20 >&2 || true
  done
  exit 1
fi

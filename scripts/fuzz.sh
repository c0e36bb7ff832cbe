#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, AddressSanitizer, UBSan) in the
# sanitizer tree build-sanitize/ and runs each for SECONDS (default 60) on a
# copy of its seed corpus. Prints executions per second, coverage and corpus size per target.
# A crash leaves its reproducer in tests/fuzz/crashes/ and makes the script
# exit non-zero; fixed crashes go into tests/fuzz/corpus/<target>/.
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS_PER_TARGET="${1:-60}"
[[ "$SECONDS_PER_TARGET" =~ ^[1-9][0-9]*$ ]] || { echo "usage: scripts/fuzz.sh [SECONDS]" >&2; exit 1; }

fuzzers=()
for src in tests/fuzz/fuzz_*.cpp; do fuzzers+=("$(basename "$src" .cpp)"); done
./scripts/build-sanitize.sh "${fuzzers[@]}" >/dev/null

mkdir -p tests/fuzz/crashes
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export QT_QPA_PLATFORM=offscreen
status=0
for name in "${fuzzers[@]}"; do
  fuzzer="build-sanitize/bin/$name"
  work="build-sanitize/fuzz-corpus/$name"
  mkdir -p "$work"
  dict=()
  [[ -f "tests/fuzz/$name.dict" ]] && dict=(-dict="tests/fuzz/$name.dict")
  log="build-sanitize/$name.log"
  set +e
  "$fuzzer" "$work" "tests/fuzz/corpus/$name" "${dict[@]}" \
      -max_total_time="$SECONDS_PER_TARGET" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
      -artifact_prefix="tests/fuzz/crashes/$name-" -print_final_stats=1 >"$log" 2>&1
  rc=$?
  set -e
  execs=$(grep -o 'stat::average_exec_per_sec: *[0-9]*' "$log" | grep -o '[0-9]*$' || true)
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*' || true)
  corpus=$(find "$work" -type f | wc -l)
  if [[ $rc -eq 0 ]]; then
    printf '%-24s ok     %8s exec/s  cov %6s  corpus %5s\n' "$name" "${execs:-?}" "${cov:-?}" "$corpus"
  else
    printf '%-24s FAILED (see %s; reproducer in tests/fuzz/crashes/)\n' "$name" "$log"
    grep -E 'ERROR|runtime error|SUMMARY' "$log" | head -5 || true
    status=1
  fi
done
exit $status

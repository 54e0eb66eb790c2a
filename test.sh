#!/usr/bin/env bash
# Builds everything and runs every test, then the benchmarks in a quick mode
# that only checks they run. Exits non-zero on any failure.
#   ./test.sh            Debug build in build-test/
#   CI=true ./test.sh    Debug build with ASan + UBSan, library assertions and
#                        warnings as errors in build-ci/
set -euo pipefail
cd "$(dirname "$0")"
root=$PWD

bash scripts/deps.sh

jobs=$(nproc)
if [[ "${CI:-}" == true ]]; then
  dir=build-ci
  config=(-DCMAKE_BUILD_TYPE=Debug -DSTOCKADE_SANITIZE=ON -DSTOCKADE_WERROR=ON)
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:halt_on_error=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
else
  dir=build-test
  config=(-DCMAKE_BUILD_TYPE=Debug)
fi
# Only third-party libraries' own leaks are listed there.
export LSAN_OPTIONS=suppressions=$root/scripts/lsan.supp

echo "test.sh: building in $dir with $jobs jobs"
cmake -S . -B "$dir" -G Ninja "${config[@]}"
cmake --build "$dir" -j "$jobs"

# The benchmarks first, so that ctest's summary closes the output.
bench_status=0
echo "test.sh: benchmarks, quick run"
"$dir/bench/stockade_bench" --benchmark_min_time=0.01 || bench_status=$?
if ((bench_status != 0)); then
  echo "test.sh: the benchmark program failed (exit $bench_status)" >&2
fi
echo "test.sh: server load benchmark, brief run"
"$dir/bench/stockade_server_bench" --clients 8 --accounts 200 --seconds 0.5 || {
  echo "test.sh: the server load benchmark failed" >&2
  bench_status=1
}

# The window test needs a display: without one, a virtual one (Xvfb) for the
# whole run, so that CI draws and screenshots the window too.
display=()
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  if command -v xvfb-run >/dev/null 2>&1; then
    echo "test.sh: no display; running the tests under xvfb-run"
    display=(xvfb-run -a -s "-screen 0 1280x1024x24")
  else
    echo "test.sh: no display and no xvfb-run; the window test will skip"
  fi
fi

test_status=0
"${display[@]}" ctest --test-dir "$dir" --output-on-failure --no-tests=error --timeout 300 -j "$jobs" || test_status=$?
# LeakSanitizer's exit scan has been seen to crash on the X client's thread
# storage after a window test passed. A failed test is run again alone, up to
# three times, and named; one that fails every time fails the run.
if ((test_status != 0)); then
  failed=$(sed -n 's/^[0-9]*:\(.*\)$/\1/p' "$dir/Testing/Temporary/LastTestsFailed.log" 2>/dev/null | paste -sd' ' || true)
  echo "test.sh: failed on the first run: ${failed:-?}; running them again"
  test_status=0
  "${display[@]}" ctest --test-dir "$dir" --output-on-failure --timeout 300 --rerun-failed --repeat until-pass:3 || test_status=$?
  ((test_status == 0)) && echo "test.sh: FLAKY (passed on the second run): $failed" >&2
fi

if ((bench_status != 0)); then
  echo "test.sh: FAILED: benchmark program (exit $bench_status)" >&2
fi
if ((test_status != 0 || bench_status != 0)); then
  exit 1
fi

#!/usr/bin/env bash
# Builds the program and runs every test: once in a plain g++ build, once in
# a clang++ build with AddressSanitizer and UndefinedBehaviorSanitizer. Where
# mingw-w64 and Wine are installed, the Windows build is cross-compiled too
# and the g++ suite also runs it under Wine; the summary says whether it did.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc 2>/dev/null || echo 2)
summary=()

run_suite() {
    local dir=$1
    shift
    echo "== $dir: configure and build"
    cmake -S . -B "$dir" "$@" >/dev/null
    cmake --build "$dir" -j "$jobs" >/dev/null
    echo "== $dir: tests"
    (cd "$dir" && ctest --output-on-failure -j "$jobs")
    summary+=("$dir: passed")
}

# The Windows build, when its tools are here.
windows_missing=()
for tool in x86_64-w64-mingw32-g++ x86_64-w64-mingw32-gcc wine wineserver; do
    command -v "$tool" >/dev/null 2>&1 || windows_missing+=("$tool")
done
if [ ${#windows_missing[@]} -eq 0 ]; then
    echo "== build/mingw-w64: cross-build linklist-demo.exe"
    cmake --preset mingw-w64 >/dev/null
    cmake --build --preset mingw-w64 -j "$jobs" >/dev/null
    windows_exe="$PWD/build/mingw-w64/linklist-demo.exe"
    windows_note="Windows tests: run under Wine in the build/gcc suite"
else
    windows_exe="" # also clears the path an earlier run left in the cache
    windows_note="Windows tests: SKIPPED, not installed: ${windows_missing[*]}"
    echo "== $windows_note"
fi

run_suite build/gcc -DCMAKE_CXX_COMPILER=g++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DLINKLIST_WINDOWS_EXE="$windows_exe"

# ------------------------------------------------------------ benchmarks
# Built, and each run once to show that it works; nothing is timed here
# (docs/performance.md says how to measure).
echo "== build/bench: benchmarks and the floor program"
cmake -S . -B build/bench -DCMAKE_CXX_COMPILER=g++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DLINKLIST_BENCH=ON -DLINKLIST_BUILD_TESTS=OFF >/dev/null
cmake --build build/bench -j "$jobs" >/dev/null
if ! build/bench/bench/linklist_bench --benchmark_min_time=0.000001 >build/bench/run-once.log 2>&1; then
    cat build/bench/run-once.log
    exit 1
fi
summary+=("build/bench: benchmarks built and run once")

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
run_suite build/sanitize -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug -DLINKLIST_SANITIZE=ON

echo "== summary"
printf '%s\n' "${summary[@]}" "$windows_note"

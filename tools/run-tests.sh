#!/usr/bin/env bash
# Builds the program and runs every test: once in a plain g++ build, once in
# a clang++ build with AddressSanitizer and UndefinedBehaviorSanitizer. Every
# build it makes treats warnings as errors (LINKLIST_WERROR, off by default so
# that a user's newer compiler does not stop the build). Where
# mingw-w64 and Wine are installed, the Windows build is cross-compiled too
# and the g++ suite also runs it under Wine; where emscripten, Chromium and
# Node.js are, the web page is built and tested in Chromium. Then what a user
# installs is checked: `cmake --install`, the Debian package and, with the
# Windows build, the zip (tests/package/check_packages.sh). The summary says
# whether each of those ran. Last, the fuzz targets run for a bounded time.
set -euo pipefail
cd "$(dirname "$0")/.."

# Parallel jobs of the builds and the test runs: LINKLIST_JOBS when it is a
# whole number from 1, else the machine's cores.
jobs=${LINKLIST_JOBS:-}
if ! [[ "$jobs" =~ ^[1-9][0-9]*$ ]]; then
    [ -z "$jobs" ] || echo "LINKLIST_JOBS=$jobs is not a whole number from 1: using the machine's cores" >&2
    jobs=$(nproc 2>/dev/null || echo 2)
fi
summary=()

# Sets the array named first to those of the tools after it that are not on
# the PATH.
missing_tools() {
    local -n missing=$1
    shift
    missing=()
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null 2>&1 || missing+=("$tool")
    done
}

run_suite() {
    local dir=$1
    shift
    echo "== $dir: configure and build"
    cmake -S . -B "$dir" -DLINKLIST_BUILD_TESTS=ON -DLINKLIST_WERROR=ON "$@" >/dev/null
    cmake --build "$dir" -j "$jobs" >/dev/null
    echo "== $dir: tests"
    (cd "$dir" && ctest --output-on-failure -j "$jobs")
    summary+=("$dir: passed")
}

# The Windows build, when its tools are here.
missing_tools windows_missing x86_64-w64-mingw32-g++ x86_64-w64-mingw32-gcc wine wineserver
if [ ${#windows_missing[@]} -eq 0 ]; then
    echo "== build/mingw-w64: cross-build linklist-demo.exe"
    cmake --preset mingw-w64 -DLINKLIST_WERROR=ON >/dev/null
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

# The program with its tenth entry (LINKLIST_TENTH_ENTRY): the tests that go
# through every entry of the table (the tours of step mode, the trace, the
# quiz, practice, the widths, the growth rows), the table's own, and the
# tenth entry's. Its menu has a row more, so the tests that hold the
# default program's screens byte for byte are not run here.
echo "== build/tenth: configure and build, with the tenth entry"
cmake -S . -B build/tenth -DCMAKE_CXX_COMPILER=g++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DLINKLIST_BUILD_TESTS=ON -DLINKLIST_WERROR=ON -DLINKLIST_TENTH_ENTRY=ON >/dev/null
cmake --build build/tenth -j "$jobs" --target linklist-demo unit_tests e2e_tests trace_expand terminal_transcript \
    >/dev/null
echo "== build/tenth: tests"
(cd build/tenth && ctest --output-on-failure -j "$jobs" -E "ByteForByte" \
    -R "TenthEntry|EntryTable|Misconceptions|Workbench|QuizFromDecisions|Trace|Width|Quiz|Practice|Steps|Growth|CodeLines|HelpAndVersion|Check.UsageErrors|Entries.ListsTheTable")
summary+=("build/tenth: passed")

# ------------------------------------------------------------ web page
# The WebAssembly build and its tests in headless Chromium, compared with the
# build/gcc program at a pseudo-terminal, and, in node, the page's reading of
# the build/gcc program's trace files against the program's own reader
# (build/gcc/tests/trace_expand). npm installs the test driver
# (puppeteer-core, which downloads no browser) when its lock file changed.
missing_tools web_missing emcmake emcc node npm "${CHROMIUM:-chromium}"
if [ ${#web_missing[@]} -eq 0 ]; then
    echo "== build/web: configure and build (emscripten)"
    emcmake cmake -S . -B build/web -DLINKLIST_WERROR=ON \
        -DLINKLIST_SCORM_ASSIGNMENT="$PWD/tests/web/scorm-assignment.json" >/dev/null
    cmake --build build/web -j "$jobs" >/dev/null
    cmake --build build/web --target scorm_package >/dev/null
    if [ ! tests/web/node_modules/.package-lock.json -nt tests/web/package-lock.json ]; then
        (cd tests/web && npm ci --ignore-scripts --no-audit --no-fund >/dev/null)
    fi
    echo "== build/web: the page's reading of a compact trace file, in node"
    node tests/web/trace_expand_test.mjs --program build/gcc/linklist-demo \
        --expander build/gcc/tests/trace_expand
    echo "== build/web: tests in Chromium"
    CHROMIUM=$(command -v "${CHROMIUM:-chromium}") node tests/web/web_test.mjs \
        --site build/web/site --artifacts build/web/artifacts \
        --transcript build/gcc/tests/terminal_transcript --program build/gcc/linklist-demo
    echo "== build/web: the SCORM package in Chromium, scorm-again as the LMS"
    CHROMIUM=$(command -v "${CHROMIUM:-chromium}") node tests/web/scorm_test.mjs \
        --package build/web/linklist-demo-scorm-"$(sed -n 's/^project(linklist_demo VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)".zip \
        --assignment tests/web/scorm-assignment.json --program build/gcc/linklist-demo
    echo "== build/web-tenth: the page's reading of the tenth entry's trace, in node"
    node tests/web/trace_expand_test.mjs --program build/tenth/linklist-demo \
        --expander build/tenth/tests/trace_expand
    echo "== build/web-tenth: the page with the tenth entry in Chromium: every entry's drawing, the menu's tour"
    emcmake cmake -S . -B build/web-tenth -DLINKLIST_WERROR=ON -DLINKLIST_TENTH_ENTRY=ON >/dev/null
    cmake --build build/web-tenth -j "$jobs" >/dev/null
    for only in "the drawing shows the lists and pointers" "a typed tour shows"; do
        CHROMIUM=$(command -v "${CHROMIUM:-chromium}") node tests/web/web_test.mjs \
            --site build/web-tenth/site --artifacts build/web-tenth/artifacts \
            --transcript build/tenth/tests/terminal_transcript --program build/tenth/linklist-demo \
            --only "$only"
    done
    summary+=("build/web: web tests passed")
    web_note="Web tests: run in Chromium; screenshot in build/web/artifacts/menu.png"
else
    web_note="Web tests: SKIPPED, not installed: ${web_missing[*]}"
    echo "== $web_note"
fi

# ------------------------------------------------------------ packaging
# The install tree, the .deb and the Windows zip, from the builds above; each
# part is skipped, and the summary says so, where its tools are missing.
missing_tools package_missing dpkg-deb dpkg-shlibdeps file lintian help2man groff gzip readelf \
    hardening-check
if [ ${#package_missing[@]} -gt 0 ]; then
    package_note="packaging: SKIPPED, not installed: ${package_missing[*]}"
    echo "== $package_note"
else
    echo "== packaging: the install tree, the .deb and the Windows zip"
    package_windows=build/mingw-w64
    if [ -z "$windows_exe" ]; then
        package_windows=""
        zip_note="; zip SKIPPED, not installed: ${windows_missing[*]}"
    elif ! command -v unzip >/dev/null 2>&1; then
        package_windows=""
        zip_note="; zip SKIPPED, not installed: unzip"
    else
        zip_note=""
    fi
    bash tests/package/check_packages.sh build/gcc ${package_windows:+"$package_windows"} |
        tee build/gcc/packaging.log
    package_note="$(tail -n 1 build/gcc/packaging.log)$zip_note"
fi

# ------------------------------------------------------------ benchmarks
# Built, and each run once to show that it works; nothing is timed here
# (docs/performance.md says how to measure).
echo "== build/bench: benchmarks and the floor program"
cmake -S . -B build/bench -DCMAKE_CXX_COMPILER=g++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DLINKLIST_BENCH=ON -DLINKLIST_BUILD_TESTS=OFF -DLINKLIST_WERROR=ON >/dev/null
cmake --build build/bench -j "$jobs" >/dev/null
if ! build/bench/bench/linklist_bench --benchmark_min_time=0.000001 >build/bench/run-once.log 2>&1; then
    cat build/bench/run-once.log
    exit 1
fi
summary+=("build/bench: benchmarks built and run once")

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
run_suite build/sanitize -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug -DLINKLIST_SANITIZE=ON

# ------------------------------------------------------------ fuzzing
# The libFuzzer targets (clang), all at once, each for a bounded time
# (FUZZ_SECONDS, 60 by default), starting from the kept corpus with its
# regression inputs. A crash, a hang (one input running over 30 s), a leak or
# a mismatch fails the stage; its input is left under build/fuzz/work/.
run_fuzzers() {
    local dir=build/fuzz
    local seconds=${FUZZ_SECONDS:-60}
    echo "== $dir: configure and build"
    cmake -S . -B "$dir" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DLINKLIST_FUZZ=ON -DLINKLIST_BUILD_TESTS=OFF -DLINKLIST_WERROR=ON >/dev/null
    cmake --build "$dir" -j "$jobs" >/dev/null
    echo "== $dir: each target for ${seconds}s"
    local targets=(input_model program learning) pids=() target
    rm -rf "$dir/work"
    for target in "${targets[@]}"; do
        mkdir -p "$dir/work/$target"
        "$dir/tests/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 \
            -artifact_prefix="$dir/work/$target-" "$dir/work/$target" "tests/fuzz/corpus/$target" \
            >"$dir/work/$target.log" 2>&1 &
        pids+=($!)
    done
    local passed=0 failed=0 i
    for i in "${!targets[@]}"; do
        target=${targets[$i]}
        if wait "${pids[$i]}"; then
            passed=$((passed + 1))
            echo "$target: $(grep -a 'Done .* runs' "$dir/work/$target.log" | tail -1);" \
                "$(grep -ao 'cov: [0-9]* ft: [0-9]*' "$dir/work/$target.log" | tail -1)"
        else
            failed=$((failed + 1))
            echo "$target: FAILED"
            tail -n 40 "$dir/work/$target.log"
        fi
    done
    echo "fuzz: $passed passed, $failed failed"
    [ "$failed" -eq 0 ]
    summary+=("fuzz: $passed passed, $failed failed")
}

run_fuzzers

echo "== summary"
printf '%s\n' "${summary[@]}" "$windows_note" "$web_note" "$package_note"

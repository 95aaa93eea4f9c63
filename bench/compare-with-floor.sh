#!/usr/bin/env bash
# Times the whole program from outside against a floor: io_floor, which reads
# the same input a line at a time and makes the same write calls with the
# same bytes, and does nothing else. Two scripts:
#   tour     every menu entry 1 to 9, the language switch, and exit;
#   invalid  100,000 menu lines the menu turns down, then exit.
# Each is recorded once under strace (the floor replays that recording), then
# the program and the floor are timed in turn with hyperfine, round after
# round, and their peak memory taken with /usr/bin/time. Prints the medians
# (wall time of every run; processor time, user and system, of every round),
# their ratios and the targets; exits 1 when a ratio is over its target.
#
# Usage: bash bench/compare-with-floor.sh [BUILD_DIR]     (default build/bench)
# Environment: ROUNDS (25) rounds of RUNS (2) timed runs of each command;
# MEMORY_RUNS (15) runs of each under /usr/bin/time.
# Needs: cmake, a C++ compiler, Google Benchmark (the bench/ build), python3,
# strace, hyperfine, /usr/bin/time (Debian: strace hyperfine time).
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build/bench}
rounds=${ROUNDS:-25}
runs=${RUNS:-2}
memoryRuns=${MEMORY_RUNS:-15}

for tool in cmake python3 strace hyperfine /usr/bin/time; do
    if ! command -v "$tool" >/dev/null; then
        echo "compare-with-floor.sh: $tool is missing (apt-get install strace hyperfine time)" >&2
        exit 2
    fi
done

echo "== building linklist-demo and io_floor in $build"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLINKLIST_BENCH=ON -DLINKLIST_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target linklist-demo io_floor >/dev/null
program=$(realpath "$build/linklist-demo")
floor=$(realpath "$build/bench/io_floor")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# ------------------------------------------------------------ the scripts

# Entries 1 to 9 with a key after each, the language switch, exit, last key.
printf '1\n\n2\n\n3\n\n4\n\n5\n\n6\n50\n\n7\n42\n\n8\n10\n20\n\n9\n\n\n\n\n0\n10\n\n' >"$work/tour.in"
# Not numbers, numbers outside 0 to 16, one too long for an int, a word with
# a number after it; then exit.
awk 'BEGIN {
    split("x 17 -3 99999999999 abc@5", kinds, " ")
    for (i = 0; i < 100000; i++) { line = kinds[i % 5 + 1]; gsub("@", " ", line); print line }
    print "10"; print ""
}' >"$work/invalid.in"

# ------------------------------------------------------------ recordings

# Records the program's writes for a script and checks that the floor
# replays them byte for byte.
record() {
    local name=$1
    strace -o "$work/$name.trace" -e trace=write -e signal=none -xx -s 16777216 \
        "$program" <"$work/$name.in" >"$work/$name.out"
    python3 bench/record_writes.py "$work/$name.trace" "$work/$name.sizes" "$work/$name.bytes"
    "$floor" "$work/$name.sizes" "$work/$name.bytes" <"$work/$name.in" >"$work/$name.floor.out"
    if ! cmp -s "$work/$name.out" "$work/$name.floor.out"; then
        echo "compare-with-floor.sh: the floor does not replay the $name output" >&2
        exit 2
    fi
    echo "   $name: $(wc -l <"$work/$name.in") input lines, $(wc -c <"$work/$name.out") output bytes," \
        "$(grep -c '^write(1,' "$work/$name.trace") writes"
}

echo "== recording the program's writes"
record tour
record invalid

# ------------------------------------------------------------ timing

# Many short rounds of hyperfine, the order of the two commands swapped every
# round, so that a change in the machine's load falls on both alike.
timeWall() {
    local name=$1
    local programCommand="$program < $work/$name.in"
    local floorCommand="$floor $work/$name.sizes $work/$name.bytes < $work/$name.in"
    for ((round = 0; round < rounds; round++)); do
        local first=$programCommand second=$floorCommand
        if ((round % 2 == 1)); then
            first=$floorCommand second=$programCommand
        fi
        hyperfine --style none --warmup 1 --runs "$runs" --export-json "$work/$name.wall.$round.json" \
            -n first "$first" -n second "$second" >/dev/null
        python3 - "$work/$name.wall.$round.json" "$((round % 2))" "$work/$name" <<'EOF'
import json, sys
results = json.load(open(sys.argv[1]))["results"]
timed = {"program": results[0], "floor": results[1]}
if sys.argv[2] == "1":
    timed = {"program": results[1], "floor": results[0]}
with open(sys.argv[3] + ".wall", "a") as wall, open(sys.argv[3] + ".cpu", "a") as cpu:
    for who, result in timed.items():
        for seconds in result["times"]:
            print(who, seconds, file=wall)
        # hyperfine gives the mean processor time (user and system) per round
        print(who, result["user"] + result["system"], file=cpu)
EOF
    done
}

# Peak resident memory in KiB, the two run in turn.
timeMemory() {
    local name=$1
    for ((run = 0; run < memoryRuns; run++)); do
        /usr/bin/time -f "program %M" -a -o "$work/$name.memory" "$program" <"$work/$name.in" >/dev/null
        /usr/bin/time -f "floor %M" -a -o "$work/$name.memory" "$floor" "$work/$name.sizes" "$work/$name.bytes" \
            <"$work/$name.in" >/dev/null
    done
}

for name in tour invalid; do
    echo "== timing $name: $rounds rounds of $runs runs each, $memoryRuns memory runs each"
    timeWall "$name"
    timeMemory "$name"
done

# ------------------------------------------------------------ report

echo "== $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'), load average $(cut -d' ' -f1-3 /proc/loadavg)"
python3 - "$work" <<'EOF'
import statistics, sys

work = sys.argv[1]

def medians(path, scale):
    values = {"program": [], "floor": []}
    for line in open(path):
        who, value = line.split()
        values[who].append(float(value) * scale)
    return statistics.median(values["program"]), statistics.median(values["floor"]), len(values["program"])

# title, file, scale, unit, target ratio
rows = [
    ("tour: wall time", "tour.wall", 1000, "ms", 1.5),
    ("tour: processor time", "tour.cpu", 1000, "ms", None),
    ("tour: peak memory", "tour.memory", 1 / 1024, "MiB", 1.2),
    ("100,000 invalid lines: wall time", "invalid.wall", 1000, "ms", 2.0),
    ("100,000 invalid lines: processor time", "invalid.cpu", 1000, "ms", None),
    ("100,000 invalid lines: peak memory", "invalid.memory", 1 / 1024, "MiB", None),
]
print(f"{'median':38} {'of':>4} {'program':>12} {'floor':>12} {'ratio':>6}  target")
over = False
for title, file, scale, unit, target in rows:
    program, floor, count = medians(f"{work}/{file}", scale)
    ratio = program / floor
    verdict = "-"
    if target is not None:
        verdict = f"<= {target}" + ("" if ratio <= target else "  OVER")
        over = over or ratio > target
    print(f"{title:38} {count:4} {program:8.2f} {unit:3} {floor:8.2f} {unit:3} {ratio:6.2f}  {verdict}")
sys.exit(1 if over else 0)
EOF

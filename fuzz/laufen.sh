#!/bin/bash
# Builds the fuzz targets in build-fuzz (clang, libFuzzer, ASan + UBSan) and runs each for
# the given number of seconds, starting from its seeds in fuzz/korpus/<ziel>/.
#
#   fuzz/laufen.sh SEKUNDEN [ZIEL ...]     e.g.  fuzz/laufen.sh 600 fuzz_rtf fuzz_osis
#
# Without ZIEL every target with a seed folder runs. New inputs found on the way collect in
# build-fuzz/korpus/<ziel>/ (the committed seeds stay small); crash inputs land in
# build-fuzz/funde/, the log of each run in build-fuzz/logs/. PARALLEL=2 runs two targets at
# a time. At the end one line of figures per target; the exit status is 1 after a finding.
set -eu

if [ $# -lt 1 ]; then
    echo "Aufruf: $0 SEKUNDEN [ZIEL ...]" >&2
    exit 2
fi
sekunden=$1
shift

quelle=$(cd "$(dirname "$0")/.." && pwd)
bau=$quelle/build-fuzz
parallel=${PARALLEL:-1}

if [ ! -f "$bau/CMakeCache.txt" ]; then
    cmake -S "$quelle" -B "$bau" -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVERSKONTOR_FUZZ=ON -DVERSKONTOR_GUI=OFF \
        -DVERSKONTOR_TESTS=OFF -DVERSKONTOR_BENCH=OFF -DVERSKONTOR_WERROR=ON
fi
cmake --build "$bau" -j2 --target fuzz_alle

if [ $# -eq 0 ]; then
    set -- $(cd "$quelle/fuzz/korpus" && ls)
fi

mkdir -p "$bau/funde" "$bau/logs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:symbolize=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

laufen() {
    local ziel=$1
    mkdir -p "$bau/korpus/$ziel"
    echo "== $ziel: $sekunden s"
    if "$bau/bin/$ziel" -max_total_time="$sekunden" -timeout=20 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$bau/funde/$ziel-" \
        "$bau/korpus/$ziel" "$quelle/fuzz/korpus/$ziel" >"$bau/logs/$ziel.log" 2>&1; then
        echo "== $ziel: ohne Befund"
    else
        echo "== $ziel: BEFUND, siehe $bau/logs/$ziel.log"
    fi
}

laufend=0
for ziel in "$@"; do
    laufen "$ziel" &
    laufend=$((laufend + 1))
    if [ "$laufend" -ge "$parallel" ]; then
        wait -n || true
        laufend=$((laufend - 1))
    fi
done
wait

# The figures of every run: executions, coverage and features at the end, corpus entries.
befunde=0
for ziel in "$@"; do
    log=$bau/logs/$ziel.log
    [ -f "$log" ] || continue
    ausfuehrungen=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    stand=$(grep -E '^#[0-9]+' "$log" | tail -n 1 |
        sed -E 's/.*(cov: [0-9]+) (ft: [0-9]+) (corp: [^ ]+).*/\1 \2 \3/')
    funde=$(find "$bau/funde" -name "$ziel-*" | wc -l)
    echo "$ziel: Ausfuehrungen ${ausfuehrungen:-?}; $stand; Funde $funde"
    befunde=$((befunde + funde))
done
[ "$befunde" -eq 0 ]

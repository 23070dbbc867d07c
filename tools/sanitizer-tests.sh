#!/bin/bash
# Builds the whole test suite with AddressSanitizer and UndefinedBehaviorSanitizer (CMake
# preset "asan", folder build-asan) and runs every test. Any sanitizer report fails the run.
#
#   tools/sanitizer-tests.sh [ctest options ...]      e.g.  tools/sanitizer-tests.sh -j2
#
# Every report is on, leaks included, except two in the programs that link Qt WebEngine: those
# carry their own defaults (src/ui/asan_vorgaben.cpp) that turn off leaks and
# new-delete-type-mismatch, both about code of the embedded browser. They hold wherever such
# a program runs: as a test program, started by a test, or installed and started by the
# installation test. So ASAN_OPTIONS below names neither option; leak checking is on by default.
set -eu

quelle=$(cd "$(dirname "$0")/.." && pwd)
bau=$quelle/build-asan

# Test discovery runs the test programs at build time: the options hold there as well.
export ASAN_OPTIONS=check_initialization_order=1:strict_init_order=1:detect_stack_use_after_return=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$quelle/tools/lsan-unterdrueckungen.txt
export QTWEBENGINE_DISABLE_SANDBOX=1

cd "$quelle"
cmake --preset asan
cmake --build "$bau" -j"${BAUJOBS:-2}"

# A program that links the browser without its defaults would fail with the browser's reports:
# say so before the tests do.
status=0
for programm in "$bau"/bin/*; do
    [ -f "$programm" ] && [ -x "$programm" ] || continue
    if ldd "$programm" 2>/dev/null | grep -q libQt6WebEngineCore &&
        ! nm -D --defined-only "$programm" | grep -qw __asan_default_options; then
        echo "FEHLER: $programm bindet Qt WebEngine, aber ohne asan_vorgaben.cpp" >&2
        status=1
    fi
done

ctest --test-dir "$bau" --output-on-failure "$@" || status=1
exit $status

#!/bin/bash
# Builds the whole test suite with AddressSanitizer and UndefinedBehaviorSanitizer (CMake
# preset "asan", folder build-asan) and runs every test. Any sanitizer report fails the run.
#
#   tools/sanitizer-tests.sh [ctest options ...]      e.g.  tools/sanitizer-tests.sh -j2
#
# Leaks are checked in every test program except those that link Qt WebEngine. For those two
# reports are off, both about code of the embedded browser that we neither build nor call
# directly: leaks (it keeps allocations until exit on purpose) and new-delete-type-mismatch
# (Chromium deletes some objects through a base without a virtual destructor, seen when a
# QWebEnginePage is destroyed). Everything else (buffer overflows, use after free, undefined
# behaviour) is checked in them as well.
set -eu

quelle=$(cd "$(dirname "$0")/.." && pwd)
bau=$quelle/build-asan

# Test discovery runs the test programs at build time: the options hold there as well.
export ASAN_OPTIONS=detect_leaks=1:check_initialization_order=1:strict_init_order=1:detect_stack_use_after_return=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$quelle/tools/lsan-unterdrueckungen.txt
export QTWEBENGINE_DISABLE_SANDBOX=1

cd "$quelle"
cmake --preset asan
cmake --build "$bau" -j"${BAUJOBS:-2}"

# Test programs that link Qt WebEngine, by the first word of their test command.
browser_tests=$(ctest --test-dir "$bau" --show-only=json-v1 | python3 -c '
import json, re, subprocess, sys
namen, bibliotheken = [], {}
for test in json.load(sys.stdin)["tests"]:
    befehl = test.get("command") or []
    if not befehl:
        continue
    if befehl[0] not in bibliotheken:
        bibliotheken[befehl[0]] = subprocess.run(["ldd", befehl[0]], capture_output=True,
                                                 text=True).stdout
    if "libQt6WebEngineCore" in bibliotheken[befehl[0]]:
        namen.append(re.escape(test["name"]))
print("^(" + "|".join(namen) + ")$" if namen else "")
')

status=0
if [ -n "$browser_tests" ]; then
    ctest --test-dir "$bau" --output-on-failure -E "$browser_tests" "$@" || status=1
    ASAN_OPTIONS=${ASAN_OPTIONS/detect_leaks=1/detect_leaks=0:new_delete_type_mismatch=0} \
        ctest --test-dir "$bau" --output-on-failure -R "$browser_tests" "$@" || status=1
else
    ctest --test-dir "$bau" --output-on-failure "$@" || status=1
fi
exit $status

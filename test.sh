#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Die Rechnolo-Entwickler
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs what is missing, builds Rechnolo twice (build/ as usual, build-asan/ with
# AddressSanitizer and UndefinedBehaviorSanitizer) and runs every test in both.
# Works without a display and without stdin, as root or as a user with sudo.
#   ./test.sh           the full check, as CI runs it
#   ./test.sh --quick   build/ only, and every test but those with the label xvfb, each test
#                       program whole in four parts, with the soak and the worked-out sweep
#                       shortened
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"

quick=0
case "${1:-}" in
    "") ;;
    --quick) quick=1 ;;
    *)
        echo "usage: $0 [--quick]" >&2
        exit 2
        ;;
esac

SECONDS=0
scripts/install-deps.sh test
echo "=== Packages ready after ${SECONDS} s ==="

jobs=$(nproc)
# Tests draw into offscreen surfaces; no X server is needed.
export QT_QPA_PLATFORM=offscreen
unset DISPLAY
# Qt warns on every start when this is missing; a private one also keeps runs apart.
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT

summaries=()
failed=0
passed_total=0
failed_total=0

# Runs ctest in one build folder, remembers its summary line and counts.
run_tests() {
    local name=$1 dir=$2 log
    shift 2
    log=$(mktemp)
    echo "=== Tests: $name ($dir) ==="
    local rc=0
    # --no-tests=error: an empty test list means discovery broke, not that all is well. The
    # test programs list their tests when ctest starts; a program that cannot is an error too.
    ctest --test-dir "$dir" --output-on-failure --no-tests=error -j "$jobs" "$@" 2>&1 | tee "$log" || rc=$?
    local line
    line=$(grep -E '[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -n 1 || true)
    # A test program that cannot list its tests stops ctest's reading of the test list with a
    # CMake error; the tests read before it would still run and could all pass.
    local broken=0
    if grep -q '^CMake Error' "$log"; then broken=1; fi
    rm -f "$log"
    if [[ -n "$line" ]]; then
        local failures total
        failures=$(sed -E 's/.* ([0-9]+) tests? failed out of ([0-9]+).*/\1/' <<<"$line")
        total=$(sed -E 's/.* ([0-9]+) tests? failed out of ([0-9]+).*/\2/' <<<"$line")
        passed_total=$((passed_total + total - failures))
        failed_total=$((failed_total + failures))
        summaries+=("$name: $line")
    else
        summaries+=("$name: ctest gave no summary (exit code $rc)")
        if [[ $rc -eq 0 ]]; then rc=1; fi
    fi
    if [[ $broken -eq 1 ]]; then
        summaries+=("$name: a test program could not list its tests (see the CMake Error above)")
        failed_total=$((failed_total + 1))
        rc=1
    fi
    if [[ $rc -ne 0 ]]; then failed=1; fi
}

# Configures and builds one folder, then runs its tests (with the ctest options in
# ctest_options). A failed build is recorded and the next build still runs, so one run shows
# everything that is wrong. Both folders are built with Ninja, which finds what a one-line change
# touched at once where Make took seconds; a folder made for another generator starts afresh.
ctest_options=()
build_options=()
# True when the folder is configured for Ninja with every -DNAME=VALUE given: cmake --build then
# reruns CMake by itself where a CMakeLists.txt changed, and a third of a second is saved.
configured() {
    local cache=$1/CMakeCache.txt option
    shift
    [[ -f "$cache" ]] && grep -qx 'CMAKE_GENERATOR:INTERNAL=Ninja' "$cache" || return 1
    for option in "$@"; do
        [[ "$option" == -D*=* ]] || return 1
        option=${option#-D}
        grep -qE "^${option%%=*}:[A-Z]+=${option#*=}\$" "$cache" || return 1
    done
}
build_and_test() {
    local name=$1 dir=$2
    shift 2
    echo "=== Build: $name ($dir/) ==="
    local start=$SECONDS
    if [[ -f "$dir/CMakeCache.txt" ]] && ! grep -qx 'CMAKE_GENERATOR:INTERNAL=Ninja' "$dir/CMakeCache.txt"; then
        echo "$dir/ was made for another generator; configuring it afresh"
        rm -rf "$dir"
    fi
    if configured "$dir" "$@" || cmake -S . -B "$dir" -G Ninja "$@"; then
        :
    else
        summaries+=("$name: configuring failed")
        failed=1
        return
    fi
    if cmake --build "$dir" -j "$jobs" "${build_options[@]}"; then
        echo "=== Build: $name took $((SECONDS - start)) s ==="
        start=$SECONDS
        run_tests "$name" "$dir" "${ctest_options[@]}"
        echo "=== Tests: $name took $((SECONDS - start)) s ==="
    else
        summaries+=("$name: build failed")
        failed=1
    fi
}

# Every file must name its licence and copyright holder (the REUSE rules; LICENSES/ holds the
# texts, .reuse/dep5 covers the files that cannot carry a comment). A tree that breaks them
# fails the run, but the builds and tests still run.
# It runs beside the first build; its report is shown when that build's tests are done.
reuse_log=$(mktemp)
trap 'rm -rf "$XDG_RUNTIME_DIR" "$reuse_log"' EXIT
reuse lint >"$reuse_log" 2>&1 &
reuse_pid=$!
report_licences() {
    echo "=== Licences: reuse lint ==="
    local rc=0
    wait "$reuse_pid" || rc=$?
    cat "$reuse_log"
    rm -f "$reuse_log"
    if [[ $rc -eq 0 ]]; then
        summaries+=("licences: reuse lint: compliant")
    else
        summaries+=("licences: reuse lint: NOT compliant (see its list above)")
        failed=1
    fi
}

# The normal build also builds the benchmarks (when Google Benchmark is found); they are
# not run here, since timings on a shared machine say little.
if [[ $quick -eq 1 ]]; then
    # Each test program runs whole, in four parts side by side (label ganz), not one process
    # per test: the same tests, without a Qt start-up for each. The core's golden vectors (label
    # kern) are whole programs already and run in both loops.
    export RECHNOLO_GANZ=1
    ctest_options=(-L 'ganz|kern' -LE xvfb)
    build_options=(--target test-programs)
    # The two long random sweeps run a tenth and a twelfth of their length; the full check
    # runs them whole. The soak draws a new seed each run, so quick runs still add up.
    export RECHNOLO_SOAK_EVENTS=${RECHNOLO_SOAK_EVENTS:-2000}
    export RECHNOLO_TERMS_PER_BOX=${RECHNOLO_TERMS_PER_BOX:-8000}
    # The search for the mistakes over every set of places: every hundredth term, not every tenth.
    export RECHNOLO_MISTAKES_EVERY=${RECHNOLO_MISTAKES_EVERY:-100}
    echo "=== Quick: the soak takes $RECHNOLO_SOAK_EVENTS events, the worked-out sweep $RECHNOLO_TERMS_PER_BOX terms per box, the mistakes every ${RECHNOLO_MISTAKES_EVERY}th ==="
else
    # One process per test; the whole programs (label ganz) are the quick loop's.
    ctest_options=(-LE ganz)
fi
build_and_test normal build -DBUILD_TESTING=ON
report_licences

if [[ $quick -eq 0 ]]; then
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    # Leak detection stays on: Qt on the offscreen platform leaks nothing that LeakSanitizer
    # reports. Only D-Bus buffers seen with a real X display are suppressed. Set before the
    # tests, because the test programs also list their tests under the sanitizers.
    export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan-suppressions.txt:print_suppressions=0"
    # Qt's client-side window decorations on Wayland (the bradient plugin) keep a buffer to the
    # end, and Qt unloads the plugin before LeakSanitizer looks, so no suppression can name it.
    # The normal build tests the window with its decorations.
    export QT_WAYLAND_DISABLE_WINDOWDECORATION=1
    # The benchmarks are left out here: they are never run under the sanitizers. So is the
    # WebAssembly build, which is the normal build's again: the sanitizers do not reach into it.
    build_and_test asan build-asan -DBUILD_TESTING=ON -DRECHNOLO_SANITIZE=ON \
        -DRECHNOLO_BENCHMARKS=OFF -DRECHNOLO_WASM=OFF
fi

echo "=== Summary ==="
printf '%s\n' "${summaries[@]}"
echo "all: $passed_total passed, $failed_total failed"
exit "$failed"

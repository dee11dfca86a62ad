#!/usr/bin/env bash
# Builds tests under AddressSanitizer with UndefinedBehaviourSanitizer
# (build-asan/) and under ThreadSanitizer (build-tsan/) and runs them.
#   scripts/test-sanitizers.sh          what CI runs: the DSP and processor
#                                       tests (the storms, hostile input and
#                                       documents among them) and the fuzz
#                                       corpus under ASan+UBSan, and the tests
#                                       where threads meet under TSan; both
#                                       builds keep every assert and jassert
#   scripts/test-sanitizers.sh full     the whole suite under ASan+UBSan (host,
#                                       editor and renderer tests too), then TSan
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh

jobs=${JOBS:-$(nproc)}
scope=${1:-ci}
scratch_home=$(mktemp -d)
trap 'rm -rf "$scratch_home"' EXIT

configure() {
    # -O1 with line tables: a third of the compile time of a full debug build,
    # and reports still name the file and line. Every assert and jassert is
    # kept (no NDEBUG): the tests count a failed one as a failure.
    cmake -S . -B "$1" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O1 -g1" \
        -DCMAKE_C_FLAGS_RELEASE="-O1 -g1" -DZE4417_SANITIZE="$2" -DZE4417_ASSERTIONS=ON \
        -DZE4417_BUILD_BENCHMARKS=OFF
}

# JUCE keeps a few singletons alive until the process ends; leaks are not
# what these runs are after.
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1

configure build-asan address
if [ "$scope" = full ]; then
    cmake --build build-asan --parallel "$jobs"
    HOME="$scratch_home" ctest --test-dir build-asan --output-on-failure --parallel "$jobs"
else
    cmake --build build-asan --parallel "$jobs" --target ze4417_dsp_tests ze4417_processor_tests ze4417_fuzz_replay
    HOME="$scratch_home" build-asan/tests/ze4417_dsp_tests
    HOME="$scratch_home" build-asan/tests/processor/ze4417_processor_tests
    HOME="$scratch_home" build-asan/tests/fuzz/ze4417_fuzz_replay tests/fuzz/corpus
fi

configure build-tsan thread
cmake --build build-tsan --parallel "$jobs" --target ze4417_processor_tests
HOME="$scratch_home" build-tsan/tests/processor/ze4417_processor_tests --gtest_filter='Engine.AudioRunsWhileOtherThreads*'

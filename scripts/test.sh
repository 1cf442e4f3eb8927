#!/usr/bin/env bash
# Builds everything and runs every test: a normal build, then one with AddressSanitizer
# and UndefinedBehaviorSanitizer, where any report fails the run, then a short run of
# each fuzz target (clang, libFuzzer, inside the same sanitizers).
#
# Environment: QUILLBOX_FUZZ_SECONDS (default 30) sets the length of each fuzz run;
# longer runs by hand are described in tests/fuzz/README.md.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

bash scripts/install-deps.sh test

jobs=$(nproc)

# The disk-full tests need a small file system of their own; as root the script mounts
# one (CI runs as root), otherwise those tests skip.
full_disk=""
cleanup() {
    if [ -n "$full_disk" ]; then
        umount "$full_disk" 2>/dev/null || true
        rmdir "$full_disk" 2>/dev/null || true
    fi
}
trap cleanup EXIT
if [ "$(id -u)" -eq 0 ]; then
    candidate=$(mktemp -d /tmp/quillbox-full-disk.XXXXXX)
    if mount -t tmpfs -o size=2m,mode=1777 quillbox-full-disk "$candidate" 2>/dev/null; then
        full_disk=$candidate
        export QUILLBOX_FULL_DISK="$full_disk"
    else
        rmdir "$candidate"
        echo "note: no tmpfs could be mounted; the disk-full tests will skip"
    fi
fi

echo "== normal build =="
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLBOX_BENCH=ON >/dev/null
cmake --build build/test -j "$jobs"
ctest --test-dir build/test --output-on-failure -j "$jobs"

echo "== sanitizer build =="
cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUILLBOX_SANITIZE=ON \
    -DQUILLBOX_BENCH=OFF >/dev/null
cmake --build build/asan -j "$jobs"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
ctest --test-dir build/asan --output-on-failure -j "$jobs"

echo "== fuzz targets (clang, sanitizers) =="
CC=clang-14 CXX=clang++-14 cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQUILLBOX_SANITIZE=ON -DQUILLBOX_FUZZ=ON -DQUILLBOX_BENCH=OFF \
    -DQUILLBOX_FUZZ_SECONDS="${QUILLBOX_FUZZ_SECONDS:-30}" >/dev/null
cmake --build build/fuzz -j "$jobs" --target quillbox_fuzzers
ctest --test-dir build/fuzz --output-on-failure -j "$jobs" -L fuzz

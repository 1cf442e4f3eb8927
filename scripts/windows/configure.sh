#!/usr/bin/env bash
# Configures a build of the Windows edition with the cached Qt, OpenSSL and SQLCipher.
# Usage: configure.sh <build folder> <host build folder> [cmake options...]
# The host build folder is a build of the same sources for this machine holding the tools
# the build runs (quillbox-rawkey, quillbox_artwork).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/cache.sh"
build=$1
host=$2
shift 2

prefixes=$(win_prefixes | paste -sd';')
for prefix in ${prefixes//;/ }; do
    [ -f "$prefix/.complete" ] || { echo "not built yet: $prefix (run scripts/windows/cache.sh)" >&2; exit 1; }
done
cmake -S "$WIN_REPO" -B "$build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$WIN_REPO/cmake/mingw64-toolchain.cmake" \
    -DQUILLBOX_WIN64_PREFIXES="$prefixes" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DQUILLBOX_HOST_TOOLS_DIR="$(cd "$host" && pwd)" \
    -DQUILLBOX_BENCH=OFF "$@"

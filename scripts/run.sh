#!/usr/bin/env bash
# Builds the dictionary, lays out the portable folder dist/quillbox (the program, its
# idiom database IdiomDB.dll and the README; the settings file appears there at run time)
# and starts it.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

bash scripts/install-deps.sh run

cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUILLBOX_BENCH=OFF >/dev/null
cmake --build build/release -j "$(nproc)" --target quillbox quillbox-databuilder

portable="$root/dist/quillbox"
mkdir -p "$portable"
bash scripts/build-data.sh "$root/build/release/tools/databuilder/quillbox-databuilder" \
    "$portable/IdiomDB.dll"
install -m 755 "$root/build/release/app/quillbox" "$portable/quillbox"
# The About dialog and the status bar point the student to it.
install -m 644 "$root/README.md" "$portable/README.md"

echo "Starting $portable/quillbox"
exec "$portable/quillbox" "$@"

#!/usr/bin/env bash
# Builds the Windows x64 edition on this Debian 12 machine and packs it for a school:
# dist/quillbox-win64.zip holding the folder Quillbox/ with quillbox.exe (one static
# executable), IdiomDB.dll with the full idiom data (the very file the Linux edition reads)
# and README.md. Prints the zip's path.
#
# Installs what it needs (the cross compiler, Wine for the checks, Debian's source packages),
# builds Qt, OpenSSL and SQLCipher for Windows once into a cache outside the work tree (see
# scripts/windows/cache.sh), builds the tools the build runs for this machine, then the program.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
source scripts/windows/cache.sh

jobs=${QUILLBOX_WIN64_JOBS:-2}
host_build=$root/build/win64-host
win_build=$root/build/win64

win_deps
win_source
win_qt
win_openssl
win_sqlcipher

# Host tools and the data builder: a build of the same sources for this machine.
win_log "host tools and data builder -> $host_build"
cmake -S . -B "$host_build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUILLBOX_BENCH=OFF >/dev/null
cmake --build "$host_build" -j "$jobs" --target quillbox-rawkey quillbox_artwork quillbox-databuilder

win_log "quillbox.exe -> $win_build"
bash scripts/windows/configure.sh "$win_build" "$host_build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$win_build" -j "$jobs" --target quillbox

stage=$root/dist/win64/Quillbox
mkdir -p "$stage"
# The same database file as the Linux portable folder's; an existing one is kept with its notes.
bash scripts/build-data.sh "$host_build/tools/databuilder/quillbox-databuilder" "$stage/IdiomDB.dll"
$WIN_MINGW-strip -o "$stage/quillbox.exe" "$win_build/app/quillbox.exe"
install -m 644 README.md "$stage/README.md"

zip=$root/dist/quillbox-win64.zip
rm -f "$zip"
(cd "$(dirname "$stage")" && zip -q -r -X "$zip" Quillbox/quillbox.exe Quillbox/IdiomDB.dll Quillbox/README.md)
echo "$zip"

#!/usr/bin/env bash
# Installs the Debian packages one of the set-up commands needs.
#   install-deps.sh run    building the program and making the idiom data
#   install-deps.sh test   that, and what the tests, benchmarks and fuzzers need
#   install-deps.sh windows that, and the cross compiler, Wine and what the Windows edition
#                          is built from (scripts/package-windows.sh)
# Idempotent: does nothing when all of them are present.
set -euo pipefail
purpose=${1:-test}

packages=(
    g++ cmake ninja-build pkg-config
    qt6-base-dev qt6-base-dev-tools libgl-dev qt6-translations-l10n
    libsqlcipher-dev libssl-dev
    fonts-arphic-uming
    nodejs npm
    espeak-ng
)
case "$purpose" in
    run) ;;
    test)
        packages+=(
            libbenchmark-dev
            clang-14 libclang-rt-14-dev
            xvfb x11-utils xdotool openbox trayer xclip
            dbus at-spi2-core python3-pyatspi
            imagemagick xclip
            valgrind
        )
        ;;
    windows)
        packages+=(
            g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix mingw-w64-x86-64-dev
            binutils-mingw-w64-x86-64 dpkg-dev perl tcl zip
            wine wine64 fonts-wine fonts-wqy-zenhei
            xvfb xauth x11-utils xdotool xclip openbox trayer imagemagick sqlcipher bc unzip
        )
        ;;
    *)
        echo "usage: install-deps.sh run|test|windows" >&2
        exit 2
        ;;
esac

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done
# A Node.js installed outside Debian's packages serves as well.
if command -v node >/dev/null && command -v npm >/dev/null; then
    filtered=()
    for package in "${missing[@]}"; do
        [[ "$package" == nodejs || "$package" == npm ]] || filtered+=("$package")
    done
    missing=("${filtered[@]+"${filtered[@]}"}")
fi
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"

#!/usr/bin/env bash
# Proves the README's run command on a brand-new minimal Debian 12: a debootstrap system
# (its base cached as a tarball) holding a clone of this checkout's committed HEAD, entered
# as root with a clean environment. Passes only when `bash scripts/run.sh` has built
# everything, made IdiomDB.dll with every idiom of the corpus, and started the program,
# which is still running a few seconds later with no error reported; then ends it.
#
# usage (as root): bash scripts/check-fresh-debian.sh [COMMAND]
#   With COMMAND, runs that command in the fresh system instead (e.g. 'bash scripts/test.sh').
# The base system is cached in $QUILLBOX_FRESH_DEBIAN_CACHE (default /var/tmp/quillbox-fresh-debian);
# its first making takes about 3 minutes. Set QUILLBOX_FRESH_DEBIAN_KEEP=1 to keep the system.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
command=${1:-}

[ "$(id -u)" -eq 0 ] || { echo "check-fresh-debian: needs root (debootstrap, chroot, mounts)" >&2; exit 1; }
if ! command -v debootstrap >/dev/null; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends debootstrap >/dev/null
fi

# The same Debian mirror as this machine's own package sources.
mirror=$(awk '/^URIs:/ { print $2; exit }' /etc/apt/sources.list.d/*.sources 2>/dev/null || true)
[ -n "$mirror" ] || mirror=$(awk '/^deb / { print $2; exit }' /etc/apt/sources.list 2>/dev/null || true)
[ -n "$mirror" ] || mirror=http://deb.debian.org/debian

cache=${QUILLBOX_FRESH_DEBIAN_CACHE:-/var/tmp/quillbox-fresh-debian}
base=$cache/bookworm-minbase.tar
mkdir -p "$cache"
if [ ! -f "$base" ]; then
    echo "Making a minimal Debian 12 base system (once)"
    seed=$(mktemp -d "$cache/seed.XXXXXX")
    debootstrap --variant=minbase --include=ca-certificates bookworm "$seed" "$mirror" \
        >"$cache/debootstrap.log" 2>&1 || { tail -n 20 "$cache/debootstrap.log"; exit 1; }
    tar -C "$seed" -cf "$base.part" . && mv "$base.part" "$base"
    rm -rf "$seed"
fi

system=$(mktemp -d "$cache/system.XXXXXX")
# Ends whatever still runs inside the system, then unmounts everything below it (the
# host's bound folders and any file system a command mounted there), innermost first.
release() {
    local process
    for signal in TERM KILL; do
        for process in /proc/[0-9]*; do
            [ "$(readlink "$process/root" 2>/dev/null)" = "$system" ] && kill -s "$signal" "${process#/proc/}" 2>/dev/null
        done
        sleep 1
    done
    awk -v prefix="$system/" 'index($2, prefix) == 1 { print $2 }' /proc/mounts | sort -r |
        while read -r mount; do umount "$mount" 2>/dev/null || umount -l "$mount"; done
}
cleanup() {
    release
    # Never delete while anything of the host is still bound inside.
    if [ -z "${QUILLBOX_FRESH_DEBIAN_KEEP:-}" ] && ! grep -q " $system/" /proc/mounts; then rm -rf "$system"; fi
}
trap cleanup EXIT INT TERM

tar -C "$system" -xf "$base"
cp /etc/resolv.conf "$system/etc/resolv.conf"
# This machine's npm client settings (its registry) and the certificate authorities it
# trusts through the usual variables; nothing else of this environment.
[ -f "$HOME/.npmrc" ] && cp "$HOME/.npmrc" "$system/root/.npmrc"
pass=()
for variable in NODE_EXTRA_CA_CERTS SSL_CERT_FILE SSL_CERT_DIR CURL_CA_BUNDLE; do
    file=${!variable:-}
    [ -n "$file" ] && [ -e "$file" ] || continue
    mkdir -p "$system$(dirname "$file")"
    cp -rL "$file" "$system$file"
    pass+=("$variable=$file")
done
project=/home/student/quillbox
mkdir -p "$system/home/student"
git clone -q "$root" "$system$project"
for mount in proc sys dev dev/pts; do
    mkdir -p "$system/$mount"
    mount --bind "/$mount" "$system/$mount"
done

[ -n "$command" ] || command='bash scripts/check-run-command.sh'
echo "In a fresh Debian 12 ($system): $command"
status=0
# In the background, so that an interruption reaches the trap at once.
chroot "$system" /usr/bin/env -i HOME=/root LANG=C.UTF-8 \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin "${pass[@]}" \
    bash -c "cd $project && $command" &
wait $! || status=$?
echo "fresh Debian 12: '$command' exited $status"
exit "$status"

#!/usr/bin/env bash
# Runs the README's run command and passes only when the program it starts is still
# running a few seconds later, with no error reported and with IdiomDB.dll holding every
# idiom of the corpus; then ends the program. Offscreen: no display is needed.
# Meant for a fresh system (scripts/check-fresh-debian.sh); needs root or sudo for packages.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
program=$root/dist/quillbox/quillbox
database=$root/dist/quillbox/IdiomDB.dll
log=$(mktemp)
fail() {
    echo "check-run-command: $*" >&2
    tail -n 30 "$log" >&2
    exit 1
}

started=$(date +%s)
export QT_QPA_PLATFORM=offscreen
bash scripts/run.sh >"$log" 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT
# run.sh ends by exec'ing the program, so the same process becomes it.
until [ "$(readlink "/proc/$pid/exe" 2>/dev/null || true)" = "$program" ]; do
    kill -0 "$pid" 2>/dev/null || fail "the run command ended before the program started"
    sleep 1
done
echo "run command: the program started after $(($(date +%s) - started)) s"
grep -E '^(Installing|Fetching|Making|Writing|[0-9]+ idioms written)' "$log" || true

sleep 5
kill -0 "$pid" 2>/dev/null || fail "the program ended within 5 seconds of its start"
grep -q '^error report:' "$log" && fail "the program reported an error"

# Count the rows the way the README opens the file with the sqlcipher shell.
sudo=""
[ "$(id -u)" -eq 0 ] || sudo=sudo
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends sqlcipher openssl \
    >>"$log" 2>&1 || fail "cannot install the sqlcipher shell"
password=${QUILLBOX_DB_PASSWORD:-Qbox7}
key=$(openssl kdf -keylen 32 -kdfopt digest:SHA512 -kdfopt "pass:$password" \
    -kdfopt salt:"Quillbox IdiomDB" -kdfopt iter:10000 PBKDF2 | tr -d ':\n')
rows=$(printf 'PRAGMA key = "x'"'"'%s'"'"'";\nPRAGMA cipher_page_size = 4096;\nSELECT count(*) FROM ChenYu;\n' "$key" |
    sqlcipher "$database" | tail -n 1)
idioms=$(node -e 'console.log(JSON.parse(require("fs").readFileSync(process.argv[1], "utf8")).length)' \
    "$root/build/corpus.json")
echo "IdiomDB.dll holds $rows idioms; the corpus has $idioms"
[ "$rows" = "$idioms" ] && [ "$idioms" -gt 30000 ] || fail "IdiomDB.dll does not hold every idiom"

kill "$pid"
wait "$pid" 2>/dev/null || true
echo "check-run-command: passed"

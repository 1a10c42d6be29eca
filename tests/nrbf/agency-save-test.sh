#!/usr/bin/env bash
# The save inspector end to end: every fixture dumps as JSON and recodes to
# the same bytes; a damaged file exits 2 with the offset on stderr and
# leaves the output file as it was.
#   agency-save-test.sh AGENCY_SAVE FIXTURES_DIR WORK_DIR
set -euo pipefail
tool=$1 fixtures=$2 work=$3
mkdir -p "$work"
for f in "$fixtures"/*.bin; do
  "$tool" dump "$f" > "$work/dump.json"
  /usr/bin/python3 -c 'import json,sys; d=json.load(open(sys.argv[1])); assert "root" in d and d["objects"] or "$string" in str(d["root"])' "$work/dump.json"
  "$tool" recode "$f" "$work/recoded.bin"
  cmp "$f" "$work/recoded.bin"
done
# A shared object is printed once and referred to elsewhere.
"$tool" dump "$fixtures/shared.bin" > "$work/dump.json"
[[ $(grep -c '"\$id": 2,' "$work/dump.json") == 1 ]]
[[ $(grep -c '"\$ref": 2$' "$work/dump.json") -ge 3 ]]

head -c 300 "$fixtures/unit.bin" > "$work/cut.bin"
echo "the previous good file" > "$work/out.bin"
set +e
"$tool" recode "$work/cut.bin" "$work/out.bin" 2> "$work/err.txt"
status=$?
set -e
[[ $status == 2 ]]
grep -q "refused at byte 230: " "$work/err.txt"
[[ $(cat "$work/out.bin") == "the previous good file" && ! -e "$work/out.bin.tmp" ]]

# While a game holds its data folder, recode will not write into it; dump and
# check only read and still work.
game=$work/in-use
rm -rf "$game"; mkdir -p "$game"
cp "$fixtures/unit.bin" "$game/save.bytes"
# The holder is one process (the shell becomes the sleep), so ending it frees the lock.
( exec 9> "$game/lock"; flock 9; exec sleep 20 ) > /dev/null 2>&1 &
holder=$!
for _ in $(seq 50); do flock -n "$game/lock" true 2>/dev/null || break; sleep 0.05; done
set +e
"$tool" recode "$fixtures/unit.bin" "$game/out.bin" 2> "$work/err.txt"
status=$?
set -e
[[ $status == 1 && ! -e "$game/out.bin" ]] || { echo "recode into a folder in use exited $status"; exit 1; }
grep -q "the data folder $game is in use by another copy of the game" "$work/err.txt"
"$tool" dump "$game/save.bytes" > /dev/null
kill $holder; wait $holder 2>/dev/null || true
"$tool" recode "$fixtures/unit.bin" "$game/out.bin"
cmp "$fixtures/unit.bin" "$game/out.bin"
"$tool" --help | grep -q "usage: agency-save dump FILE"
echo "agency-save: all checks passed"

#!/usr/bin/env bash
# agency-save export and import end to end: a save goes out as one line and
# comes back as a data folder's save, the old one kept; a bad text, or the
# text of a save the game would refuse, exits 2 and replaces nothing.
#   agency-save-text-test.sh AGENCY_SAVE SAVE_FIXTURES_DIR WORK_DIR TABLES_DIR
set -euo pipefail
tool=$1 saves=$2 work=$3 tables=$4
rm -rf "$work"
mkdir -p "$work/folder"
cp "$saves/fresh-game.bin" "$work/folder/save.bytes"

"$tool" export "$saves/mid-game.bin" --tables "$tables" > "$work/mid.txt"
[[ $(wc -l < "$work/mid.txt") == 1 ]]
grep -q '^AGENCYSAVE:1:[A-Za-z0-9+/=]*:[0-9a-f]\{8\}$' "$work/mid.txt"
"$tool" import "$work/mid.txt" "$work/folder" --tables "$tables" > "$work/out.txt"
cmp "$work/folder/save.bytes" "$saves/mid-game.bin"
cmp "$work/folder/save.bytes.bak" "$saves/fresh-game.bin"
kept=$(ls "$work/folder/backups"/kept-*.bytes)
cmp "$kept" "$saves/fresh-game.bin"

refused() {
  set +e
  "$tool" import "$1" "$work/folder" --tables "$tables" > /dev/null 2> "$work/err.txt"
  status=$?
  set -e
  [[ $status == 2 ]] || { echo "import $1 exited $status"; exit 1; }
  grep -q "$2" "$work/err.txt" || { echo "import $1 said: $(cat "$work/err.txt")"; exit 1; }
  grep -q "nothing was replaced" "$work/err.txt"
  cmp "$work/folder/save.bytes" "$saves/mid-game.bin"
}
printf 'hello' > "$work/garbage.txt"
refused "$work/garbage.txt" "not a save text"
head -c 5000 "$work/mid.txt" > "$work/cut.txt"
refused "$work/cut.txt" "cut short"
sed 's/:[0-9a-f]\{8\}$/:00000000/' "$work/mid.txt" > "$work/sum.txt"
refused "$work/sum.txt" "checksum does not match"
# A sound text of a save the game refuses: exported with a warning, never imported.
"$tool" export "$saves/hero-level-0.bin" --tables "$tables" > "$work/bad.txt" 2> "$work/warn.txt"
grep -q "warning: .* is not a save the game loads" "$work/warn.txt"
refused "$work/bad.txt" "not a save the game loads: BagSave: attributeData\[1004\].level is 0"
# Into the folder of a running game (its lock held): refused, nothing replaced.
( exec 9> "$work/folder/lock"; flock 9; exec sleep 20 ) > /dev/null 2>&1 &
holder=$!
for _ in $(seq 50); do flock -n "$work/folder/lock" true 2>/dev/null || break; sleep 0.05; done
set +e
"$tool" import "$work/mid.txt" "$work/folder" --tables "$tables" > /dev/null 2> "$work/err.txt"
status=$?
set -e
kill $holder; wait $holder 2>/dev/null || true
[[ $status == 1 ]] || { echo "import into a folder in use exited $status"; exit 1; }
grep -q "is in use by another copy of the game; nothing was replaced" "$work/err.txt"
cmp "$work/folder/save.bytes" "$saves/mid-game.bin"
echo "agency-save export/import: all checks passed"

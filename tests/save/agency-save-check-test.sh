#!/usr/bin/env bash
# agency-save check end to end: a save the game loads exits 0 with one line;
# anything it would refuse exits 2 with the reason.
#   agency-save-check-test.sh AGENCY_SAVE FIXTURES_DIR WORK_DIR
set -euo pipefail
tool=$1 fixtures=$2 work=$3
mkdir -p "$work"

out=$("$tool" check "$fixtures/save-empty.bin")
[[ $(wc -l <<< "$out") == 1 ]]
grep -q "save-empty.bin: a save of 0 records (none), .* objects, 464 bytes" <<< "$out"

refused() {
  set +e
  "$tool" check "$1" > "$work/out.txt" 2> "$work/err.txt"
  status=$?
  set -e
  [[ $status == 2 ]] || { echo "check $1 exited $status"; exit 1; }
  grep -q "$2" "$work/err.txt" || { echo "check $1 said: $(cat "$work/err.txt")"; exit 1; }
  [[ ! -s "$work/out.txt" ]]
}
refused "$fixtures/unit.bin" "not a save the game loads: the root: holds Unit, not Save"
# This build registers no record of that class yet.
refused "$fixtures/save-fake.bin" "Save.saves: 1 records, not 0"
head -c 200 "$fixtures/save-empty.bin" > "$work/cut.bin"
refused "$work/cut.bin" "not a readable save (byte "
printf 'not a save at all' > "$work/garbage.bin"
refused "$work/garbage.bin" "not a readable save"

set +e
"$tool" check "$work/missing.bin" 2> /dev/null
status=$?
set -e
[[ $status == 1 ]]
echo "agency-save check: all checks passed"

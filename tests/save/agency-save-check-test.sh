#!/usr/bin/env bash
# agency-save check end to end: a save the game loads exits 0 with one line;
# anything it would refuse exits 2 with the reason.
#   agency-save-check-test.sh AGENCY_SAVE FIXTURES_DIR WORK_DIR TABLES_DIR
set -euo pipefail
tool=$1 fixtures=$2 work=$3 tables=$4
saves=$fixtures/../save
mkdir -p "$work"

# The game's eleven records in file order.
names="BagSave, AchivementSave, BattleSave, ChallengeSave, SettingSave, ShopSave, TalentSave, TileSave, TimeSave, ArchiveSave, TaskSave"
count=11
for name in fresh-game mid-game; do
  out=$("$tool" check "$saves/$name.bin" --tables "$tables")
  [[ $(wc -l <<< "$out") == 1 ]]
  grep -q "$name.bin: a save of $count records ($names), .* objects, .* bytes" <<< "$out" ||
    { echo "check $name said: $out"; exit 1; }
done

refused() {
  set +e
  "$tool" check "$1" --tables "$tables" > "$work/out.txt" 2> "$work/err.txt"
  status=$?
  set -e
  [[ $status == 2 ]] || { echo "check $1 exited $status"; exit 1; }
  grep -q "$2" "$work/err.txt" || { echo "check $1 said: $(cat "$work/err.txt")"; exit 1; }
  [[ ! -s "$work/out.txt" ]]
}
refused "$fixtures/unit.bin" "not a save the game loads: the root: holds Unit, not Save"
# The game's records, not a test record, and all of them.
refused "$fixtures/save-fake.bin" "Save.saves: 1 records, not [0-9]"
refused "$fixtures/save-empty.bin" "Save.saves: 0 records, not [0-9]"
# A well-formed file whose streamer stands at level 0.
refused "$saves/hero-level-0.bin" "not a save the game loads: BagSave: attributeData\[1004\].level is 0, not 1..100"
# An office the game cannot rebuild as stored, by the office's own rules.
refused "$saves/office-over-expanded.bin" "TileSave: the office cannot be rebuilt as stored: its expansion count 12 is outside the expansion table"
# One piece of furniture off the floor: the load repairs it, and the check says how.
out=$("$tool" check "$saves/office-chair-off-floor.bin" --tables "$tables")
grep -q "office-chair-off-floor.bin: repaired at load: TileSave: tile 3 stands off the floor: the furniture 1101 left the office for the bag" <<< "$out" ||
  { echo "check office-chair-off-floor said: $out"; exit 1; }
grep -q "a save of $count records" <<< "$out"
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

/*
 * Looks for damage that builds up over a long run of the game and returns what it finds as a list
 * of findings, empty when all is well. CheckState compares the live managers with each other,
 * while CheckCounts and CheckMemory hold later readings against figures remembered from earlier in
 * the run. CheckSaveRoundTrip writes a real save, re-encodes it in memory and, if that holds and
 * an engine is given, has a forked child load it into new games. The child reports back through
 * its exit status and a text file, since its memory is apart from the parent's.
 */
#include "bot/SoakCheck.h"

#include "battle/BattleManager.h"
#include "buff/Skill.h"
#include "core/StartupError.h"
#include "data/DataInit.h"
#include "develop/LeaderManager.h"
#include "economy/Item.h"
#include "economy/ItemManager.h"
#include "game/GameBoot.h"
#include "game/GameManager.h"
#include "game/GameWiring.h"
#include "hero/Hero.h"
#include "hero/HeroAttribute.h"
#include "hero/HeroManager.h"
#include "office/MapManager.h"
#include "save/BagSave.h"
#include "save/ChallengeSave.h"
#include "save/SaveCenter.h"
#include "save/SaveCodec.h"
#include "save/SaveFile.h"
#include "save/SaveRecords.h"
#include "save/TimeSave.h"


#include "nrbf/Limits.h"
#include "platform/Engine.h"

#include <fmt/format.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>

namespace {

namespace fs = std::filesystem;
using Finding = SoakCheck::Finding;

std::string HeroWhere(int32_t id) { return fmt::format("streamer {0}", id); }

std::string CellWhere(const Cell& cell) { return fmt::format("office cell ({0},{1},{2})", cell.x, cell.y, cell.z); }

} // namespace

// Walks the bag, the roster, the live room, the office and the leader in turn, and collects every
// broken rule instead of stopping at the first. Only a game that is not running ends it early. A
// manager that does not exist has its section skipped, without a finding.
std::vector<Finding> SoakCheck::CheckState()
{
	std::vector<Finding> found;
	auto fail = [&found](std::string what, std::string where) {
		found.push_back({std::move(what), std::move(where)});
	};
	GameManager* game = GameManager::Existing();
	if (!game || !game->isInitOk) {
		fail("the game is not running", "GameManager");
		return found;
	}
	ItemManager* items = game->itemMgr();
	HeroManager* heroes = game->heroMgr();

	// Balances and stacks.
	if (items) {
		// Takes the currency ids from kViews through kExp as one unbroken run; a currency numbered
		// outside it would not be checked here.
		for (int32_t id = ItemManager::kViews; id <= ItemManager::kExp; ++id) {
			Count();
			if (int64_t balance = items->Count(id); balance < 0)
				fail(fmt::format("balance {0} is below zero", balance), fmt::format("currency {0}", id));
		}
		for (const auto& [id, item] : items->itemGotDic) {
			Count();
			if (!item)
				fail("an empty record in the bag", fmt::format("item {0}", id));
			else if (item->nums < 0 || item->useNums < 0)
				fail(fmt::format("{0} held and {1} in use", item->nums, item->useNums), fmt::format("bag item {0}", id));
		}
		Count();
		// Each expansion has one entry in the table, so its size is the limit: with 4 entries, 0
		// to 4 pass and 5 is reported.
		if (items->itemExpanTimes < 0 || items->itemExpanTimes > static_cast<int32_t>(items->expanInfoDic.size()))
			fail(fmt::format("{0} expansions bought", items->itemExpanTimes), "the bag");
	}

	// The roster: ranges and finite numbers.
	if (heroes) {
		for (const auto& [id, hero] : heroes->heroDic) {
			Count(4);
			if (!hero || !hero->heroAttribute) {
				fail("a roster entry with no streamer or no numbers", HeroWhere(id));
				continue;
			}
			const HeroAttribute& numbers = *hero->heroAttribute;
			if (hero->id != id)
				fail(fmt::format("filed under {0} but is {1}", id, hero->id), HeroWhere(id));
			if (numbers.Level() < 1 || numbers.Level() > 100)
				fail(fmt::format("level {0} outside 1..100", numbers.Level()), HeroWhere(id));
			if (numbers.Quality() < 1 || numbers.Quality() > 5)
				fail(fmt::format("rank {0} outside 1..5", numbers.Quality()), HeroWhere(id));
			// A streamer without a skill passes; only a skill that exists has its level checked.
			if (hero->skill && (hero->skill->Level() < 1 || hero->skill->Level() > Skill::kMaxLevel))
				fail(fmt::format("skill level {0} outside 1..{1}", hero->skill->Level(), Skill::kMaxLevel), HeroWhere(id));
			Count(2);
			// The finite test is needed beside the sign test because NaN compares false with
			// everything and would slip through. The buff part may be negative, but the formula
			// part may not.
			if (!std::isfinite(numbers.FormulaAttack()) || !std::isfinite(numbers.BuffAttack()) ||
				numbers.FormulaAttack() < 0)
				fail(fmt::format("attack {0} + {1}", numbers.FormulaAttack(), numbers.BuffAttack()), HeroWhere(id));
			for (const auto& [attribute, value] : numbers.BaseValues())
				if (!std::isfinite(value) || value < 0)
					fail(fmt::format("attribute {0} is {1}", static_cast<int>(attribute), value), HeroWhere(id));
		}
	}

	// The live room: each slot in its range, each streamer the roster's and in one slot only.
	if (BattleManager* battle = BattleManager::Existing()) {
		std::set<int32_t> seated;
		for (const auto& [slot, state] : battle->slotStateDic) {
			Count();
			if (state < 0 || state > 2)
				fail(fmt::format("state {0} outside 0..2", state), fmt::format("team slot {0}", static_cast<int>(slot)));
		}
		for (const auto& [slot, hero] : battle->slotHeroDic) {
			if (!hero)
				continue;
			Count(3);
			const std::string where = fmt::format("team slot {0}, {1}", static_cast<int>(slot), HeroWhere(hero->id));
			// The insert fails when the id is already there, so the finding names the second slot
			// met, not the first.
			if (!seated.insert(hero->id).second)
				fail("the streamer sits in two team slots", where);
			// Compares addresses, not ids: a slot holding a copy of the streamer would miss later
			// changes to the roster's record.
			if (!heroes || heroes->GetHero(hero->id) != hero)
				fail("the streamer is not the roster's", where);
			// State 0 is the locked one. A slot with no state entry at all raises nothing here.
			if (const int32_t* state = battle->slotStateDic.find(slot); state && *state == 0)
				fail("a locked slot holds a streamer", where);
		}
		// Boss slots hold challengers (records of their own), each in one slot at most.
		std::set<const Hero*> waiting;
		for (const auto& [slot, state] : battle->bossSlotDic) {
			Count(2);
			if (state < 0 || state > 2)
				fail(fmt::format("state {0} outside 0..2", state), fmt::format("boss slot {0}", slot));
			const std::shared_ptr<Hero>* boss = battle->bossStateDic.find(slot);
			// Challengers are told apart by address, so two separate records with the same id are
			// accepted.
			if (boss && *boss && !waiting.insert(boss->get()).second)
				fail("one challenger waits in two boss slots", fmt::format("boss slot {0}", slot));
		}
		Count();
		if (!std::isfinite(battle->score) || battle->totalAttack < 0)
			fail(fmt::format("score {0}, team attack {1}", battle->score, battle->totalAttack), "the live room");
	}

	// The office: cells on the floor, each streamer on one cell, furniture as the bag says.
	if (MapManager* map = MapManager::Existing(); map && map->IsRebuilt()) {
		Count();
		if (map->expanTimes < 0 || map->expanTimes > static_cast<int32_t>(map->itemDic.size()))
			fail(fmt::format("{0} rows bought", map->expanTimes), "the office");
		std::map<int32_t, int32_t> onCells;
		std::map<int32_t, int32_t> placedUnits;
		std::set<const TileInfo*> contents;
		for (const auto& [cell, info] : map->TileDic) {
			Count(2);
			if (!info) {
				fail("an empty content", CellWhere(cell));
				continue;
			}
			if (!map->IsFloor(cell))
				fail("a content off the floor", CellWhere(cell));
			// A content that covers several cells appears once per cell with the same TileInfo.
			// Every cell has passed the floor test above, but the content itself is counted once:
			// a piece of furniture over two cells adds 1 to placedUnits, not 2.
			if (!contents.insert(info.get()).second)
				continue;
			if (info->type == TileType::hero) {
				Count(3);
				const std::string where = CellWhere(cell) + ", " + HeroWhere(info->Id);
				// Since repeats of one content were skipped above, a count of 2 means two separate
				// contents carry the same streamer id.
				if (++onCells[info->Id] > 1)
					fail("the streamer stands on two cells", where);
				if (!info->hero || !heroes || heroes->GetHero(info->Id) != info->hero.get())
					fail("the streamer is not the roster's", where);
				else if (!info->hero->isLiving)
					fail("the streamer stands in the office but does not work", where);
			} else if (info->type == TileType::item) {
				++placedUnits[info->Id];
			}
		}
		if (heroes) {
			// The other direction of the isLiving test above: that one finds a streamer placed but
			// not working, this one a streamer working but not placed. It needs onCells complete,
			// so it runs after the walk over the cells.
			for (const std::shared_ptr<Hero>& hero : heroes->heroWorkingList) {
				Count();
				if (hero && !onCells.contains(hero->id))
					fail("the streamer works but stands on no cell", HeroWhere(hero->id));
			}
		}
		if (items) {
			for (const auto& [id, item] : items->itemOnUse) {
				Count();
				// Looks the id up with contains first, because operator[] alone would add a zero
				// entry that the loop over the leftovers would then report.
				const int32_t units = placedUnits.contains(id) ? placedUnits[id] : 0;
				if (!item || item->useNums != units)
					fail(fmt::format("the bag has {0} in use, the office holds {1}", item ? item->useNums : -1, units),
						fmt::format("furniture {0}", id));
				// Ids the bag knows are struck off whether they matched or not, so what remains is
				// furniture standing in the office with no entry in use, and no id is reported
				// twice.
				placedUnits.erase(id);
			}
			for (const auto& [id, units] : placedUnits) {
				Count();
				fail(fmt::format("{0} placed but none in use in the bag", units), fmt::format("furniture {0}", id));
			}
		}
	}

	// The leader.
	if (LeaderManager* leader = game->leaderMgr()) {
		Count();
		if (leader->Level() < 1 || leader->Level() > LeaderManager::kTopLevel)
			fail(fmt::format("level {0} outside 1..{1}", leader->Level(), LeaderManager::kTopLevel), "the leader");
	}
	return found;
}

// Reads the counts from the engine and the listener total from Hero, then leaves the judging to
// the other overload, which can also be given made-up counts.
std::vector<Finding> SoakCheck::CheckCounts(const platform::Engine& engine, double gameSeconds)
{
	Counts counts;
	counts.objects = static_cast<int64_t>(engine.objectCount());
	counts.routines = static_cast<int64_t>(engine.routineCount());
	counts.listeners = static_cast<int64_t>(Hero::FurnitureListenerCount());
	return CheckCounts(counts, gameSeconds);
}

// During warm-up it only raises the peaks and finds nothing; afterwards it only compares, so the
// peaks stand still. It has to be called during the warm-up too, or the ceilings rest on whatever
// warmUpPeak started with.
std::vector<Finding> SoakCheck::CheckCounts(const Counts& counts, double gameSeconds)
{
	std::vector<Finding> found;
	// Pointers to members let one loop read the same field from both counts and warmUpPeak; a new
	// kind needs only a new row here.
	const std::pair<const char*, int64_t Counts::*> kinds[] = {
		{"scene objects", &Counts::objects}, {"routines", &Counts::routines}, {"furniture listeners", &Counts::listeners}};
	for (const auto& [name, member] : kinds) {
		Count();
		if (gameSeconds < kWarmUpSeconds) {
			warmUpPeak.*member = std::max(warmUpPeak.*member, counts.*member);
			continue;
		}
		// The ceiling leaves room for normal swings: a peak of 300 allows 600 plus kCountMargin.
		// The margin keeps a kind whose peak was near zero from being reported over a handful of
		// objects.
		const int64_t ceiling = 2 * (warmUpPeak.*member) + kCountMargin;
		if (counts.*member > ceiling)
			found.push_back({fmt::format("{0} {1} after at most {2} in the first hour (ceiling {3})", counts.*member,
								 name, warmUpPeak.*member, ceiling),
				fmt::format("the engine at game second {0:.0f}", gameSeconds)});
	}
	return found;
}

std::vector<Finding> SoakCheck::CheckMemory(int64_t residentBytes, double gameSeconds)
{
	std::vector<Finding> found;
	Count();
	// The peak is kept from every reading, including those before the baseline.
	peakResidentBytes = std::max(peakResidentBytes, residentBytes);
	if (gameSeconds < kMemoryBaselineSeconds)
		return found;
	// The first reading at or after the baseline time becomes the baseline and is not judged. It
	// is not moved here later, so slow growth adds up against it instead of being forgiven step by
	// step.
	if (!memoryBaseline) {
		memoryBaseline = residentBytes;
		return found;
	}
	if (residentBytes > *memoryBaseline + kMemorySlackBytes)
		found.push_back({fmt::format("resident memory {0:.1f} MB, {1:.1f} MB after the first day",
							 static_cast<double>(residentBytes) / 1048576.0, static_cast<double>(*memoryBaseline) / 1048576.0),
			fmt::format("the process at game second {0:.0f}", gameSeconds)});
	return found;
}

// Saves the running game for real, so the save file on disk is replaced. The in-memory check comes
// first, and the far slower fresh load runs only if it found nothing.
std::vector<Finding> SoakCheck::CheckSaveRoundTrip(SaveCenter& center, platform::Engine* running)
{
	const std::string where = "the save file " + center.File().path().string();
	// Taken before SaveGame so that a finished wait with an unchanged count can be told from a
	// save that reached the disk.
	const int64_t before = center.WritesDone();
	center.SaveGame();
	if (!center.WaitForWriter(SaveCenter::kQuitWaitSeconds) || center.WritesDone() == before)
		return {{"the save was not written", where}};
	std::string error;
	std::optional<std::vector<uint8_t>> bytes =
		SaveFile::ReadAll(center.File().path(), nrbf::Limits{}.maxFileBytes, error);
	if (!bytes)
		return {{"the written save cannot be read back: " + error, where}};
	std::vector<Finding> found = CheckRoundTrip(*bytes);
	if (found.empty() && running)
		found = CheckFreshLoad(*bytes, *running);
	// The inner checks see only bytes and call the place "the save"; here the file's path is
	// known.
	for (Finding& finding : found)
		finding.where = where;
	return found;
}

// Decodes a save and encodes it again, returning nothing and filling `error` if either half fails.
// With asStarted, the values that a start resets or works out anew are set to fixed ones, so that
// two saves can be compared on what should survive a load.
std::optional<std::vector<uint8_t>> SoakCheck::Reencoded(
	std::span<const uint8_t> bytes, std::string& error, bool asStarted)
{
	auto records = SaveCodec::Decode(bytes, SaveRecords::InFileOrder(), error);
	if (!records) {
		error = "it does not load: " + error;
		return std::nullopt;
	}
	// Holds plain pointers into `records`, which must stay alive until Encode is done, in the
	// order the records were decoded.
	std::vector<const ISaveConfig*> view;
	for (const auto& record : *records) {
		// Every start gives the gift box's ad its full countdown again.
		if (auto* times = dynamic_cast<TimeSave*>(record.get()); times && asStarted)
			times->adTime = LeaderManager::kAdSeconds;
		// A streamer's payout with its bonuses is worked out again at every payout and after a
		// load; the stored figure is the last one worked out.
		if (auto* bag = dynamic_cast<BagSave*>(record.get()); bag && asStarted) {
			for (auto& [id, hero] : bag->heroDic)
				if (hero)
					hero->FinalReward = {};
			for (auto& hero : bag->heroWorkingList)
				if (hero)
					hero->FinalReward = {};
		}
		// So is a waiting boss's, which a load builds afresh from the table.
		if (auto* challenges = dynamic_cast<ChallengeSave*>(record.get()); challenges && asStarted)
			for (auto& [slot, hero] : challenges->bossStateDic)
				if (hero)
					hero->FinalReward = {};
		view.push_back(record.get());
	}
	auto again = SaveCodec::Encode(view, SaveCenter::gameLibrary, error);
	if (!again)
		error = "loaded, it cannot be saved again: " + error;
	return again;
}

std::string SoakCheck::Difference(std::span<const uint8_t> a, std::span<const uint8_t> b)
{
	// The form with both ends given treats different lengths as unequal, where the three-iterator
	// form could read past a shorter `b`.
	if (std::equal(a.begin(), a.end(), b.begin(), b.end()))
		return {};
	// Counts from zero and stops at the shorter end: bytes 1 2 3 against 1 2 4 5 differ from byte
	// 2 on, 3 bytes, then 4.
	std::size_t at = 0;
	while (at < a.size() && at < b.size() && a[at] == b[at])
		++at;
	return fmt::format("they differ from byte {0} on ({1} bytes, then {2})", at, a.size(), b.size());
}

// Compares the first re-encoding with the second, not with the bytes given, so it shows that
// writing is stable once the save has been read. A difference between the original and its first
// re-encoding is not reported.
std::vector<Finding> SoakCheck::CheckRoundTrip(std::span<const uint8_t> bytes)
{
	Count();
	// Also numbers the folder CheckFreshLoad uses, so it has to go up before that runs.
	++roundTrips;
	std::string error;
	auto once = Reencoded(bytes, error);
	if (!once)
		return {{"the save does not come back: " + error, "the save"}};
	auto twice = Reencoded(*once, error);
	if (!twice)
		return {{"the save read and written again does not come back: " + error, "the save"}};
	if (std::string diff = Difference(*once, *twice); !diff.empty())
		return {{"read and written once and twice: " + diff, "the save"}};
	return {};
}

namespace {

// Ends the child with 0 when the saves agree, 1 when the comparison could not be made and 2 when
// they differ; on 2 the parent keeps the folder.
[[noreturn]] void FreshLoadVerdict(const fs::path& folder, int status, const std::string& text)
{
	// The unnamed stream closes at the end of this statement. That matters because _Exit runs no
	// destructors and would lose text still in a buffer.
	std::ofstream(folder / "result.txt") << text;
	// Leaves without unwinding or running exit handlers, so the child does not destroy the engine
	// a second time or clean up things that belong to the parent.
	std::_Exit(status);
}

// Boots a game of its own on `folder` (holding the save to load), waits for its start and
// saves it; the game is taken down again before the bytes are returned.
std::optional<std::vector<uint8_t>> LoadAndSave(const fs::path& folder, const fs::path& contentRoot, std::string& error)
{
	// The child calls this twice in one process, so the wiring is cleared before the boot as well
	// as after the engine is gone.
	GameWiring::ForgetAll();
	GameBoot::Reset();
	auto engine = std::make_unique<platform::Engine>();
	BootSettings boot;
	boot.dataFolder = folder;
	boot.contentRoot = contentRoot;
	GameBoot::Start(*engine, boot);
	GameManager* game = nullptr;
	// 500 frames of 0.02 s make the 10 s named in the message below; the loop ends sooner once the
	// start is complete. The manager is looked up after each step, as it may not exist in the
	// first frames.
	for (int frame = 0; frame < 500 && !(game && game->isInitOk); ++frame) {
		engine->step(0.02);
		if (StartupError::Message()) {
			error = "the fresh game does not start: " + *StartupError::Message();
			return std::nullopt;
		}
		game = GameManager::Existing();
	}
	SaveCenter* center = SaveCenter::Existing();
	std::optional<std::vector<uint8_t>> bytes;
	if (!center || !game || !game->isInitOk) {
		error = "the fresh game did not finish its start in 10 s";
	} else if (!center->isLoadSave) {
		error = "the fresh game did not load the save (it started a new game)";
	} else {
		const int64_t before = center->WritesDone();
		center->SaveGame();
		if (!center->WaitForWriter(SaveCenter::kQuitWaitSeconds) || center->WritesDone() == before)
			error = "the fresh game did not write its save";
		else
			bytes = SaveFile::ReadAll(center->File().path(), nrbf::Limits{}.maxFileBytes, error);
	}
	engine.reset();
	GameWiring::ForgetAll();
	GameBoot::Reset();
	return bytes;
}

// The child's side of CheckFreshLoad: never returns.
[[noreturn]] void FreshLoadChild(platform::Engine& running, const fs::path& folder, std::span<const uint8_t> saved)
{
	// Runs two generations: the running game's save goes through a fresh game to give `first`, and
	// `first` goes through another to give `second`. The running save is compared with `first`,
	// then `first` with `second`.
	const fs::path contentRoot = DataInit::tablesFolder.parent_path();
	// The copy's game goes down the way a test's does before it boots again.
	running.~Engine();
	std::string error;
	auto first = LoadAndSave(folder / "first", contentRoot, error);
	if (!first)
		FreshLoadVerdict(folder, 1, error);
	{
		// The braces close the file before the second game boots and reads it.
		std::ofstream file(folder / "second" / SaveFile::kFileName, std::ios::binary);
		file.write(reinterpret_cast<const char*>(first->data()), static_cast<std::streamsize>(first->size()));
	}
	auto second = LoadAndSave(folder / "second", contentRoot, error);
	if (!second)
		FreshLoadVerdict(folder, 1, error);
	// The running game's record keeps its dictionaries' change counters over the whole run, a
	// fresh game's start at their fill: the contents are compared through fresh records.
	auto heldThere = SoakCheck::Reencoded(saved, error, true);
	// If the first re-encoding fails, this one is skipped and stays empty, so the single test
	// below covers both and `error` still tells which reason applied.
	auto heldHere = heldThere ? SoakCheck::Reencoded(*first, error, true) : std::nullopt;
	if (!heldHere)
		FreshLoadVerdict(folder, 1, "in a fresh game: " + error);
	// Parted files stay for a look (agency-save shows them); the verdict says where.
	auto keep = [&folder](const char* name, const std::vector<uint8_t>& bytes) {
		std::ofstream(folder / name, std::ios::binary)
			.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
	};
	if (std::string diff = SoakCheck::Difference(*heldThere, *heldHere); !diff.empty()) {
		keep("running.bytes", *heldThere);
		keep("fresh.bytes", *heldHere);
		FreshLoadVerdict(folder, 2,
			"the fresh game does not hold what the running game saved: " + diff + "; kept in " + folder.string());
	}
	// Compared byte for byte with no levelling, since both saves were written by games that had
	// just loaded one.
	if (std::string diff = SoakCheck::Difference(*first, *second); !diff.empty())
		FreshLoadVerdict(folder, 2,
			"a fresh game's save loaded into another fresh game and saved there: " + diff + "; kept in " +
				folder.string());
	FreshLoadVerdict(folder, 0, "");
}

} // namespace

// Uses a forked child so that booting other games, which replaces the process-wide managers,
// happens in a copy of the memory and leaves the running game as it was.
std::vector<Finding> SoakCheck::CheckFreshLoad(std::span<const uint8_t> bytes, platform::Engine& running)
{
	Count();
	std::error_code ec;
	// The process id and the round-trip number give each check its own folder, so one kept after a
	// difference is not overwritten by the next: process 4242 on its third trip uses
	// agency-soak-4242-3.
	const fs::path folder =
		fs::temp_directory_path() / fmt::format("agency-soak-{0}-{1}", static_cast<int64_t>(::getpid()), roundTrips);
	fs::remove_all(folder, ec);
	fs::create_directories(folder / "first", ec);
	fs::create_directories(folder / "second", ec);
	{
		std::ofstream file(folder / "first" / SaveFile::kFileName, std::ios::binary);
		file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
		if (!file)
			return {{"cannot write the copy for the fresh game in " + folder.string(), "the save"}};
	}
	// Text still buffered would be copied into the child and could come out twice.
	std::cout.flush();
	std::cerr.flush();
	const pid_t child = ::fork();
	if (child < 0)
		return {{"cannot start the fresh game (fork failed)", "the save"}};
	if (child == 0)
		FreshLoadChild(running, folder, bytes);
	int status = 0;
	::waitpid(child, &status, 0);
	std::string text;
	{
		std::ifstream result(folder / "result.txt");
		std::getline(result, text);
	}
	// Status 2 means the saves differ, and only then are the files worth keeping; after any other
	// end the folder is removed. The verdict has been read above, before that happens.
	const bool kept = WIFEXITED(status) && WEXITSTATUS(status) == 2;
	if (!kept)
		fs::remove_all(folder, ec);
	if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
		return {};
	// A child that crashed leaves no text. The number shown is the raw wait status, which carries
	// the signal and not an exit code if one ended it.
	if (text.empty())
		text = fmt::format("the fresh game ended without a verdict (status {0})", status);
	return {{text, "the save"}};
}

// The second field of statm counts resident pages, so it is multiplied by the page size: 25600
// pages of 4096 bytes are 100 MB. Where /proc cannot be read, the result is empty rather than
// zero.
std::optional<int64_t> SoakCheck::ResidentBytes()
{
	std::ifstream statm("/proc/self/statm");
	int64_t size = 0;
	int64_t resident = 0;
	if (!(statm >> size >> resident))
		return std::nullopt;
	return resident * static_cast<int64_t>(::sysconf(_SC_PAGESIZE));
}

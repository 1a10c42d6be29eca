/*
 * Carries the boss slots and the main-line levels between the battle and level managers and the
 * stored object graph. Write copies the managers' dictionaries, sharing their boss and level
 * objects, and Encode writes them; Decode rebuilds them, Validate reports the first rule broken,
 * and Read moves them into the managers, so the check has to come first. Identity matters
 * throughout: the furthest level is one of the listed objects, so a level met twice is stored once
 * and read back as one object.
 */
#include "save/ChallengeSave.h"

#include "battle/BattleManager.h"
#include "core/LogUtil.h"
#include "hero/HeroManager.h"
#include "level/LevelManager.h"
#include "save/SaveLinks.h"
#include "save/SavedHero.h"

#include <set>

namespace {

const NetType kLevel = NetType::gameClass("Level");
const NetType kLevelInfo = NetType::gameStruct("LevelInfo");
const NetType kLevelState = NetType::gameEnum("LevelState");
const NetType kCamp = NetType::gameEnum("Camp");
const NetType kInts = NetType::arrayOf(NetType::int32());
const NetType kIntGrid = NetType::arrayOf(NetType::int32(), 2);
const NetType kTexts = NetType::arrayOf(NetType::string());
// The reading side of the attribute array that InfoValue builds from SaveShapes::kIdiosyncrasy;
// both must describe the same type for a saved level to be read back.
const NetType kAttributes = NetType::arrayOf(NetType::gameEnum("Idiosyncrasy"));

nrbf::Value I(int32_t v)
{
	return nrbf::Value::int32(v);
}

// The values handed to structValue follow the member order Encode declares for LevelInfo; a new
// member needs the same place in both and a read in ReadInfo.
nrbf::Value InfoValue(GraphBuilder& b, const LevelInfo& info)
{
	std::vector<nrbf::Value> lines;
	for (const std::string& line : info.desc)
		lines.push_back(b.string(line));
	nrbf::Value desc = b.array(kTexts, {static_cast<int32_t>(info.desc.size())}, std::move(lines));
	std::vector<nrbf::Value> attributes;
	for (int32_t a : info.attribute)
		attributes.push_back(b.enumValue(SaveShapes::kIdiosyncrasy, a));
	nrbf::Value attribute = b.array(NetType::arrayOf(SaveShapes::kIdiosyncrasy),
		{static_cast<int32_t>(info.attribute.size())}, std::move(attributes));
	// The grid is laid out row by row: the rewards {3, 10} and {5, 1} become the cells 3, 10, 5, 1
	// with the lengths 2 and 2.
	std::vector<nrbf::Value> cells;
	for (const auto& pair : info.reward) {
		cells.push_back(I(pair[0]));
		cells.push_back(I(pair[1]));
	}
	nrbf::Value reward = b.array(kIntGrid, {static_cast<int32_t>(info.reward.size()), 2}, std::move(cells));
	nrbf::Value title = b.string(info.title);
	std::vector<nrbf::Value> camps;
	for (int32_t camp : info.camps)
		camps.push_back(b.enumValue(kCamp, camp));
	nrbf::Value campValue = b.list(kCamp, std::move(camps));
	std::vector<nrbf::Value> dialogue;
	for (const std::string& line : info.dialogue)
		dialogue.push_back(b.string(line));
	nrbf::Value dialogueValue = b.list(NetType::string(), std::move(dialogue));
	nrbf::Value score = SaveShapes::Ints(b, info.score);
	return b.structValue(kLevelInfo, {I(info.id), desc, I(info.heroId), attribute, reward, title, I(info.goal),
		campValue, dialogueValue, I(info.hp), score});
}

// Reads desc, stored as an array, and dialogue, stored as a list, with the flag choosing between
// them. A null line is reported and kept as an empty text, so later lines hold their positions.
std::vector<std::string> ReadTexts(GraphReader& r, const nrbf::Value& v, const std::string& where, bool isList)
{
	std::vector<std::string> out;
	auto items = isList ? r.listOf(v, NetType::string(), where) : r.arrayOf(v, kTexts, where);
	if (!items) {
		r.fail(where + ": holds null");
		return out;
	}
	for (const nrbf::Value& x : *items) {
		std::optional<std::string> text = r.asString(x, where);
		if (!text)
			r.fail(where + ": a line holds null");
		out.push_back(text.value_or(""));
	}
	return out;
}

LevelInfo ReadInfo(GraphReader& r, const nrbf::Value& v, const std::string& where)
{
	LevelInfo info;
	auto o = r.asStruct(v, kLevelInfo, where);
	if (!o)
		return info;
	info.id = r.int32(*o, "id");
	SaveShapes::Place place(where);
	info.desc = ReadTexts(r, r.member(*o, "desc"), place(".desc"), false);
	info.heroId = r.int32(*o, "heroId");
	std::string at = where + ".attribute";
	if (auto items = r.arrayOf(r.member(*o, "attribute"), kAttributes, where))
		for (const nrbf::Value& x : *items)
			info.attribute.push_back(r.asEnum(x, SaveShapes::kIdiosyncrasy, at));
	else
		r.fail(at + ": holds null");
	// Receives the grid's two lengths from arrayOf. The second must be 2, since the loop below
	// takes the cells in pairs: 3, 10, 5, 1 gives {3, 10} and {5, 1}. No rewards at all is a grid
	// of 0 by 2 and passes.
	std::span<const int32_t> lengths;
	auto cells = r.arrayOf(r.member(*o, "reward"), kIntGrid, place(".reward"), &lengths);
	if (!cells || lengths.size() != 2 || lengths[1] != 2)
		r.fail(where + ".reward: not a grid of pairs");
	else
		for (std::size_t i = 0; i + 1 < cells->size(); i += 2)
			info.reward.push_back({r.asInt32((*cells)[i], where), r.asInt32((*cells)[i + 1], where)});
	// A null title is read as an empty one without a complaint, unlike a null line in desc or
	// dialogue.
	info.title = r.string(*o, "title").value_or("");
	info.goal = r.int32(*o, "goal");
	at = where + ".camps";
	if (auto items = r.listOf(r.member(*o, "camps"), kCamp, at))
		for (const nrbf::Value& x : *items)
			info.camps.push_back(r.asEnum(x, kCamp, at));
	else
		r.fail(at + ": holds null");
	info.dialogue = ReadTexts(r, r.member(*o, "dialogue"), place(".dialogue"), true);
	info.hp = r.int32(*o, "hp");
	info.score = SaveShapes::ReadInts(r, r.member(*o, "score"), place(".score"));
	return info;
}

nrbf::Value LevelValue(GraphBuilder& b, const std::shared_ptr<Level>& level)
{
	if (!level)
		return nrbf::Value::null();
	// A level already written, such as the furthest one after its chapter's list, gives a
	// reference to that object instead of a second copy; begin takes the address this lookup goes
	// by.
	if (auto known = b.known(level.get()))
		return *known;
	uint32_t o = b.begin(kLevel, level.get());
	nrbf::Value info = InfoValue(b, level->info);
	nrbf::Value state = b.enumValue(kLevelState, static_cast<int32_t>(level->state));
	b.finish(o, {I(level->id), info, state, I(level->chapter)});
	return nrbf::Value::object(o);
}

} // namespace

void ChallengeSave::Write()
{
	bossLeftTimeDic.clear();
	bossStateDic.clear();
	levelList.clear();
	curMaxLevel = nullptr;
	if (BattleManager* battle = SaveLinks::Get().battle) {
		bossLeftTimeDic = battle->bossLeftTimeDic;
		bossStateDic = battle->bossStateDic;
	}
	if (LevelManager* manager = SaveLinks::Get().levelMgr) {
		levelList = manager->levelList;
		// The manager keeps the furthest level as a bare pointer; the search by address finds the
		// list's shared pointer to the same object.
		for (const auto& [chapter, list] : levelList)
			for (const auto& level : list)
				if (level.get() == manager->curMaxLevel)
					curMaxLevel = level;
		// A furthest level outside the lists is written as it is, for the
		// loading check to refuse.
		if (manager->curMaxLevel && !curMaxLevel)
			curMaxLevel = std::shared_ptr<Level>(std::shared_ptr<Level>(), manager->curMaxLevel);
	}
}

nrbf::Value ChallengeSave::Encode(GraphBuilder& b) const
{
	SaveShapes::Declare(b);
	NetType idiosyncrasies = NetType::arrayOf(SaveShapes::kIdiosyncrasy);
	b.declare("LevelInfo", {{"id", NetType::int32()}, {"desc", kTexts}, {"heroId", NetType::int32()},
		{"attribute", idiosyncrasies}, {"reward", kIntGrid}, {"title", NetType::string()}, {"goal", NetType::int32()},
		{"camps", NetType::listOf(kCamp)}, {"dialogue", NetType::listOf(NetType::string())}, {"hp", NetType::int32()},
		{"score", kInts}});
	b.declare("Level", {{"id", NetType::int32()}, {"info", kLevelInfo}, {"state", kLevelState},
		{"chapter", NetType::int32()}});
	b.declare("ChallengeSave", {{"bossLeftTimeDic", NetType::dictionaryOf(NetType::int32(), NetType::int32())},
		{"bossStateDic", NetType::dictionaryOf(NetType::int32(), SaveShapes::kHero)},
		{"levelList", NetType::dictionaryOf(NetType::int32(), NetType::listOf(kLevel))}, {"curMaxLevel", kLevel}});
	uint32_t o = b.begin(NetType::gameClass("ChallengeSave"), this);
	std::vector<std::pair<nrbf::Value, nrbf::Value>> times;
	for (const auto& [slot, left] : bossLeftTimeDic)
		times.emplace_back(I(slot), I(left));
	nrbf::Value timeValue = b.dictionary(NetType::int32(), NetType::int32(), std::move(times));
	std::vector<std::pair<nrbf::Value, nrbf::Value>> bosses;
	for (const auto& [slot, boss] : bossStateDic)
		bosses.emplace_back(I(slot), SaveShapes::HeroValue(b, boss));
	nrbf::Value bossValue = b.dictionary(NetType::int32(), SaveShapes::kHero, std::move(bosses));
	std::vector<std::pair<nrbf::Value, nrbf::Value>> chapters;
	for (const auto& [chapter, list] : levelList) {
		std::vector<nrbf::Value> items;
		for (const auto& level : list)
			items.push_back(LevelValue(b, level));
		chapters.emplace_back(I(chapter), b.list(kLevel, std::move(items)));
	}
	nrbf::Value levelValue = b.dictionary(NetType::int32(), NetType::listOf(kLevel), std::move(chapters));
	nrbf::Value maxValue = LevelValue(b, curMaxLevel);
	b.finish(o, {timeValue, bossValue, levelValue, maxValue});
	return nrbf::Value::object(o);
}

void ChallengeSave::Decode(GraphReader& r, uint32_t o)
{
	bossLeftTimeDic.clear();
	if (auto pairs = r.dictionary(
			r.member(o, "bossLeftTimeDic"), NetType::int32(), NetType::int32(), "ChallengeSave.bossLeftTimeDic")) {
		for (const auto& [k, x] : *pairs) {
			int32_t key = r.asInt32(k, "ChallengeSave.bossLeftTimeDic");
			if (!bossLeftTimeDic.insert(key, r.asInt32(x, "ChallengeSave.bossLeftTimeDic")))
				r.fail("ChallengeSave.bossLeftTimeDic: the key " + std::to_string(key) + " stands twice");
		}
	} else {
		r.fail("ChallengeSave.bossLeftTimeDic: holds null");
	}
	bossStateDic.clear();
	if (auto pairs = r.dictionary(
			r.member(o, "bossStateDic"), NetType::int32(), SaveShapes::kHero, "ChallengeSave.bossStateDic")) {
		for (const auto& [k, x] : *pairs) {
			int32_t key = r.asInt32(k, "ChallengeSave.bossStateDic");
			if (!bossStateDic.insert(key, SaveShapes::ReadHero(r, kept, x, "ChallengeSave.bossStateDic")))
				r.fail("ChallengeSave.bossStateDic: the key " + std::to_string(key) + " stands twice");
		}
	} else {
		r.fail("ChallengeSave.bossStateDic: holds null");
	}
	// A level object is built at its first mention and recalled at later ones, so curMaxLevel
	// comes out as the very object in levelList, which Validate and Read depend on. Null gives
	// null without a complaint; Validate decides where that is allowed.
	auto readLevel = [&](const nrbf::Value& v, const std::string& where) -> std::shared_ptr<Level> {
		auto l = r.object(v, kLevel, where);
		if (!l)
			return nullptr;
		if (auto* known = r.recall<std::shared_ptr<Level>>(*l))
			return *known;
		// A deque keeps its elements in place when it grows at the end, so the address handed to
		// remember on the next line stays good; in a vector, adding a later level could move it.
		std::shared_ptr<Level>& level = levels.emplace_back(std::make_shared<Level>());
		r.remember(*l, &level);
		level->id = r.int32(*l, "id");
		level->info = ReadInfo(r, r.member(*l, "info"), where + ".info");
		level->state = static_cast<LevelState>(r.enumValue(*l, "state", kLevelState));
		level->chapter = r.int32(*l, "chapter");
		return level;
	};
	levelList.clear();
	std::string at = "ChallengeSave.levelList";
	if (auto pairs = r.dictionary(r.member(o, "levelList"), NetType::int32(), NetType::listOf(kLevel), at)) {
		for (const auto& [k, x] : *pairs) {
			int32_t chapter = r.asInt32(k, at);
			std::vector<std::shared_ptr<Level>> list;
			if (auto items = r.listOf(x, kLevel, at))
				for (const nrbf::Value& item : *items)
					list.push_back(readLevel(item, at));
			else
				r.fail(at + "[" + std::to_string(chapter) + "]: holds null");
			if (!levelList.insert(chapter, std::move(list)))
				r.fail(at + ": the chapter " + std::to_string(chapter) + " stands twice");
		}
	} else {
		r.fail(at + ": holds null");
	}
	curMaxLevel = readLevel(r.member(o, "curMaxLevel"), "ChallengeSave.curMaxLevel");
}

std::string ChallengeSave::Validate() const
{
	for (const auto& [slot, left] : bossLeftTimeDic) {
		if (slot < 0 || slot >= BattleManager::kBossSlots)
			return "bossLeftTimeDic names the boss slot " + std::to_string(slot) + ", not 0..4";
		// -1 is the lowest value, standing for no countdown; 0 and up pass without an upper bound.
		if (left < -1)
			return "bossLeftTimeDic[" + std::to_string(slot) + "] is " + std::to_string(left) + ", below -1";
	}
	for (const auto& [slot, boss] : bossStateDic) {
		if (slot < 0 || slot >= BattleManager::kBossSlots)
			return "bossStateDic names the boss slot " + std::to_string(slot) + ", not 0..4";
		if (boss)
			if (std::string problem = SavedHero::Problem("bossStateDic[" + std::to_string(slot) + "]", *boss);
				!problem.empty())
				return problem;
	}
	// Gathered over all chapters, so one id in two chapters is refused as well as twice in one.
	std::set<int32_t> ids;
	bool maxListed = false;
	for (const auto& [chapter, list] : levelList) {
		for (std::size_t i = 0; i < list.size(); ++i) {
			const std::shared_ptr<Level>& level = list[i];
			std::string at = "levelList[" + std::to_string(chapter) + "][" + std::to_string(i) + "]";
			if (!level)
				return at + " holds null";
			if (!LevelData::Instance().dic.contains(level->id))
				return at + ": the level " + std::to_string(level->id) + " is not in the level table";
			if (!ids.insert(level->id).second)
				return at + ": the level " + std::to_string(level->id) + " stands twice";
			// The chapter is the id without its last two digits and must agree in three places:
			// level 203 belongs to 203 / 100 = 2, so its own chapter and the dictionary key must
			// both be 2.
			if (level->chapter != level->id / 100 || level->chapter != chapter)
				return at + ": the level " + std::to_string(level->id) + " is filed under the chapter " +
					std::to_string(chapter) + " with chapter " + std::to_string(level->chapter);
			if (level->info.id != level->id)
				return at + ".info holds the row of the level " + std::to_string(level->info.id);
			int32_t state = static_cast<int32_t>(level->state);
			if (state < 0 || state > 2)
				return at + ".state is " + std::to_string(state) + ", not 0..2";
			if (std::string problem = Level::CheckRow(level->info); !problem.empty())
				return at + ".info: " + problem;
			// Compared by address: another object with the same id does not count as listed, since
			// Read leaves the manager a bare pointer that the list must keep alive.
			if (level == curMaxLevel)
				maxListed = true;
		}
	}
	// The two tests together allow null only for a record with no levels at all; otherwise the
	// furthest level must be a listed object.
	if (curMaxLevel && !maxListed)
		return "curMaxLevel is the level " + std::to_string(curMaxLevel->id) + ", not one of levelList";
	if (!curMaxLevel && !ids.empty())
		return "curMaxLevel holds null";
	return {};
}

void ChallengeSave::Read()
{
	BattleManager* battle = SaveLinks::Get().BattleToLoad();
	LevelManager* manager = SaveLinks::Get().levelMgr;
	HeroManager* heroes = SaveLinks::Get().heroMgr;
	// Both are needed before anything is moved, so the record is handed over whole or not at all.
	// A missing roster is no obstacle: every boss then counts as an outsider.
	if (!battle || !manager) {
		LogUtil::Warning("Save", "the challenge record has no battle or levels to go to");
		return;
	}
	for (const auto& [slot, boss] : bossStateDic) {
		if (!boss)
			continue;
		// A boss is nobody's streamer: its numbers come fresh from the table.
		const std::shared_ptr<Hero>* owned = heroes ? heroes->heroDic.find(boss->id) : nullptr;
		// A boss sharing the id of a roster streamer but not the object is an outsider too; the
		// roster's own object is left as it is. The loop has to run before the move below empties
		// bossStateDic.
		if (!owned || owned->get() != boss.get())
			SavedHero::AdoptOutsider(*boss);
	}
	battle->bossLeftTimeDic = std::move(bossLeftTimeDic);
	battle->bossStateDic = std::move(bossStateDic);
	// Every slot stands in both, so the start takes them for a loaded game.
	for (int32_t k = 0; k < BattleManager::kBossSlots; ++k) {
		if (!battle->bossLeftTimeDic.contains(k))
			battle->bossLeftTimeDic.insert(k, -1);
		if (!battle->bossStateDic.contains(k))
			battle->bossStateDic.insert(k, nullptr);
	}
	// Moving the lists keeps the Level objects where they are, so the pointer taken next stays
	// good, with the manager's lists as owner. The current level is reset because it could point
	// into the lists just replaced.
	manager->levelList = std::move(levelList);
	manager->curMaxLevel = curMaxLevel.get();
	manager->currLevel = nullptr;
	curMaxLevel = nullptr;
}

/*
 * Builds the main-line levels from their table and moves the player through them. Rows that pass
 * the checks are grouped by chapter, and the first level of chapter 1 starts open. A level is
 * selected by id, and passing it pays its reward, marks it won and opens the one after it. The
 * level list owns the levels, while the current and furthest pointers only refer into it.
 */
#include "level/LevelManager.h"

#include "core/MessageManager.h"
#include "core/MessageName.h"
#include "hero/HeroManager.h"
#include "level/LevelLinks.h"

#include "platform/Log.h"

#include <algorithm>

namespace {

constexpr int32_t kTaskBeatMission = 3;

} // namespace

void LevelManager::InitLater()
{
	itemDic = LevelData::Instance().dic;
	for (const std::string& refusal : Build(itemDic))
		platform::Log::warning("Level", "{0}", refusal);
}

std::vector<std::string> LevelManager::Build(const platform::OrderedMap<int32_t, LevelInfo>& table)
{
	std::vector<std::string> refused;
	levelList.clear();
	// Both pointers refer to levels the cleared list owned, so they are reset with it.
	currLevel = nullptr;
	curMaxLevel = nullptr;
	const HeroManager* heroes = LevelLinks::Get().heroMgr;
	for (const auto& [id, row] : table) {
		std::string reason = Level::CheckRow(row);
		// The streamer check needs the roster's table, so it is skipped when no roster is linked.
		if (reason.empty() && heroes && !heroes->itemDic.find(row.heroId))
			reason = "unknown streamer " + std::to_string(row.heroId);
		if (!reason.empty()) {
			refused.push_back("level " + std::to_string(id) + ": " + reason);
			continue;
		}
		auto level = std::make_shared<Level>(row);
		if (!levelList.find(level->chapter))
			levelList.insert(level->chapter, {});
		levelList.find(level->chapter)->push_back(level);
	}
	// Chapters follow each other from 1; a gap would leave the later ones unreachable.
	int32_t expected = 1;
	std::vector<int32_t> cut;
	// Once a number is missing, expected stops advancing: with chapters 1, 2, 4 and 5 it stays at
	// 3, and both 4 and 5 are cut. This relies on the chapters being walked in ascending order.
	for (const auto& [chapter, list] : levelList) {
		if (chapter != expected)
			cut.push_back(chapter);
		else
			++expected;
	}
	for (int32_t chapter : cut) {
		refused.push_back("chapter " + std::to_string(chapter) + " does not follow the chapters before it");
		levelList.erase(chapter);
	}
	if (auto* first = levelList.find(1); first && !first->empty()) {
		first->front()->state = LevelState::UnLock;
		curMaxLevel = first->front().get();
	}
	return refused;
}

Level* LevelManager::GetLevel(int32_t id)
{
	// The chapter is the id without its last two digits, so 203 is searched for in chapter 2.
	auto* list = levelList.find(id / 100);
	if (!list)
		return nullptr;
	for (const auto& level : *list)
		if (level->id == id)
			return level.get();
	return nullptr;
}

void LevelManager::SetSelectLevel(int32_t id)
{
	currLevel = GetLevel(id);
}

void LevelManager::SetMaxLevel(Level* level)
{
	if (!level)
		return;
	// Ids grow with the chapter, so comparing them is enough: 201 is further than 115.
	if (!curMaxLevel || level->id > curMaxLevel->id)
		curMaxLevel = level;
}

void LevelManager::PassLevel()
{
	Level* level = currLevel ? GetLevel(currLevel->id) : nullptr;
	MessageManager* bus = MessageManager::Bus();
	if (!level) {
		platform::Log::warning("Level", "no level is being played");
		return;
	}
	// A level already won pays nothing again; it only sends the player back.
	if (level->state == LevelState::Finished) {
		if (bus)
			bus->Send(MessageName::MSG_BACKFROMLEVEL);
	} else {
		GetReward(*level);
		level->state = LevelState::Finished;
		auto& list = *levelList.find(level->chapter);
		auto at = std::find_if(list.begin(), list.end(), [&](const auto& l) { return l.get() == level; });
		Level* next = nullptr;
		if (at != list.end() && at + 1 != list.end()) {
			// Within a chapter the next level is the following entry; after the last entry it is
			// the first level of the next chapter, and after the final chapter there is none.
			next = (at + 1)->get();
		} else if (auto* following = levelList.find(level->chapter + 1); following && !following->empty()) {
			next = following->front().get();
		}
		if (next) {
			// Only a locked level is opened, so one already won keeps its state.
			if (next->state == LevelState::Lock)
				next->state = LevelState::UnLock;
			SetMaxLevel(next);
		}
		if (MessageManager* bus = MessageManager::Bus())
			bus->Send(MessageName::MSG_TASKEVENT, MessageData(std::vector<int32_t>{kTaskBeatMission, 1}));
	}
	if (bus)
		bus->Send(MessageName::MSG_REFRESHLEVELLIST);
}

void LevelManager::GetReward(const Level& level)
{
	MessageManager* bus = MessageManager::Bus();
	if (!bus)
		return;
	for (const auto& row : level.info.reward)
		bus->Send(MessageName::MSG_ADDITEM, MessageData(std::vector<int32_t>{row[0], row[1]}));
	bus->Send(MessageName::MSG_GETBOSSREWARD, MessageData(true));
}

// Gives 0 when no level was built.
int32_t LevelManager::GetMaxChapter() const
{
	int32_t top = 0;
	for (const auto& [chapter, list] : levelList)
		top = std::max(top, chapter);
	return top;
}

int32_t LevelManager::GetFinishedCount(int32_t chapter) const
{
	const auto* list = levelList.find(chapter);
	if (!list)
		return 0;
	// Counts won levels only; an unknown chapter has already returned 0.
	return static_cast<int32_t>(std::count_if(list->begin(), list->end(), [](const auto& l) { return l->state == LevelState::Finished; }));
}

/*
 * Takes a snapshot of a running game's progress and writes it as a line of CSV. Read starts from
 * zeroed figures and fills in those whose manager exists, so a missing manager leaves zeros rather
 * than failing. The caller sets minute, achievements and tasksDone itself before asking for
 * CsvRow.
 */
#include "bot/PlayFigures.h"

#include "battle/BattleManager.h"
#include "develop/LeaderManager.h"
#include "develop/Talent.h"
#include "develop/TalentManager.h"
#include "economy/ItemManager.h"
#include "game/GameManager.h"
#include "goals/Archive.h"
#include "goals/ArchiveManager.h"
#include "hero/Hero.h"
#include "hero/HeroAttribute.h"
#include "hero/HeroManager.h"
#include "level/Level.h"
#include "level/LevelManager.h"
#include "office/MapManager.h"

#include <fmt/format.h>

#include <algorithm>

namespace {

// The office floor is five cells wide, from its top row down to its lowest bought row.
constexpr int32_t kOfficeWidth = 5;
constexpr int32_t kOfficeTopRow = 5;

} // namespace

PlayFigures PlayFigures::Read(const GameManager& game, const BattleManager* battle, const MapManager* map)
{
	PlayFigures f;
	if (const ItemManager* items = game.itemMgr()) {
		f.views = items->Count(ItemManager::kViews);
		f.diamonds = items->Count(ItemManager::kDiamond);
		f.skillPoints = items->Count(ItemManager::kSkillPoint);
		f.subscribers = items->Count(ItemManager::kSubscribe);
		f.exp = items->Count(ItemManager::kExp);
	}
	if (const HeroManager* heroes = game.heroMgr()) {
		int64_t levels = 0;
		for (const auto& [id, hero] : heroes->heroDic) {
			// Incomplete entries are left out of the count as well as the sum, so they do not pull
			// the average down.
			if (!hero || !hero->heroAttribute)
				continue;
			++f.streamers;
			levels += hero->heroAttribute->Level();
			f.maxLevel = std::max(f.maxLevel, hero->heroAttribute->Level());
			f.maxRank = std::max(f.maxRank, hero->heroAttribute->Quality());
		}
		// Dividing as doubles keeps the fraction: levels 3 and 4 give 3.5. An empty roster gives 0
		// instead of a division by zero.
		f.avgLevel = f.streamers > 0 ? static_cast<double>(levels) / static_cast<double>(f.streamers) : 0.0;
	}
	if (battle)
		f.team = static_cast<int32_t>(battle->heroList.size());
	if (const LeaderManager* leader = game.leaderMgr())
		f.leaderLevel = leader->Level();
	if (const LevelManager* levels = game.levelMgr()) {
		if (levels->curMaxLevel)
			f.chapter = levels->curMaxLevel->chapter;
		for (const auto& [chapter, list] : levels->levelList)
			for (const auto& level : list)
				if (level && level->state == LevelState::Finished)
					++f.levelsFinished;
	}
	if (map) {
		// Both end rows count, hence the + 1: a lowest row of 1 gives 5 * (5 - 1 + 1) = 25 cells.
		f.officeCells = kOfficeWidth * (kOfficeTopRow - map->LowestRow() + 1);
		for (const auto& [id, count] : map->PlacedFurniture())
			f.furniture += count;
	}
	if (const ArchiveManager* codex = game.archiveMgr())
		for (const auto& entry : codex->archiveList)
			if (entry && entry->state != ArchiveState::Lock)
				++f.codexSets;
	if (const TalentManager* talents = game.talentMgr())
		for (const auto& [id, talent] : talents->talentDic)
			if (talent)
				f.talents += talent->Level();
	return f;
}

std::string PlayFigures::CsvHeader()
{
	return "minute,views,diamonds,skill_points,subscribers,exp,streamers,avg_level,max_level,max_rank,team,"
		   "leader_level,chapter,levels_finished,office_cells,furniture,codex_sets,achievements,tasks_done,talents";
}

std::string PlayFigures::CsvRow() const
{
	// The arguments must stay in the order of CsvHeader's twenty names; a new figure needs its
	// place in both. The average, at index 7, is written with two decimals, so 3.5 becomes 3.50.
	return fmt::format("{0},{1},{2},{3},{4},{5},{6},{7:.2f},{8},{9},{10},{11},{12},{13},{14},{15},{16},{17},{18},{19}",
		minute, views, diamonds, skillPoints, subscribers, exp, streamers, avgLevel, maxLevel, maxRank, team,
		leaderLevel, chapter, levelsFinished, officeCells, furniture, codexSets, achievements, tasksDone, talents);
}

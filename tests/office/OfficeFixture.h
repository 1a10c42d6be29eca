#pragma once

// The whole logic start on the shipped tables (see economy/GameFixture.h) with the office grid
// on its scene object, a counter of save requests, and short ways to recruit a streamer and
// to put furniture into the bag.

#include "economy/GameFixture.h"

#include "goals/ArchiveManager.h"
#include "office/MapManager.h"

class OfficeFixture : public GameFixture {
protected:
	void SetUp() override
	{
		GameFixture::SetUp();
		reports.TakeSaves([this] { ++saves; });
		map = MapManager::Instance();
		ASSERT_NE(map, nullptr);
	}

	ArchiveManager& archives() { return *game->archiveMgr(); }

	std::shared_ptr<Hero> Streamer(int32_t id)
	{
		Recruit(id);
		return heroes().GetHeroRecord(id);
	}
	std::shared_ptr<Item> Furniture(int32_t id, int32_t nums = 1)
	{
		Add(id, nums);
		return *items().itemGotDic.find(id);
	}
	int32_t InUse(int32_t id)
	{
		std::shared_ptr<Item>* used = items().itemOnUse.find(id);
		return used ? (*used)->useNums : 0;
	}
	const std::string* TileAt(const Cell& cell)
	{
		const TileLayer::Entry* entry = map->officeLayer.GetTile(cell);
		return entry ? &entry->tile : nullptr;
	}

	MapManager* map = nullptr;
	int saves = 0;
};

#pragma once

// A whole logic start on the shipped tables, headless: an engine (with its seedable random
// source and an in-memory preference store), the game manager with its eighteen managers and
// the real bus. A test takes the reports it watches with `reports` (the goals and the save then
// do not hear them) and fills the links it stands in for.
//
// BusSpy records the keys it listens to, with their int payloads, in the order they arrive,
// together with whatever the tests push into the same log from hooks.

#include "core/MessageManager.h"
#include "core/MessageName.h"
#include "data/DataInit.h"
#include "develop/LeaderManager.h"
#include "develop/TalentManager.h"
#include "economy/ItemManager.h"
#include "economy/RaffleManager.h"
#include "economy/Reports.h"
#include "economy/ShopManager.h"
#include "game/GameManager.h"
#include "hero/HeroManager.h"

#include "platform/Engine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class BusSpy {
public:
	explicit BusSpy(std::vector<std::string> keys)
	{
		for (const std::string& key : keys)
			entries.push_back(std::make_unique<Entry>(Entry{key, &log}));
		MessageManager* bus = GameManager::Existing()->MessageMgr();
		for (auto& entry : entries)
			bus->Register(entry->key, entry.get(), &Entry::Heard);
	}
	~BusSpy()
	{
		if (GameManager* game = GameManager::Existing()) {
			for (auto& entry : entries)
				game->MessageMgr()->Remove(entry->key, entry.get(), &Entry::Heard);
		}
	}
	void clear() { log.clear(); }

	std::vector<std::string> log;

private:
	struct Entry {
		std::string key;
		std::vector<std::string>* log;
		void Heard(const MessageData* data)
		{
			std::string line = key;
			if (data && !data->intArray.empty()) {
				line += " [";
				for (std::size_t i = 0; i < data->intArray.size(); ++i)
					line += (i ? "," : "") + std::to_string(data->intArray[i]);
				line += "]";
			} else if (data && data->intValue != 0) {
				line += " " + std::to_string(data->intValue);
			}
			log->push_back(line);
		}
	};
	std::vector<std::unique_ptr<Entry>> entries;
};

class GameFixture : public ::testing::Test {
protected:
	void SetUp() override
	{
		ResetLinks();
		DataInit::tablesFolder = std::filesystem::path(AGENCY_SOURCE_DIR) / "content" / "tables";
		engine = std::make_unique<platform::Engine>();
		engine->random().seed(7);
		game = GameManager::Instance();
		ASSERT_NE(game, nullptr);
		ASSERT_TRUE(game->isInitNext) << "the logic start stopped";
	}
	void TearDown() override
	{
		// What the test connected captured its locals: it does nothing while the game goes.
		reports.Forget();
		furniture = {};
		heroBattle = {};
		developBattle = {};
		archiveLock = {};
		clock = {};
		head = {};
		engine.reset();
		ResetLinks();
	}

	ItemManager& items() { return *game->itemMgr(); }
	HeroManager& heroes() { return *game->heroMgr(); }
	TalentManager& talents() { return *game->talentMgr(); }
	LeaderManager& leader() { return *game->leaderMgr(); }
	ShopManager& shop() { return *game->shopMgr(); }
	RaffleManager& raffle() { return *game->RaffleMgr(); }
	MessageManager& bus() { return *game->MessageMgr(); }

	void Add(int32_t id, int32_t nums) { bus().Send(MessageName::MSG_ADDITEM, MessageData(std::vector<int32_t>{id, nums})); }
	void Remove(int32_t id, int32_t nums)
	{
		bus().Send(MessageName::MSG_REMOVEITEM, MessageData(std::vector<int32_t>{id, nums}));
	}
	void SetBalance(int32_t id, int64_t nums) { items().currencyDic.find(id)->get()->nums = nums; }
	int64_t Count(int32_t id) { return items().Count(id); }
	// Fills the bag with `kinds` different ornaments (one each), leaving out `except`.
	void FillBag(int32_t kinds, int32_t except = 0)
	{
		int32_t added = 0;
		for (const auto& [id, row] : items().itemDic) {
			if (added >= kinds)
				break;
			if (row.type == 2 && id != except) {
				Add(id, 1);
				++added;
			}
		}
		ASSERT_GE(items().ItemCount(), kinds);
	}
	Hero& Recruit(int32_t id)
	{
		bus().Send(MessageName::MSG_ADDHERO, MessageData(id));
		return *heroes().GetHero(id);
	}

	std::unique_ptr<platform::Engine> engine;
	GameManager* game = nullptr;
	// Takes the reports a test watches away from the goals and the save.
	ReportSpy reports;
	// Stand-ins a test connects in place of the real implementer.
	FurnitureDouble furniture;
	HeroBattleDouble heroBattle;
	DevelopBattleDouble developBattle;
	ArchiveLockDouble archiveLock;
	ClockDouble clock;
	HeadDouble head;
};

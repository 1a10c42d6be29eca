#pragma once

// The whole logic start on the shipped tables with the live room and the clock on top, driven by
// the manual clock (one frame = one fixed step of 0.02 s). Recorder keeps the room's messages
// with their payloads, and the goal hooks, in arrival order.

#include "../economy/GameFixture.h"

#include "battle/BattleManager.h"
#include "battle/DanmakuManager.h"
#include "battle/HeroLiveManager.h"
#include "buff/BuffManager.h"
#include "buff/HeroBuff.h"
#include "core/PoolManager.h"
#include "level/LevelManager.h"
#include "time/TimeClock.h"

#include <string>
#include <vector>

class Recorder {
public:
	struct Heard {
		std::string key;
		std::vector<int32_t> ints;
		std::vector<float> floats;
		int32_t intValue = 0;
		bool boolValue = false;
		platform::OrderedMap<int32_t, int32_t> dic;
	};

	explicit Recorder(std::vector<std::string> keys)
	{
		for (const std::string& key : keys)
			entries.push_back(std::make_unique<Entry>(Entry{key, &log}));
		for (auto& entry : entries)
			GameManager::Existing()->MessageMgr()->Register(entry->key, entry.get(), &Entry::Listen);
	}
	~Recorder()
	{
		if (GameManager* game = GameManager::Existing())
			for (auto& entry : entries)
				game->MessageMgr()->Remove(entry->key, entry.get(), &Entry::Listen);
	}
	int count(const std::string& key) const
	{
		int n = 0;
		for (const Heard& h : log)
			n += h.key == key;
		return n;
	}
	std::vector<Heard> of(const std::string& key) const
	{
		std::vector<Heard> list;
		for (const Heard& h : log)
			if (h.key == key)
				list.push_back(h);
		return list;
	}

	std::vector<Heard> log;

private:
	struct Entry {
		std::string key;
		std::vector<Heard>* log;
		void Listen(const MessageData* data)
		{
			Recorder::Heard h;
			h.key = key;
			if (data) {
				h.ints = data->intArray;
				h.floats = data->floatArray;
				h.intValue = data->intValue;
				h.boolValue = data->boolValue;
				h.dic = data->intDic;
			}
			log->push_back(h);
		}
	};
	std::vector<std::unique_ptr<Entry>> entries;
};

class BattleFixture : public GameFixture {
protected:
	void SetUp() override
	{
		GameFixture::SetUp();
		clock = TimeClock::Instance();
		battle = BattleManager::Instance();
		battle->StartInit();
		danmaku = DanmakuManager::Existing();
		ASSERT_NE(danmaku, nullptr);
		reports.TakeTasks([this](int32_t type, int64_t condition) { tasks.push_back({type, condition}); });
		reports.TakeAchivements([this](int32_t type) { achievements.push_back(type); });
		// Out of the way of the tests' own spawns; the level's or boss's attributes come in
		// with their battle.
		danmaku->normalAttribute = {1, 2};
	}

	void Frames(int n)
	{
		for (int i = 0; i < n; ++i)
			engine->step(0.02);
	}
	// One danmaku on screen with a chosen colour and hit points from the ordinary rule.
	Monster& Place(MonsterQuality quality, bool challenge = false, int32_t levelHp = 0)
	{
		EXPECT_TRUE(battle->Spawn(challenge, levelHp > 0));
		const int32_t label = std::prev(battle->MonsterDic().end())->first;
		Monster& m = *battle->MonsterOf(label);
		m.quality = quality;
		m.monsterAttribute->SetHp(levelHp);
		return m;
	}
	std::size_t Parked() { return PoolManager::Instance()->dic.find(std::string(BattleManager::kPoolName))->pool.size(); }

	TimeClock* clock = nullptr;
	BattleManager* battle = nullptr;
	DanmakuManager* danmaku = nullptr;
	std::vector<std::pair<int32_t, int64_t>> tasks;
	std::vector<int32_t> achievements;
};

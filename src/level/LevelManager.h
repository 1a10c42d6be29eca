#pragma once

// The logic manager of the main-line levels: the levels by chapter in table order, which ones
// are open and won, the level being played, passing it (reward, next level, next chapter) and
// the counts the boss window shows.
//
// Rows the fight cannot run on are refused when the levels are built, each with a warning;
// the rest stays playable. A won level never goes back and `curMaxLevel` only moves forward.

#include "core/GameSystem.h"
#include "data/LevelData.h"
#include "level/Level.h"

#include "platform/OrderedMap.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class LevelManager : public GameSystem {
public:
	void InitLater() override;

	// Builds the levels from a table (the shipped one in InitLater); the refusals are returned.
	std::vector<std::string> Build(const platform::OrderedMap<int32_t, LevelInfo>& table);
	Level* GetLevel(int32_t id);
	void SetSelectLevel(int32_t id);
	void PassLevel();
	void GetReward(const Level& level);
	int32_t GetMaxChapter() const;
	int32_t GetFinishedCount(int32_t chapter) const;
	// Moves the furthest level on, never back.
	void SetMaxLevel(Level* level);

public:
	platform::OrderedMap<int32_t, LevelInfo> itemDic;
	platform::OrderedMap<int32_t, std::vector<std::shared_ptr<Level>>> levelList;
	Level* currLevel = nullptr;
	Level* curMaxLevel = nullptr;
};

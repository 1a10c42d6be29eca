#pragma once

// The main-line levels (chapter = id / 100): the boss streamer, the room's
// attributes, danmaku strength, goal, rewards and the dialogue before the fight.
// Goes to the level manager.
//
// LevelItem is one raw row, LevelConfig the table asset, LevelInfo the record built
// from a row, LevelData the loader.

#include "data/PackedText.h"
#include "data/TableColumn.h"
#include "data/TableData.h"

#include <string>
#include <vector>

struct LevelItem {
	int32_t id = 0;
	int32_t hero = 0;
	std::string attribute;
	int32_t hp = 0;
	std::string score;
	int32_t goal = 0;
	std::string reward;
	std::string dialogue;
	std::string desc;
	int32_t title = 0;

	static constexpr std::string_view kAsset = "LevelConfig";
	static const std::vector<TableColumn<LevelItem>>& Columns();
};

using LevelConfig = DataConfig<LevelItem>;

struct LevelInfo {
	int32_t id = 0;
	std::vector<std::string> desc;
	int32_t heroId = 0;
	// Idiosyncrasy values.
	std::vector<int32_t> attribute;
	PackedText::Pairs reward;
	std::string title;
	int32_t goal = 0;
	// Camp per dialogue line: 0 player side, 1 boss side, 2 none.
	std::vector<int32_t> camps;
	std::vector<std::string> dialogue;
	int32_t hp = 0;
	std::vector<int32_t> score;
};

class LevelData : public TableData<LevelData, LevelItem, LevelInfo> {
public:
	void Init(LoadReport& report) override;
};

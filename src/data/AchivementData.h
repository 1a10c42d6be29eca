#pragma once

// The achievements, in chains through `next`. Goes to the achievement
// manager, with lockList: the `next` of every row in row order (the achievements
// some other achievement unlocks; 0 included).
//
// AchivementItem is one raw row, AchivementConfig the table asset, AchivementInfo the record built
// from a row, AchivementData the loader.

#include "data/PackedText.h"
#include "data/TableColumn.h"
#include "data/TableData.h"

#include <string>
#include <vector>

struct AchivementItem {
	int32_t id = 0;
	std::string identName;
	int32_t name = 0;
	std::string reward;
	int32_t type = 0;
	int32_t goal = 0;
	int32_t level = 0;
	int32_t quality = 0;
	std::string dirHero;
	int32_t dirIten = 0;
	int32_t slotType = 0;
	int32_t next = 0;

	static constexpr std::string_view kAsset = "AchivementConfig";
	static const std::vector<TableColumn<AchivementItem>>& Columns();
};

using AchivementConfig = DataConfig<AchivementItem>;

struct AchivementInfo {
	int32_t id = 0;
	std::string name;
	// Rows of item id and count.
	PackedText::Pairs reward;
	// AchivementType.
	int32_t achivementType = 0;
	int32_t goal = 0;
	int32_t level = 0;
	int32_t quality = 0;
	std::vector<int32_t> dirHero;
	int32_t dirItem = 0;
	// SlotType: 1 streamer, 2 boss.
	int32_t slotType = 0;
	int32_t nextId = 0;
};

class AchivementData : public TableData<AchivementData, AchivementItem, AchivementInfo> {
public:
	void Init(LoadReport& report) override;

public:
	std::vector<int32_t> lockList;};

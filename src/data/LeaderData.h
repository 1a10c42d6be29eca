#pragma once

// The mascot leader's levels (1..100): experience to the next level, the
// gift box's draws and prizes, the talk line and the pictures. Goes to the leader
// manager.
//
// LeaderItem is one raw row, LeaderConfig the table asset, LeaderInfo the record built
// from a row, LeaderData the loader.

#include "data/PackedText.h"
#include "data/TableColumn.h"
#include "data/TableData.h"

#include <string>
#include <vector>

struct LeaderItem {
	int32_t id = 0;
	int32_t cost = 0;
	int32_t times = 0;
	std::string reward;
	int32_t talk = 0;
	int32_t readyUrl = 0;
	int32_t boxUrl = 0;
	int32_t headUrl = 0;

	static constexpr std::string_view kAsset = "LeaderConfig";
	static const std::vector<TableColumn<LeaderItem>>& Columns();
};

using LeaderConfig = DataConfig<LeaderItem>;

struct LeaderInfo {
	int32_t id = 0;
	int32_t cost = 0;
	int32_t times = 0;
	// Rows of item id (-1 a random piece), count and weight.
	PackedText::Triples reward;
	std::string talk;
	std::string boxUrl;
	std::string readyUrl;
	std::string headUrl;
};

class LeaderData : public TableData<LeaderData, LeaderItem, LeaderInfo> {
public:
	void Init(LoadReport& report) override;
};

#pragma once

// The office expansions: the diamonds the n-th expansion costs. Goes to the
// office grid (MapManager).
//
// TileItem is one raw row, TileConfig the table asset, TileExpanInfo the record built
// from a row, TileExpanData the loader.

#include "data/TableColumn.h"
#include "data/TableData.h"

#include <string>
#include <vector>

struct TileItem {
	int32_t id = 0;
	int32_t cost = 0;

	static constexpr std::string_view kAsset = "TileConfig";
	static const std::vector<TableColumn<TileItem>>& Columns();
};

using TileConfig = DataConfig<TileItem>;

struct TileExpanInfo {
	int32_t id = 0;
	int32_t cost = 0;
};

class TileExpanData : public TableData<TileExpanData, TileItem, TileExpanInfo> {
public:
	void Init(LoadReport& report) override;
};

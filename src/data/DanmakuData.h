#pragma once

// The danmaku texts and the content attributes whose rooms show them. Its
// dictionary goes to the danmaku manager.
//
// DanmakuItem is one raw row, DanmakuConfig the table asset, DanmaKuInfo the record built
// from a row, DanmakuData the loader.

#include "data/TableColumn.h"
#include "data/TableData.h"

#include <string>
#include <vector>

struct DanmakuItem {
	int32_t id = 0;
	int32_t content = 0;
	std::string attribute;

	static constexpr std::string_view kAsset = "DanmakuConfig";
	static const std::vector<TableColumn<DanmakuItem>>& Columns();
};

using DanmakuConfig = DataConfig<DanmakuItem>;

struct DanmaKuInfo {
	int32_t id = 0;
	std::string content;
	// Idiosyncrasy values (0 alone: never shown).
	std::vector<int32_t> type;
};

class DanmakuData : public TableData<DanmakuData, DanmakuItem, DanmaKuInfo> {
public:
	void Init(LoadReport& report) override;
};

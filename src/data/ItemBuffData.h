#pragma once

// The furniture and codex bonuses: more income of one currency, or more of
// some attributes, flat or relative. Its dictionary goes to the item-buff manager.
//
// ItemBuffItem is one raw row, ItemBuffConfig the table asset, ItemBuffInfo the record built
// from a row, ItemBuffData the loader.

#include "data/TableColumn.h"
#include "data/TableData.h"

#include <string>
#include <vector>

struct ItemBuffItem {
	int32_t id = 0;
	int32_t type = 0;
	int32_t reward = 0;
	std::string attribute;
	int32_t valueType = 0;
	int32_t data = 0;

	static constexpr std::string_view kAsset = "ItemBuffConfig";
	static const std::vector<TableColumn<ItemBuffItem>>& Columns();
};

using ItemBuffConfig = DataConfig<ItemBuffItem>;

struct ItemBuffInfo {
	int32_t id = 0;
	// ItemBuffType: 1 more income, 2 more attributes.
	int32_t buffType = 0;
	// The currency (1..4) of an income bonus.
	int32_t reward = 0;
	// Idiosyncrasy values.
	std::vector<int32_t> idiosyncrasy;
	// ValueType: 1 flat (intValue), 2 relative (floatValue).
	int32_t ValueType = 0;
	int32_t intValue = 0;
	float floatValue = 0;
};

class ItemBuffData : public TableData<ItemBuffData, ItemBuffItem, ItemBuffInfo> {
public:
	void Init(LoadReport& report) override;
};

#pragma once

// The item table: the five currencies, the streamers' pieces, furniture,
// floors and walls. Its dictionary goes to the item manager.
//
// ItemItem is one raw row, ItemConfig the table asset, ItemInfo the record built
// from a row, ItemData the loader.

#include "data/TableColumn.h"
#include "data/TableData.h"

#include <string>
#include <vector>

struct ItemItem {
	int32_t id = 0;
	std::string identName;
	int32_t name = 0;
	int32_t price = 0;
	int32_t buff = 0;
	int32_t type = 0;
	int32_t quality = 0;
	int32_t inBag = 0;
	int32_t des = 0;
	int32_t skillDes = 0;
	int32_t url = 0;

	static constexpr std::string_view kAsset = "ItemConfig";
	static const std::vector<TableColumn<ItemItem>>& Columns();
};

using ItemConfig = DataConfig<ItemItem>;

struct ItemInfo {
	int32_t id = 0;
	std::string name;
	int32_t price = 0;
	std::string des;
	std::string url;
	int32_t quality = 0;
	int32_t isInBag = 0;
	int32_t buffId = 0;
	std::string skillDes;
	// ItemType.
	int32_t type = 0;
};

class ItemData : public TableData<ItemData, ItemItem, ItemInfo> {
public:
	void Init(LoadReport& report) override;
};

#pragma once

// The fixed shop rows. The records are built and checked but no manager
// takes them: the shop draws its goods from the item table.
//
// ShopItem is one raw row, ShopConfig the table asset, ShopInfo the record built
// from a row, ShopData the loader.

#include "data/TableColumn.h"
#include "data/TableData.h"

#include <string>
#include <vector>

struct ShopItem {
	int32_t id = 0;
	std::string identName;
	int32_t goods = 0;
	int32_t order = 0;
	int32_t nums = 0;

	static constexpr std::string_view kAsset = "ShopConfig";
	static const std::vector<TableColumn<ShopItem>>& Columns();
};

using ShopConfig = DataConfig<ShopItem>;

struct ShopInfo {
	int32_t id = 0;
	int32_t order = 0;
	int32_t nums = 0;
	// The goods' item id; the inventory item for it is made by the item
	// manager, which owns that type.
	int32_t goods = 0;
	bool isSold = false;
};

class ShopData : public TableData<ShopData, ShopItem, ShopInfo> {
public:
	void Init(LoadReport& report) override;
};

#pragma once

// The record of the shop and the raffle: the goods on offer with which of
// them are sold, and the raffle's guaranteed-pick counter and first-draw flag.

#include "save/ISaveConfig.h"

#include "data/ItemData.h"

#include <vector>

class ShopSave : public ISaveConfig {
public:
	std::string_view ClassName() const override { return "ShopSave"; }
	void Write() override;
	void Read() override;
	nrbf::Value Encode(GraphBuilder& builder) const override;
	void Decode(GraphReader& reader, uint32_t object) override;
	std::string Validate() const override;

	std::vector<ItemInfo> goodsList;
	int32_t certainlyGet = 0;
	bool isFirst = false;
	std::vector<bool> goodsState;
};

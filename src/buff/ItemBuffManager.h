#pragma once

// The logic manager of the bonuses of furniture placed in the office: per currency, the flat
// and relative income bonus; per content attribute, the flat and relative value bonus. Each
// call sums every placed piece afresh into the caller's own arrays, so a caller that adds the
// codex bonuses on top never changes what the next caller reads.

#include "core/GameSystem.h"
#include "data/ItemBuffData.h"
#include "hero/IHeroFurniture.h"

#include "platform/OrderedMap.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class ItemBuffManager : public GameSystem, public IHeroFurniture {
public:
	// One kind of placed furniture: its bonus row and how many copies are placed.
	struct PlacedFurniture {
		const ItemBuffInfo* buffInfo = nullptr;
		int32_t useNums = 0;
	};
	using PlacedList = std::vector<PlacedFurniture>;

	ItemBuffManager() = default;
	~ItemBuffManager() override;
	ItemBuffManager(const ItemBuffManager&) = delete;
	ItemBuffManager& operator=(const ItemBuffManager&) = delete;

	// Takes the bonus rows and answers the streamers' furniture-bonus calls.
	void Init() override;

	void GetExReward(std::array<int32_t, 4>& intValue, std::array<float, 4>& floatValue) const;
	void GetExAttribute(std::array<int32_t, 14>& intValue, std::array<float, 14>& floatValue) const;
	// The same bonuses added into the arrays given.
	void FurnitureAttribute(std::array<int32_t, 14>& intValue, std::array<float, 14>& floatValue) const override;
	void FurnitureReward(std::array<int32_t, 4>& intValue, std::array<float, 4>& floatValue) const override;

	// The placed furniture in the item manager's order of placed items.
	PlacedList Placed() const;

public:
	platform::OrderedMap<int32_t, ItemBuffInfo> itemDic;
	// The office's placed furniture; empty: the item manager's placed items.
	std::function<PlacedList()> placedFurniture;
};

#pragma once

// Why a shop purchase was refused (ShopManager::BuyGoods's reason), with its stored numbers; Done
// when it went through. NotOnOffer is ours: the slot no longer holds what the card showed.

#include <cstdint>

enum class BuyGoodsReason : int32_t {
	Done = 0,
	TooFewViews = 1,
	BagFull = 2,
	NotOnOffer = 3,
};

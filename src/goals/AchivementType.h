#pragma once

// What an achievement measures, as stored in the achievement table and the save.

#include <cstdint>

enum class AchivementType : int32_t {
	None = 0,
	HeroGot = 1,
	HeroQuality = 2,
	CurrencyGot = 3,
	OpenSlot = 4,
	OfficeExapn = 5,
	BuyItem = 6,
	HeroLeve = 7,
	HeroFetter = 8,
};

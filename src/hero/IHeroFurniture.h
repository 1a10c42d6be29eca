#pragma once

// What a streamer's numbers need from the furniture: the placed furniture's bonuses, added into
// the arrays given (14 attribute slots, 4 currency slots). The item buff manager implements it
// and connects itself through HeroLinks.

#include <array>
#include <cstdint>

class IHeroFurniture {
public:
	virtual ~IHeroFurniture() = default;

	virtual void FurnitureAttribute(std::array<int32_t, 14>& intValue, std::array<float, 14>& floatValue) const = 0;
	virtual void FurnitureReward(std::array<int32_t, 4>& intValue, std::array<float, 4>& floatValue) const = 0;
};

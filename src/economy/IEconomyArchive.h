#pragma once

// What the bag needs from the codex: an ornament was got, which may complete a codex entry. The
// archive manager implements it and connects itself through EconomyLinks once its entries stand.

#include <cstdint>

class IEconomyArchive {
public:
	virtual ~IEconomyArchive() = default;

	virtual void CheckArchive(int32_t itemId) = 0;
};

#pragma once

// What the raffle needs from the settings: the free draw's streamer becomes the head picture. The
// settings live with the windows; the wiring connects them through EconomyLinks.

#include <cstdint>

class IEconomySettings {
public:
	virtual ~IEconomySettings() = default;

	virtual void ChangeHead(int32_t heroId) = 0;
};

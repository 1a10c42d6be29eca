#pragma once

// What the clock needs from the live-earnings manager: pay the income of the
// time the game was closed. The payer caps the time it pays for, and says
// what that cap is, so that the forecast of when it is reached is the same
// rule.

#include <cstdint>

class IClockOfflineReward {
public:
	virtual ~IClockOfflineReward() = default;

	virtual void GetOfflineReward(int64_t elapsedSeconds) = 0;
	virtual int64_t OfflineCapSeconds() const = 0;
};

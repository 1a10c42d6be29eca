#pragma once

// What the clock needs from the ad manager: the free-diamond ad is ready
// again once its cool-down has run out.

class IClockAd {
public:
	virtual ~IClockAd() = default;

	virtual void AdReady() = 0;
};

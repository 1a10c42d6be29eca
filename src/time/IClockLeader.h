#pragma once

// What the clock needs from the leader manager: the gift box becomes ready
// when its countdown runs out, and the box ad when its own does.

class IClockLeader {
public:
	virtual ~IClockLeader() = default;

	virtual void RefreshBox() = 0;
	virtual void RefreshAd() = 0;
};

#pragma once

// What the clock needs from the shop manager: the refresh it runs when the
// shop countdown runs out, and whether the shop is on screen (the countdown's
// "refreshTime" message is sent only then). The shop manager connects itself
// through TimeClock::links.

class IClockShop {
public:
	virtual ~IClockShop() = default;

	virtual void RefreshGoods() = 0;
	virtual bool IsShowShop() const = 0;
};

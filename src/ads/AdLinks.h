#pragma once

// What the ad manager and its grants reach outside the ads: the clock that says whether this
// is a new game and counts the reward ad's cool-down. The clock lives with the engine, not
// with the game manager, and may come before or after the ads; the game's wiring watches it
// and keeps this link in step with it (null while there is none, as in a test without one).

class TimeClock;

struct AdLinks {
	TimeClock* clock = nullptr;

	static AdLinks& Get();
};

inline AdLinks& AdLinks::Get()
{
	static AdLinks links;
	return links;
}

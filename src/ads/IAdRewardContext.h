#pragma once

// What the ad grants read from the rest of the game and nothing in the clock's
// links gives: the leader's level (the free diamonds grow with it), whether a
// boss challenge is running (a revival is reported under a different name in
// a main-line level), and the streamer the training window has selected (kept
// with the request so the grant trains the one the player asked for). The
// managers that own these connect through AdManager::context.

#include <cstdint>

class IAdRewardContext {
public:
	virtual ~IAdRewardContext() = default;

	virtual int32_t LeaderLevel() const = 0;
	virtual bool IsBossChallenge() const = 0;
	virtual int32_t SelectedHeroId() const = 0;
};

#pragma once

// A rewarded-video ad service as the game uses it: initialise it with the
// application id, load a video for the reward placement, ask whether one is
// loaded, show it, and hear whether the player earned the reward. A service
// may report on any thread; the listener must only queue.

#include "ads/AdNotice.h"

#include <functional>
#include <string>

class AdService {
public:
	using Listener = std::function<void(AdNotice notice)>;

	virtual ~AdService() = default;

	virtual void initialise(const std::string& appId) = 0;
	virtual void loadRewardedVideo(const std::string& placementId) = 0;
	virtual bool isLoaded() const = 0;
	// False when no video could be shown; no notice follows then.
	virtual bool show() = 0;
	// Replaces the listener; an empty one stops the reports.
	virtual void setListener(Listener listener) = 0;
};

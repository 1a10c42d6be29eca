#pragma once

// The game's analytics: starts the service with the settings and the install's
// account, and reports each granted ad reward as a virtual-currency reward of 1
// from "ad" and a purchase of the reward's name (quantity 1, price 1). With the
// switch off nothing reaches the service at all. Nothing here ever fails the
// caller.

#include "ads/AnalyticsService.h"
#include "ads/AnalyticsSettings.h"
#include "ads/RwardAdType.h"

#include <memory>
#include <string>
#include <string_view>

class Analytics {
public:
	// The name a reward is reported under; a revival is named by where it
	// happened. Empty for a value outside the enumeration.
	static std::string_view rewardName(RwardAdType type, bool bossChallenge);

	Analytics(std::unique_ptr<AnalyticsService> service, AnalyticsSettings settings);

	// The analytics object's first frame.
	void start(const std::string& account);
	void reportAdReward(RwardAdType type, bool bossChallenge);
	bool enabled() const;

private:
	std::unique_ptr<AnalyticsService> service;
	AnalyticsSettings settings;
	bool started = false;
};

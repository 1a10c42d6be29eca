#pragma once

// What a window asked an ad to pay, recorded when the ad is shown so that the
// grant pays exactly that, once, even if the window's own state has moved on
// by the time the service reports.

#include "ads/RwardAdType.h"

#include <cstdint>

struct RewardRequest {
	RwardAdType type = RwardAdType::NormalDiamond;
	// The boss slot for ResetBoss (the game's `adEvent`), else 0.
	int32_t adEvent = 0;
	// The streamer selected when the ad was asked for (training), else 0.
	int32_t heroId = 0;
};

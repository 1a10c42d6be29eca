#pragma once

// The rewarded-ad grants. A window sets `type` (and `adEvent`, the boss slot,
// for ResetBoss) and asks AdManager for an ad; the grant of what was asked
// then runs once, on the main thread, when the ad service reports the reward
// earned (at once with the debug switch). Each grant is reported to analytics.
//
// Grants go through the message bus where a window pays ("TrainingByAd",
// "ChallengeWatchAd", "ResetBoxByAd", "AddDanmakuByAd", "AddItem") and through
// the clock's links where a manager does (the danmaku attributes, a boss slot,
// the save). A manager that is not there yet is logged and its part skipped.

#include "ads/RewardRequest.h"
#include "ads/RwardAdType.h"

#include <cstdint>

class AdEvent {
public:
	// The pending reward as the windows set it.
	static RwardAdType type;
	static int32_t adEvent;
	// The streamer of the training grant being paid (0 outside one), so the
	// training window trains the one the ad was asked for.
	static int32_t grantedHeroId;

	// The request the current `type` and `adEvent` make, with the selected streamer.
	static RewardRequest CurrentRequest();
	// Grants the current request at once.
	static void GetReward();
	// Grants a recorded request.
	static void Grant(const RewardRequest& request);
	// Free diamonds: leader level / 5 + 10.
	static int32_t DiamondAmount(int32_t leaderLevel);
	static void Reset();

private:
	static void OnGetDiamond();
	static void OnHeroTraining(const RewardRequest& request, int32_t kind);
	static void OnChallengeResurgence();
	static void OnResetAttribute();
	static void OnResetBoss(int32_t slot);
	static void OnResetBox();
	static void OnAddDanmaku();
};

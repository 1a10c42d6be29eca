#pragma once

// The managers the clock calls when a countdown runs out. The start-up wiring
// connects the game's managers (the shop, the leader, ...) once the clock and
// they exist and empties those links when they go; the scene-side ones (the
// live room, the danmaku, the save centre, the ads) connect themselves when
// they start. A link left empty makes the clock skip that action and
// say so in the log, so the clock runs before all of its owners exist.

#include "time/IClockAd.h"
#include "time/IClockBattle.h"
#include "time/IClockDanmaku.h"
#include "time/IClockLeader.h"
#include "time/IClockOfflineReward.h"
#include "time/IClockSave.h"
#include "time/IClockShop.h"
#include "time/IClockTasks.h"

struct ClockLinks {
	IClockShop* shop = nullptr;
	IClockDanmaku* danmaku = nullptr;
	IClockBattle* battle = nullptr;
	IClockLeader* leader = nullptr;
	IClockTasks* tasks = nullptr;
	IClockOfflineReward* offlineReward = nullptr;
	IClockSave* save = nullptr;
	IClockAd* ad = nullptr;
	// The game's start is done (the game manager's isInitOk); the offline time waits for it.
	const bool* isInitOk = nullptr;
};

#pragma once

// The arithmetic of settling the time the game was closed, kept apart from the
// clock so that every rule can be checked with plain numbers. The clock reads
// the network time at start and at quit and applies what these functions
// decide; nothing here touches a timer, a manager or the save itself.
//
// At start:
// - a good reading settles elapsed = now - stored "time" (0 when none is
//   stored): the offline income is paid for at most the pay cap, every timer
//   is advanced by the whole of it, the game is saved and now is stored;
// - a reading earlier than the stored time (the clock was set back) counts as
//   0: nothing is paid or advanced, but now is stored so that the next start
//   measures from it;
// - a failed reading pays and advances nothing, saves nothing and keeps the
//   stored time, so the next good start counts the whole absence.
// In the last two cases the reward-ad and task-slot countdowns must still be
// started from their saved remaining times, or they would stay dead for the
// whole run; that is the same as advancing every timer by 0.
//
// At quit the game is saved whatever the request answered; only the stored
// time depends on it.

#include "net/TimeReading.h"

#include <cstdint>
#include <optional>
#include <string>

namespace net {

struct OfflineCaps {
	// Offline income is paid for at most four hours.
	int64_t payCapSeconds = 4 * 3600;
};

enum class OfflineOutcome { Settled, ClockBehind, RequestFailed };

struct OfflineStart {
	OfflineOutcome outcome = OfflineOutcome::RequestFailed;
	// The absence to settle, never negative; 0 unless Settled.
	int64_t elapsed = 0;
	// The part of it that earns income.
	int64_t paidSeconds = 0;
	// Advance every timer by `elapsed`.
	bool advanceTimers = false;
	// Start the reward-ad and task-slot countdowns from their saved times.
	bool startSavedCountdowns = false;
	bool save = false;
	// The value to store under "time", or nothing to keep the stored one.
	std::optional<int64_t> storeTime;
};

struct QuitRecord {
	bool save = true;
	std::optional<int64_t> storeTime;
};

// What advancing one timer by the absence does to it.
struct TimerAdvance {
	int64_t remaining = 0;
	// The owner's refresh action runs (once, however many periods passed).
	bool refresh = false;
	// A new countdown starts from `remaining`.
	bool restartCountdown = false;
};

class OfflineRules {
public:
	// `storedTime` is the preference "time" (0 when none; a negative value is
	// a damaged preference and counts as none).
	static OfflineStart settleStart(int64_t storedTime, const TimeReading& now, const OfflineCaps& caps = {});
	static QuitRecord settleQuit(const TimeReading& now);

	// The repeating timers (shop 1800, danmaku 600, gift box 3600, box ad 300).
	static TimerAdvance periodic(int64_t remaining, int64_t period, int64_t elapsed);
	// The free-diamond ad: ready (refresh = AdReady) once its time has passed.
	static TimerAdvance rewardAd(int64_t remaining, int64_t elapsed);
	// A daily-task slot: reset when its cool-down has passed, else cooling on.
	static TimerAdvance taskSlot(int64_t taskTime, int64_t elapsed);
	// A boss slot: reset when its time has passed; no countdown of its own.
	static TimerAdvance bossSlot(int64_t leftTime, int64_t elapsed);
};

} // namespace net

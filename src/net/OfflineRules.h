#pragma once

// The arithmetic of settling the time the game was closed, kept apart from the
// clock so that every rule can be checked with plain numbers. The clock reads
// the network time at start and at quit and applies what these functions
// decide; nothing here touches a timer, a manager or the save itself.
//
// The absence is measured from a stamp that the save file itself carries, so
// the paid income and the time it was paid up to become durable in one write.
// At start:
// - a good reading after a trusted stamp settles elapsed = now - stamp: the
//   offline income is paid for at most the pay cap, every timer is advanced
//   by the whole of it, the game is saved and the stamp becomes now;
// - no stamp the game can trust (none stored, zero or negative: a new game or
//   a file that never had one) pays and advances nothing; the stamp becomes
//   now, so the next start measures from it;
// - a reading before the stamp (the clock was set back, or a bad
//   answer) pays and advances nothing and keeps the stamp: it never moves
//   backwards, so the same stretch is never paid twice;
// - a failed reading pays and advances nothing, saves nothing and keeps the
//   stamp, so the next good start counts the whole absence.
// In the last three cases the reward-ad and task-slot countdowns must still
// be started from their saved remaining times, or they would stay dead for
// the whole run; that is the same as advancing every timer by 0.
//
// At quit the game is saved whatever the request answered; the stamp moves on
// only when this run settled its own start (otherwise the absence before it
// is still owed) and never backwards.

#include "net/TimeReading.h"

#include <cstdint>
#include <optional>
#include <string>

namespace net {

struct OfflineCaps {
	// Offline income is paid for at most four hours.
	int64_t payCapSeconds = 4 * 3600;
};

enum class OfflineOutcome { Settled, NoStamp, ClockBehind, RequestFailed };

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
	// The new stamp, or nothing to keep the stored one.
	std::optional<int64_t> storeTime;
};

struct QuitRecord {
	bool save = true;
	std::optional<int64_t> storeTime;
};

// When the income a player earns while away reaches its cap if they leave at
// `leaveAt` (seconds since 1970), or nothing when no income accrues.
struct OfflineForecast {
	std::optional<int64_t> capFullAt;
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
	// `stamp` is the time the loaded game was settled up to (0 when none; a
	// negative value is damaged and counts as none).
	static OfflineStart settleStart(int64_t stamp, const TimeReading& now, const OfflineCaps& caps = {});
	// `stamp` is the time the running game is settled up to now; `settled`
	// says whether this run settled its start.
	static QuitRecord settleQuit(int64_t stamp, bool settled, const TimeReading& now);
	static OfflineForecast forecast(int64_t leaveAt, int64_t payCapSeconds);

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

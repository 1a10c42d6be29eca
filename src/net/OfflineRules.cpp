/*
 * Each function works only from its arguments and returns a small result struct, keeping nothing
 * between calls. settleStart yields the elapsed time for the timer functions to take, and
 * settleQuit picks the stamp. The timer functions share one boundary: elapsed equal to the time
 * left counts as passed.
 */
#include "net/OfflineRules.h"

#include <algorithm>

namespace net {

OfflineStart OfflineRules::settleStart(int64_t stamp, const TimeReading& now, const OfflineCaps& caps)
{
	OfflineStart start;
	if (!now.ok) {
		start.outcome = OfflineOutcome::RequestFailed;
		start.startSavedCountdowns = true;
		return start;
	}
	start.save = true;
	if (stamp <= 0) {
		start.outcome = OfflineOutcome::NoStamp;
		start.startSavedCountdowns = true;
		start.storeTime = now.seconds;
		return start;
	}
	if (now.seconds < stamp) {
		start.outcome = OfflineOutcome::ClockBehind;
		start.startSavedCountdowns = true;
		return start;
	}
	start.outcome = OfflineOutcome::Settled;
	start.elapsed = now.seconds - stamp;
	// A negative cap pays 0. With the default cap, 20000 seconds away pays 14400, while elapsed
	// stays 20000 for the timers.
	start.paidSeconds = std::min(start.elapsed, std::max<int64_t>(caps.payCapSeconds, 0));
	start.advanceTimers = true;
	start.storeTime = now.seconds;
	return start;
}

QuitRecord OfflineRules::settleQuit(int64_t stamp, bool settled, const TimeReading& now)
{
	QuitRecord record;
	if (!settled)
		return record;
	int64_t at = stamp;
	// A failed or earlier reading leaves the old stamp to be stored again.
	if (now.ok)
		at = std::max(at, now.seconds);
	if (at > 0)
		record.storeTime = at;
	return record;
}

OfflineForecast OfflineRules::forecast(int64_t leaveAt, int64_t payCapSeconds)
{
	OfflineForecast out;
	if (leaveAt > 0 && payCapSeconds > 0)
		out.capFullAt = leaveAt + payCapSeconds;
	return out;
}

TimerAdvance OfflineRules::periodic(int64_t remaining, int64_t period, int64_t elapsed)
{
	if (elapsed < remaining)
		return {remaining - elapsed, false, false};
	// Must precede the remainder below, which would divide by zero for a period of 0. With
	// remaining 100, period 600 and elapsed 1500, 1400 % 600 = 200, so 400 remain.
	if (period <= 0)
		return {0, true, false};
	// elapsed >= remaining here, so the remainder is of a non-negative number.
	return {period - (elapsed - remaining) % period, true, false};
}

TimerAdvance OfflineRules::rewardAd(int64_t remaining, int64_t elapsed)
{
	if (elapsed < remaining)
		return {std::max<int64_t>(0, remaining - elapsed), false, true};
	return {0, true, false};
}

TimerAdvance OfflineRules::taskSlot(int64_t taskTime, int64_t elapsed)
{
	if (elapsed < taskTime)
		return {taskTime - elapsed, false, true};
	// With taskTime 0 even elapsed 0 lands here, and the > 0 test prevents a refresh.
	return {taskTime, taskTime > 0, false};
}

TimerAdvance OfflineRules::bossSlot(int64_t leftTime, int64_t elapsed)
{
	if (elapsed < leftTime)
		return {leftTime - elapsed, false, false};
	return {leftTime, leftTime > 0, false};
}

} // namespace net

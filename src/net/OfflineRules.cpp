#include "net/OfflineRules.h"

#include <algorithm>

namespace net {

OfflineStart OfflineRules::settleStart(int64_t storedTime, const TimeReading& now, const OfflineCaps& caps)
{
	OfflineStart start;
	if (!now.ok) {
		start.outcome = OfflineOutcome::RequestFailed;
		start.startSavedCountdowns = true;
		return start;
	}
	const int64_t since = std::max<int64_t>(storedTime, 0);
	const int64_t elapsed = now.seconds - since;
	start.save = true;
	start.storeTime = now.seconds;
	if (elapsed < 0) {
		start.outcome = OfflineOutcome::ClockBehind;
		start.startSavedCountdowns = true;
		return start;
	}
	start.outcome = OfflineOutcome::Settled;
	start.elapsed = elapsed;
	start.paidSeconds = std::min(elapsed, std::max<int64_t>(caps.payCapSeconds, 0));
	start.advanceTimers = true;
	return start;
}

QuitRecord OfflineRules::settleQuit(const TimeReading& now)
{
	QuitRecord record;
	if (now.ok)
		record.storeTime = now.seconds;
	return record;
}

TimerAdvance OfflineRules::periodic(int64_t remaining, int64_t period, int64_t elapsed)
{
	if (elapsed < remaining)
		return {remaining - elapsed, false, false};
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
	return {taskTime, taskTime > 0, false};
}

TimerAdvance OfflineRules::bossSlot(int64_t leftTime, int64_t elapsed)
{
	if (elapsed < leftTime)
		return {leftTime - elapsed, false, false};
	return {leftTime, leftTime > 0, false};
}

} // namespace net

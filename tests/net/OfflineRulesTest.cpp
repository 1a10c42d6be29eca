/*
 * Table tests for the rules that settle an absence: what a start pays, which stamp a quit stores,
 * when the pay cap fills up and how far countdowns move on. The rules are static calls that get
 * the current time as an argument, so no clock, server or fixture is needed. Each row holds inputs
 * and expected fields, and its text is streamed into a failed check.
 */
#include "net/OfflineRules.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

using net::OfflineOutcome;
using net::OfflineRules;
using net::TimeReading;
using net::TimeSource;

namespace {

TimeReading at(int64_t seconds)
{
	return TimeReading::success(seconds, TimeSource::Network);
}

} // namespace

TEST(OfflineRules, StartSettlesOnlyAGoodForwardReading)
{
	struct Case {
		const char* what;
		int64_t stored;
		TimeReading now;
		OfflineOutcome outcome;
		int64_t elapsed;
		int64_t paid;
		bool advance;
		// In these rows this is the opposite of advance: countdowns are either moved on by the
		// absence or started as saved, not both.
		bool savedCountdowns;
		bool save;
		// Empty means the stored stamp stays as it is.
		std::optional<int64_t> store;
	};
	// elapsed is the whole absence while paid stops at 14400, so 14401 s away pays 14400. A stamp
	// of zero or below counts as none: nothing is paid and the current time becomes the first
	// stamp. A clock set back still saves but keeps the stamp, and a failed request does neither.
	const Case cases[] = {
		{"return after 2000 s", 1700000000, at(1700002000), OfflineOutcome::Settled, 2000, 2000, true, false, true, 1700002000},
		{"same second", 1700000000, at(1700000000), OfflineOutcome::Settled, 0, 0, true, false, true, 1700000000},
		{"exactly the pay cap", 1700000000, at(1700014400), OfflineOutcome::Settled, 14400, 14400, true, false, true, 1700014400},
		{"a second past the cap", 1700000000, at(1700014401), OfflineOutcome::Settled, 14401, 14400, true, false, true, 1700014401},
		{"a new game has no absence", 0, at(1700000000), OfflineOutcome::NoStamp, 0, 0, false, true, true, 1700000000},
		{"a damaged negative stamp counts as none", -5, at(1700000000), OfflineOutcome::NoStamp, 0, 0, false, true, true, 1700000000},
		{"a stamp of the lowest int", INT32_MIN, at(1700000000), OfflineOutcome::NoStamp, 0, 0, false, true, true, 1700000000},
		{"clock set back: the stamp stays", 1700000000, at(1699999000), OfflineOutcome::ClockBehind, 0, 0, false, true, true, std::nullopt},
		{"request failed", 1700000000, TimeReading::failure("timed out"), OfflineOutcome::RequestFailed, 0, 0, false, true, false, std::nullopt},
	};
	for (const Case& c : cases) {
		const auto start = OfflineRules::settleStart(c.stored, c.now);
		EXPECT_EQ(start.outcome, c.outcome) << c.what;
		EXPECT_EQ(start.elapsed, c.elapsed) << c.what;
		EXPECT_EQ(start.paidSeconds, c.paid) << c.what;
		EXPECT_EQ(start.advanceTimers, c.advance) << c.what;
		EXPECT_EQ(start.startSavedCountdowns, c.savedCountdowns) << c.what;
		EXPECT_EQ(start.save, c.save) << c.what;
		EXPECT_EQ(start.storeTime, c.store) << c.what;
	}
}

TEST(OfflineRules, QuitSavesWhateverTheRequestAnsweredAndNeverMovesTheStampBack)
{
	struct Case {
		const char* what;
		int64_t stamp;
		bool settled;
		TimeReading now;
		std::optional<int64_t> store;
	};
	// The later of the stamp and a good answer is stored: 1700000500 replaces 1700000000, but
	// 1699000000 does not replace 1700000400. Before the start is settled nothing is stored, since
	// a newer stamp would wipe out the absence still to be paid.
	const Case cases[] = {
		{"a good answer after the stamp", 1700000000, true, at(1700000500), 1700000500},
		{"a failed answer: the running stamp", 1700000400, true, TimeReading::failure("500"), 1700000400},
		{"an answer behind the stamp", 1700000400, true, at(1699000000), 1700000400},
		{"quit before the start was settled", 1700000000, false, at(1700000500), std::nullopt},
		{"no stamp and no answer", 0, true, TimeReading::failure("500"), std::nullopt},
	};
	for (const Case& c : cases) {
		const auto quit = OfflineRules::settleQuit(c.stamp, c.settled, c.now);
		// The save is asked for even in the rows that store no time.
		EXPECT_TRUE(quit.save) << c.what;
		EXPECT_EQ(quit.storeTime, c.store) << c.what;
	}
}

TEST(OfflineRules, ForecastIsTheLeavingTimePlusTheCap)
{
	EXPECT_EQ(OfflineRules::forecast(1700000000, 14400).capFullAt, 1700014400);
	EXPECT_FALSE(OfflineRules::forecast(0, 14400).capFullAt) << "no trusted time: no forecast";
	// With a cap of zero there is nothing to fill up, so no forecast either.
	EXPECT_FALSE(OfflineRules::forecast(1700000000, 0).capFullAt);
}

TEST(OfflineRules, TimersAdvanceByTheAbsence)
{
	enum Timer { Periodic, RewardAd, TaskSlot, BossSlot };
	struct Case {
		const char* what;
		Timer timer;
		int64_t remaining;
		// Read by the Periodic rows alone; the other rules take no period.
		int64_t period;
		int64_t elapsed;
		int64_t after;
		bool refresh;
		bool restart;
	};
	// A periodic timer that ran out goes on within its current period: 100 s left and 2000 s away
	// is 1900 s overdue, and 1800 - 1900 % 1800 = 1700. Exactly on time leaves a full period, and
	// several missed periods still give one refresh. A reward ad at zero is due even with nothing
	// elapsed, while a task or boss slot at zero is idle and stays so. Those slots keep their old
	// remaining value when due.
	const Case cases[] = {
		{"shop: 100 s left, back after 2000 s", Periodic, 100, 1800, 2000, 1700, true, false},
		{"shop: back a second early", Periodic, 100, 1800, 99, 1, false, false},
		{"shop: back exactly on time", Periodic, 100, 1800, 100, 1800, true, false},
		{"shop: many periods refresh once", Periodic, 100, 1800, 100 + 5 * 1800 + 7, 1793, true, false},
		{"danmaku: first start", Periodic, 600, 600, 1700000000, 400, true, false},
		{"gift box", Periodic, 3600, 3600, 3599, 1, false, false},
		{"box ad already run out", Periodic, 0, 300, 0, 300, true, false},
		{"reward ad still cooling", RewardAd, 300, 0, 120, 180, false, true},
		{"reward ad exactly due", RewardAd, 300, 0, 300, 0, true, false},
		{"reward ad already ready, nothing elapsed", RewardAd, 0, 0, 0, 0, true, false},
		{"task slot still cooling", TaskSlot, 50, 0, 49, 1, false, true},
		{"task slot exactly due", TaskSlot, 50, 0, 50, 50, true, false},
		{"task slot not cooling", TaskSlot, 0, 0, 500, 0, false, false},
		{"boss slot still waiting", BossSlot, 50, 0, 10, 40, false, false},
		{"boss slot exactly due", BossSlot, 50, 0, 50, 50, true, false},
		{"boss slot empty", BossSlot, 0, 0, 500, 0, false, false},
	};
	for (const Case& c : cases) {
		net::TimerAdvance advance;
		switch (c.timer) {
		case Periodic: advance = OfflineRules::periodic(c.remaining, c.period, c.elapsed); break;
		case RewardAd: advance = OfflineRules::rewardAd(c.remaining, c.elapsed); break;
		case TaskSlot: advance = OfflineRules::taskSlot(c.remaining, c.elapsed); break;
		case BossSlot: advance = OfflineRules::bossSlot(c.remaining, c.elapsed); break;
		}
		EXPECT_EQ(advance.remaining, c.after) << c.what;
		EXPECT_EQ(advance.refresh, c.refresh) << c.what;
		// A reward ad or task slot that is still cooling asks for its countdown to be restarted; a
		// waiting boss slot does not.
		EXPECT_EQ(advance.restartCountdown, c.restart) << c.what;
	}
}

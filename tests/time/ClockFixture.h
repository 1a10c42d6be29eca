/*
 * One FakeOwners object fills all eight ClockLinks pointers, so the clock's requests end up in
 * counters, vectors and flags that a test can read. Messages take a second path, through the bus
 * into a MessageCount per key. A test prepares the fake's state, advances the engine with run()
 * and then compares what was recorded. The fake also points back at the clock, since ending a
 * challenge has to reach it again.
 */
#pragma once

// A clock on a fresh engine with fakes for every owner it calls, a bus of its
// own that counts the clock's messages, and a manual clock to drive it.

#include "time/TimeClock.h"

#include "core/MessageData.h"
#include "core/MessageManager.h"
#include "core/MessageName.h"

#include "platform/Engine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

// Records what the clock asked of the managers.
class FakeOwners : public IClockShop,
				   public IClockDanmaku,
				   public IClockBattle,
				   public IClockLeader,
				   public IClockTasks,
				   public IClockOfflineReward,
				   public IClockSave,
				   public IClockAd {
public:
	void RefreshGoods() override { ++refreshGoods; }
	bool IsShowShop() const override { return showShop; }
	void InitDanmaku() override { ++initDanmaku; }
	bool IsShowBattle() const override { return showBattle; }
	bool IsShowBoss() const override { return showBoss; }
	int32_t BossSlotCount() const override { return static_cast<int32_t>(bossLeft.size()); }
	int32_t BossLeftTime(int32_t slot) const override { return bossLeft.at(slot); }
	void SetBossLeftTime(int32_t slot, int32_t seconds) override { bossLeft.at(slot) = seconds; }
	void ResetBoss(int32_t slot) override
	{
		bossLeft.at(slot) = 0;
		bossResets.push_back(slot);
	}
	void ChallengeEnd(bool isWin) override
	{
		challengeEnds.push_back(isWin);
		// Null until SetUp fills it in; the result is recorded before the clock is told to stop.
		if (clock)
			clock->StopChallenge();
	}
	void RefreshBox() override { ++refreshBox; }
	void RefreshAd() override { ++refreshAd; }
	int32_t TaskSlotCount() const override { return static_cast<int32_t>(taskTime.size()); }
	int32_t TaskTime(int32_t select) const override { return taskTime.at(select); }
	void SetTaskTime(int32_t select, int32_t seconds) override { taskTime.at(select) = std::max(0, seconds); }
	// Only notes the slot. Unlike ResetBoss it leaves the time alone, so taskTime still shows the
	// last value written.
	void ResetTask(int32_t select) override { taskResets.push_back(select); }
	void GetOfflineReward(int64_t elapsed) override { offlinePaid.push_back(elapsed); }
	int64_t OfflineCapSeconds() const override { return 4 * 3600; }
	void SaveGame() override { ++saves; }
	void AdReady() override { ++adReady; }

	TimeClock* clock = nullptr;
	bool showShop = false;
	bool showBattle = false;
	bool showBoss = false;
	std::vector<int32_t> bossLeft;
	std::vector<int32_t> taskTime;
	int refreshGoods = 0;
	int initDanmaku = 0;
	int refreshBox = 0;
	int refreshAd = 0;
	int saves = 0;
	int adReady = 0;
	std::vector<int32_t> bossResets;
	std::vector<bool> challengeEnds;
	std::vector<int32_t> taskResets;
	std::vector<int64_t> offlinePaid;
};

// Counts one message key and keeps the last integer payload.
struct MessageCount {
	void On(const MessageData* data)
	{
		// A message without data still counts, but last keeps its earlier value, or -1 if no
		// payload has come yet.
		++count;
		if (data)
			last = data->intValue;
	}
	int count = 0;
	int32_t last = -1;
};

class ClockTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		engine = std::make_unique<platform::Engine>();
		bus.Init();
		// Map elements do not move when more keys are added, so the addresses given to the bus
		// stay valid.
		for (std::string_view key : {MessageName::MSG_REFRESHTIME, MessageName::MSG_REFRESHATTRIBUTETIME,
				 MessageName::MSG_REFRESHBOXTIME, MessageName::MSG_REFESHBOSSTIME, MessageName::MSG_REFRESHBOSSHP})
			bus.Register(key, &messages[std::string(key)], &MessageCount::On);
		clock = TimeClock::Instance();
		clock->offlineAtStart = false;
		clock->bus = &bus;
		// Needed on each SetUp, because a test that assigns a new FakeOwners clears this pointer.
		owners.clock = clock;
		connect(owners);
	}
	// The engine is the first member and would be destroyed last; resetting it here ends it while
	// the bus and the fakes still exist.
	void TearDown() override { engine.reset(); }

	void connect(FakeOwners& fake)
	{
		clock->links = ClockLinks{&fake, &fake, &fake, &fake, &fake, &fake, &fake, &fake};
	}
	// Runs `seconds` of real time in frames of a quarter second (exact in
	// the engine's microseconds, so a 1-second wait ends every fourth frame).
	void run(double seconds)
	{
		// run(1) makes 4 frames and run(30) makes 120; anything under an eighth of a second rounds
		// to none.
		const int frames = static_cast<int>(std::llround(seconds * 4));
		for (int i = 0; i < frames; ++i)
			engine->step(0.25);
	}
	int sent(std::string_view key) { return messages[std::string(key)].count; }
	int32_t lastSent(std::string_view key) { return messages[std::string(key)].last; }

	std::unique_ptr<platform::Engine> engine;
	MessageManager bus;
	std::map<std::string, MessageCount> messages;
	FakeOwners owners;
	TimeClock* clock = nullptr;
};

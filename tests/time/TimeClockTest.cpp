// The clock's countdowns on the manual clock, and the catch-up of the time the
// game was closed, against fake owners.

#include "time/ClockFixture.h"

#include <algorithm>

namespace {

// A skill reduced to the numbers the clock reads and writes, open to the tests. Time is held at 0
// or above, so a frame longer than what is left doesn't take it negative.
class CoolingSkill : public ICoolingSkill {
public:
	CoolingSkill(int32_t id, float left) : id(id), left(left) {}
	int32_t SkillId() const override { return id; }
	float LeftTime() const override { return left; }
	void SetLeftTime(float seconds) override { left = std::max(0.0f, seconds); }
	void SetReady() override { ready = true; }

	int32_t id;
	float left;
	bool ready = false;
};

} // namespace

TEST_F(ClockTest, ANewGameCountsDownEveryStandingTimer)
{
	// The runs below add up on one time line: the checks fall at 1, 2, 150, 151, 600, 1800, 3600
	// and 7200 s. Changing one run() moves each check after it.
	clock->StartTime(true);
	clock->RecordTime();
	EXPECT_EQ(clock->LeftTime(), 1800);
	EXPECT_EQ(clock->DanmakuTime(), 600);
	EXPECT_EQ(clock->BoxTime(), 3600);
	EXPECT_EQ(clock->AdTime, 300);

	run(1);
	EXPECT_EQ(clock->LeftTime(), 1799);
	EXPECT_EQ(clock->DanmakuTime(), 599);
	EXPECT_EQ(clock->BoxTime(), 3599);
	EXPECT_EQ(clock->AdTime, 298) << "the start runs two box-ad countdowns on the same counter";
	EXPECT_EQ(lastSent(MessageName::MSG_REFRESHBOXTIME), 3599) << "the box time is always sent, with its value";
	EXPECT_EQ(sent(MessageName::MSG_REFRESHTIME), 0) << "no shop on screen";
	EXPECT_EQ(sent(MessageName::MSG_REFRESHATTRIBUTETIME), 0) << "no live room on screen";

	owners.showShop = true;
	owners.showBattle = true;
	run(1);
	EXPECT_EQ(lastSent(MessageName::MSG_REFRESHTIME), 1798);
	EXPECT_EQ(sent(MessageName::MSG_REFRESHATTRIBUTETIME), 1);

	// The second box-ad countdown reaches 0 in the 150th second and ends;
	// the first one takes the unclamped counter on to -1 and refreshes again.
	run(148);
	EXPECT_EQ(owners.refreshAd, 1);
	EXPECT_EQ(clock->AdTime, 0);
	run(1);
	EXPECT_EQ(owners.refreshAd, 2);
	EXPECT_EQ(clock->AdTime, -1);

	// 151 s have passed, so this stops at the 600th, when the danmaku timer runs out and goes
	// straight back to a full 600.
	run(600 - 151);
	EXPECT_EQ(owners.initDanmaku, 1);
	EXPECT_EQ(clock->DanmakuTime(), 600);
	run(1800 - 600);
	EXPECT_EQ(owners.refreshGoods, 1);
	EXPECT_EQ(clock->LeftTime(), 1800);
	// At 3600 s the shop's second period and the gift box's only one end in the same second.
	run(1800);
	EXPECT_EQ(owners.refreshGoods, 2);
	EXPECT_EQ(owners.refreshBox, 1) << "the gift box is ready after 3600 s";
	EXPECT_EQ(clock->BoxTime(), 0);
	run(3600);
	EXPECT_EQ(owners.refreshBox, 1) << "the gift-box countdown ends when the box is ready";
}

TEST_F(ClockTest, PropertiesClampAndAlwaysTellTheirWindows)
{
	struct Case {
		const char* name;
		void (TimeClock::*set)(int32_t);
		int32_t (TimeClock::*get)() const;
		int32_t written;
		int32_t stored;
	};
	// Negative times are stored as 0, and the challenge time is capped at 45, so 46 becomes 45
	// while 3 is kept.
	const Case cases[] = {
		{"LeftTime", &TimeClock::SetLeftTime, &TimeClock::LeftTime, -5, 0},
		{"DanmakuTime", &TimeClock::SetDanmakuTime, &TimeClock::DanmakuTime, -1, 0},
		{"BoxTime", &TimeClock::SetBoxTime, &TimeClock::BoxTime, -30, 0},
		{"BossChallengeTime", &TimeClock::SetBossChallengeTime, &TimeClock::BossChallengeTime, 46, 45},
		{"BossChallengeTime low", &TimeClock::SetBossChallengeTime, &TimeClock::BossChallengeTime, 3, 3},
	};
	for (const Case& c : cases) {
		(clock->*c.set)(c.written);
		EXPECT_EQ((clock->*c.get)(), c.stored) << c.name;
	}
	// One message for each of the two challenge rows, including the one whose value was cut to 45.
	EXPECT_EQ(sent(MessageName::MSG_REFRESHBOSSHP), 2);
	// The message carries the stored value, not the -30 that was written.
	EXPECT_EQ(lastSent(MessageName::MSG_REFRESHBOXTIME), 0);
}

TEST_F(ClockTest, TimeScaleZeroStopsEveryCountdownAndCoolDown)
{
	clock->StartTime(true);
	clock->RecordTime();
	CoolingSkill skill(7, 3.0f);
	clock->SkillCd(&skill);
	// Pausing the challenge sets the engine's time scale to 0, so it holds the shop, the ads and
	// the skills as well as the challenge.
	clock->ChallengePause(true);
	run(20);
	EXPECT_EQ(clock->LeftTime(), 1800);
	EXPECT_EQ(clock->AdTime, 300);
	EXPECT_FLOAT_EQ(skill.left, 3.0f);

	clock->ChallengePause(false);
	EXPECT_EQ(engine->timeScale(), 1.0f);
	run(2);
	EXPECT_EQ(clock->LeftTime(), 1798);
	// Two seconds of game time came off the 3 s; the 20 s spent paused did not.
	EXPECT_NEAR(skill.left, 1.0f, 1e-4);
}

TEST_F(ClockTest, SkillCoolDownRunsOncePerSkillAtTheEndOfEachFrame)
{
	CoolingSkill skill(3, 1.0f);
	clock->SkillCd(&skill);
	// The skill's id is already on the list, so this call starts nothing. A second cool-down would
	// take 0.5 s off in the first frame and leave 0.5 instead of 0.75.
	clock->SkillCd(&skill);
	EXPECT_EQ(clock->skillOnCDList, std::vector<int32_t>{3});
	engine->step(0.25);
	EXPECT_FLOAT_EQ(skill.left, 0.75f) << "one cool-down, one frame's delta";
	engine->step(0.25);
	engine->step(0.25);
	EXPECT_FALSE(skill.ready);
	engine->step(0.25);
	EXPECT_TRUE(skill.ready);
	// The id leaves the list in the same frame that makes the skill ready.
	EXPECT_TRUE(clock->skillOnCDList.empty());
	clock->SkillCd(nullptr);
	EXPECT_TRUE(clock->skillOnCDList.empty());
}

TEST_F(ClockTest, OpeningTheGiftBoxEarlyRunsTwoCountdownsUntilTheBoxAdStopsThem)
{
	clock->StartTime(true);
	clock->RecordTime();
	run(100);
	EXPECT_EQ(clock->BoxTime(), 3500);
	// Puts the box back to 3600 and starts another countdown beside the one already running, so
	// ten seconds take off 20.
	clock->GiftBoxCd();
	EXPECT_EQ(clock->BoxTime(), 3600);
	run(10);
	EXPECT_EQ(clock->BoxTime(), 3580) << "two countdowns take two seconds off per second";

	// Sets the box-ad time to 300 and ends both gift-box countdowns, which is why the box then
	// stays at 3580.
	clock->LeaderAdCd();
	EXPECT_EQ(clock->AdTime, 300);
	run(10);
	EXPECT_EQ(clock->BoxTime(), 3580) << "the box ad stops every gift-box countdown";
}

TEST_F(ClockTest, TheChallengeIsLostOnTheFortyFifthSecond)
{
	// The challenge counts up from 0, unlike the other timers, and is lost on reaching 45.
	clock->SetBossChallengeTime(0);
	clock->StartChallenge();
	run(44);
	EXPECT_EQ(clock->BossChallengeTime(), 44);
	EXPECT_TRUE(owners.challengeEnds.empty());

	clock->ChallengePause(true);
	run(5);
	EXPECT_EQ(clock->BossChallengeTime(), 44) << "a pop-up over the challenge holds its clock";
	clock->ChallengePause(false);

	run(1);
	EXPECT_EQ(clock->BossChallengeTime(), 45);
	// The fake's ChallengeEnd calls StopChallenge, so the clock is stopped from inside its own
	// callback and must neither count on nor report the loss twice.
	EXPECT_EQ(owners.challengeEnds, std::vector<bool>{false});
	run(5);
	EXPECT_EQ(clock->BossChallengeTime(), 45);
	EXPECT_EQ(owners.challengeEnds.size(), 1u);
	// One message from setting the time to 0 and one for each of the 45 counted seconds; the
	// paused seconds and those after the end send none.
	EXPECT_EQ(sent(MessageName::MSG_REFRESHBOSSHP), 46);

	// Leaving mid-challenge stops the count-up.
	clock->SetBossChallengeTime(0);
	clock->StartChallenge();
	run(3);
	clock->StopChallenge();
	run(3);
	EXPECT_EQ(clock->BossChallengeTime(), 3);
}

TEST_F(ClockTest, BossSlotsTaskSlotsAndTheRewardAdCountDownToTheirOwners)
{
	// Slots 0 and 3 are counting. Slots at -1 or 0 are not: they keep their value and are never
	// reset.
	owners.bossLeft = {3, -1, 0, 2};
	owners.taskTime = {3, 0};
	clock->RecordTime();
	// Starts the countdown of task slot 0, whose 3 s end in the same second as boss slot 0.
	clock->TaskReset(0);
	clock->RewardAdCd();
	EXPECT_EQ(clock->RewardAdTime(), 300);

	run(2);
	EXPECT_EQ(owners.bossResets, std::vector<int32_t>{3});
	EXPECT_EQ(owners.bossLeft, (std::vector<int32_t>{1, -1, 0, 0}));
	EXPECT_EQ(sent(MessageName::MSG_REFESHBOSSTIME), 0) << "no boss window on screen";
	owners.showBoss = true;
	run(1);
	EXPECT_EQ(owners.bossResets, (std::vector<int32_t>{3, 0}));
	EXPECT_EQ(sent(MessageName::MSG_REFESHBOSSTIME), 1);
	EXPECT_EQ(owners.taskResets, std::vector<int32_t>{0});

	// Three seconds have already run, so this completes the reward ad's 300.
	run(297);
	EXPECT_EQ(owners.adReady, 1);
	EXPECT_EQ(clock->RewardAdTime(), 0);
	run(10);
	EXPECT_EQ(owners.adReady, 1);
	EXPECT_EQ(owners.taskResets.size(), 1u);
}

// Each row: the timers when the game closed, how long it stayed closed, and
// what the catch-up leaves and calls.
TEST_F(ClockTest, OfflineCatchUpAdvancesEveryTimerAndRefreshesAtMostOnce)
{
	// The fields up to `elapsed` are set before the catch-up, the rest are expected after it.
	// `refreshes` sums the calls to four owners, so 4 means once each and not once per period
	// missed.
	struct Case {
		const char* name;
		int32_t shop, danmaku, box, boxAd, rewardAd;
		std::vector<int32_t> tasks, bosses;
		int64_t elapsed;
		// After.
		int32_t shopAfter, danmakuAfter, boxAfter, boxAdAfter, rewardAdAfter;
		int refreshes; // RefreshGoods + InitDanmaku + RefreshBox + RefreshAd
		int adReady;
		std::vector<int32_t> tasksAfter, taskResets, bossesAfter, bossResets;
	};
	// A timer that runs out restarts at its period less the overshoot's remainder: danmaku with
	// 500 s left, 2000 s away, overshoots by 1500, and 600 - 1500 % 600 = 300. A remainder of 0
	// gives a full period, as for the box ad. Time away equal to the time left counts as run out.
	// Bosses, the reward ad and tasks don't restart; in the last row a reward ad already at 0 is
	// still announced.
	const Case cases[] = {
		{"2000 s away with 100 s left on the shop", 100, 500, 3000, 200, 50, {0, 0}, {-1}, 2000,
			1700, 600 - (1500 % 600), 1000, 300 - (1800 % 300), 0, 3, 1, {0, 0}, {}, {-1}, {}},
		{"back exactly when everything runs out", 100, 200, 300, 40, 50, {60, 0}, {70, 0}, 0,
			100, 200, 300, 40, 50, 0, 0, {60, 0}, {}, {70, 0}, {}},
		{"one second short of every refresh", 101, 101, 101, 101, 101, {101, 0}, {101, -1}, 100,
			1, 1, 1, 1, 1, 0, 0, {1, 0}, {}, {1, -1}, {}},
		{"exactly the remaining time", 100, 100, 100, 100, 100, {100, 0}, {100, 0, -1}, 100,
			1800, 600, 3600, 300, 0, 4, 1, {100, 0}, {0}, {0, 0, -1}, {0}},
		{"first start: the whole timestamp", 1800, 600, 3600, 300, 0, {400, 0}, {900, -1, 5}, 1700000000,
			1800 - (1700000000 - 1800) % 1800, 600 - (1700000000 - 600) % 600, 3600 - (1700000000 - 3600) % 3600,
			300 - (1700000000 - 300) % 300, 0, 4, 1, {400, 0}, {0}, {0, -1, 0}, {0, 2}},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.name);
		engine = std::make_unique<platform::Engine>();
		FakeOwners fake;
		clock = TimeClock::Instance();
		clock->offlineAtStart = false;
		// Set before the timers below, because their setters send messages.
		clock->bus = &bus;
		fake.clock = clock;
		fake.taskTime = c.tasks;
		fake.bossLeft = c.bosses;
		connect(fake);
		clock->SetLeftTime(c.shop);
		clock->SetDanmakuTime(c.danmaku);
		clock->SetBoxTime(c.box);
		clock->AdTime = c.boxAd;
		clock->rewardAdTime = c.rewardAd;

		// Called with the elapsed time directly, so no time service and no stored time play a
		// part.
		clock->CalculateOfflineTime(c.elapsed);
		EXPECT_EQ(clock->LeftTime(), c.shopAfter);
		EXPECT_EQ(clock->DanmakuTime(), c.danmakuAfter);
		EXPECT_EQ(clock->BoxTime(), c.boxAfter);
		EXPECT_EQ(clock->AdTime, c.boxAdAfter);
		EXPECT_EQ(clock->RewardAdTime(), c.rewardAdAfter);
		EXPECT_EQ(fake.refreshGoods + fake.initDanmaku + fake.refreshBox + fake.refreshAd, c.refreshes);
		EXPECT_EQ(fake.adReady, c.adReady);
		EXPECT_EQ(fake.taskTime, c.tasksAfter);
		EXPECT_EQ(fake.taskResets, c.taskResets);
		EXPECT_EQ(fake.bossLeft, c.bossesAfter);
		EXPECT_EQ(fake.bossResets, c.bossResets);

		// What is left keeps counting: the reward ad and the refused tasks
		// resume their own countdowns.
		run(1);
		// A timer with 1 s left would run out within this second, so it is not checked as still
		// counting.
		if (c.rewardAdAfter > 1) {
			EXPECT_EQ(clock->RewardAdTime(), c.rewardAdAfter - 1);
		}
		for (size_t i = 0; i < c.tasksAfter.size(); ++i) {
			// A reset task keeps its old time in the fake, 100 for example, so the time alone
			// can't show whether it is cooling; the reset list has to be searched as well.
			const bool cooling = c.tasksAfter[i] > 1
				&& std::find(c.taskResets.begin(), c.taskResets.end(), static_cast<int32_t>(i)) == c.taskResets.end();
			if (cooling) {
				EXPECT_EQ(fake.taskTime[i], c.tasksAfter[i] - 1) << "task slot " << i;
			}
		}
		// The clock's links point at this row's `fake`, so the engine is dropped before `fake`
		// goes out of scope.
		engine.reset();
	}
}

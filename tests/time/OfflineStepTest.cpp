// The start and quit paths against a time service on 127.0.0.1: what a good,
// failed, unreadable or backward answer pays, advances, saves and stores.

#include "time/ClockFixture.h"

#include "support/LogCapture.h"
#include "net/LoopbackServer.h"

#include <chrono>
#include <thread>

namespace {

// The answer bodies spell this value out as text, so a change here needs the same change in them
// and in the /later route.
constexpr int32_t kNow = 1700000000;

class OfflineStepTest : public ClockTest {
protected:
	// Adds the server to the base fixture. Tests that restart the clock in a loop call
	// ClockTest::SetUp instead, so the routes and the server are set up once per test.
	void SetUp() override
	{
		ClockTest::SetUp();
		server.routes().Get("/fail", [](const httplib::Request&, httplib::Response& r) { r.status = 500; });
		server.routes().Get("/later", [](const httplib::Request&, httplib::Response& r) {
			r.set_content(R"({"data":{"t":"1700000600"}})", "application/json");
		});
		server.start();
	}

	// The timers as a loaded save left them, and the stamp it carried.
	void loadSave(int32_t storedTime)
	{
		clock->LoadStamp(storedTime);
		clock->StartTime(false);
		clock->SetLeftTime(100);
		clock->rewardAdTime = 50;
		owners.taskTime = {30, 0};
	}

	void settle()
	{
		// The request is only started here. Stepping the engine lets its answer reach the clock,
		// and the ten-second limit in real time turns a lost answer into a failure instead of a
		// hang.
		clock->OfflineTime();
		const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
		while (!clock->OfflineDone() && std::chrono::steady_clock::now() < giveUp) {
			engine->step(0.02);
			std::this_thread::sleep_for(std::chrono::milliseconds(1));
		}
		// A failed ASSERT leaves only this helper; the calling test carries on with its own
		// checks.
		ASSERT_TRUE(clock->OfflineDone());
	}

	int64_t storedTime() const { return clock->StampNow(); }

	LoopbackServer server;
};

} // namespace

TEST_F(OfflineStepTest, EachAnswerPaysAdvancesSavesAndStoresAsItShould)
{
	struct Case {
		const char* name;
		const char* path;
		std::string body;
		std::vector<int64_t> paid;
		int32_t shopAfter;
		int saves;
		int32_t timeAfter;
	};
	const int32_t away = kNow - 2000;
	// The stored stamp lies 2000 s back. With 100 s left, the shop countdown ends 1900 s before
	// the return, and 1700 is 3600 - 1900, so it starts over rather than resting at 0. The
	// 13-digit number must give the same stamp as the 10-digit text. The last answer lies 8000 s
	// before the stamp: it pays nothing and keeps the stamp, yet still saves.
	const Case cases[] = {
		{"a good answer", "/answer", R"({"data":{"t":"1700000000"}})", {2000}, 1700, 1, kNow},
		{"a number token", "/answer", R"({"data":{"t":1700000000123}})", {2000}, 1700, 1, kNow},
		{"a server error", "/fail", "", {}, 100, 0, away},
		{"not JSON", "/answer", "<html>busy</html>", {}, 100, 0, away},
		{"t too short", "/answer", R"({"data":{"t":"17000"}})", {}, 100, 0, away},
		{"t negative", "/answer", R"({"data":{"t":"-1700000000"}})", {}, 100, 0, away},
		{"a time before the stored one", "/answer", R"({"data":{"t":"1699990000"}})", {}, 100, 1, away},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.name);
		TearDown();
		// Replaced before SetUp, which puts the clock pointer into the new object. The assignment
		// keeps the object's address.
		owners = FakeOwners{};
		ClockTest::SetUp();
		server.setAnswer(c.body);
		clock->timeURL = server.url(c.path);
		loadSave(away);

		settle();
		EXPECT_EQ(owners.offlinePaid, c.paid) << "nothing is paid on a bad answer";
		EXPECT_EQ(clock->LeftTime(), c.shopAfter);
		EXPECT_EQ(owners.saves, c.saves);
		EXPECT_EQ(storedTime(), c.timeAfter);

		// Whatever the answer, the free-diamond ad and the refused task count
		// on from where the save left them.
		run(1);
		// A settled absence of 2000 s has run both out instead.
		const bool settled = !c.paid.empty();
		// The ad had 50 s left, so one second of play leaves 49, while 2000 s away use it up and
		// report it ready once.
		EXPECT_EQ(clock->RewardAdTime(), settled ? 0 : 49);
		EXPECT_EQ(owners.adReady, settled ? 1 : 0);
		// A settled absence resets task 0, but the fake only records that, so the 30 from loadSave
		// stays.
		EXPECT_EQ(owners.taskTime[0], settled ? 30 : 29);
		EXPECT_EQ(owners.taskResets, settled ? std::vector<int32_t>{0} : std::vector<int32_t>{});
	}
}

TEST_F(OfflineStepTest, AGoodStartIsLoggedAndSettledOnlyOnce)
{
	LogCapture log;
	server.setAnswer(R"({"data":{"t":"1700000000"}})");
	clock->timeURL = server.url("/answer");
	loadSave(kNow - 2000);
	settle();
	EXPECT_TRUE(log.has("Time::Off-Line Time:2000"));
	EXPECT_EQ(owners.adReady, 1) << "the 50 s left on the free-diamond ad passed while away";
	EXPECT_EQ(owners.taskResets, std::vector<int32_t>{0});

	// A second request after the first was settled must not pay the same 2000 s again.
	clock->OfflineTime();
	run(1);
	EXPECT_EQ(owners.offlinePaid.size(), 1u);
}

TEST_F(OfflineStepTest, QuitSavesWhateverTheAnswerAndMovesTheStampOnlyOnceTheStartWasSettled)
{
	struct Case {
		const char* what;
		bool settleFirst;
		const char* quitPath;
		int64_t stampAfter;
	};
	// The second case gets no time from the server, so the 30 s run after settling are added to
	// the settled stamp. In the third, even a good answer must not move the stamp, or the 2000 s
	// would never be paid.
	const Case cases[] = {
		{"settled, a good answer at quit", true, "/later", kNow + 600},
		{"settled, no answer at quit: the time played counts", true, "/fail", kNow + 30},
		{"quit before the start's answer: the absence is still owed", false, "/later", kNow - 2000},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		TearDown();
		owners = FakeOwners{};
		ClockTest::SetUp();
		server.setAnswer(R"({"data":{"t":"1700000000"}})");
		loadSave(kNow - 2000);
		if (c.settleFirst) {
			clock->timeURL = server.url("/answer");
			settle();
			run(30);
		}
		// Settling has already saved once in two of the cases, so only the difference counts.
		const int savesBefore = owners.saves;
		clock->timeURL = server.url(c.quitPath);
		engine->quit();
		EXPECT_EQ(storedTime(), c.stampAfter);
		EXPECT_EQ(owners.saves, savesBefore + 1);
	}
}

// The clock set forward, back and forward again: each stretch of time is paid once.
TEST_F(OfflineStepTest, AClockThatGoesBackPaysNothingUntilItPassesTheStampAgain)
{
	int64_t now = kNow;
	TimeClock::ConfigureSystemClock([&now] { return now; });
	clock->timeURL.clear();
	struct Step {
		int64_t clockAt;
		std::vector<int64_t> paidSoFar;
		int64_t stampAfter;
	};
	// From a stamp of kNow, ten days pay 864000 s. Five days back gives a negative difference, and
	// the return to day ten gives zero, so neither pays nor moves the stamp. The last step pays
	// just the 600 s beyond it.
	const Step steps[] = {
		{kNow + 10 * 86400, {10 * 86400}, kNow + 10 * 86400},
		{kNow + 5 * 86400, {10 * 86400}, kNow + 10 * 86400},
		{kNow + 10 * 86400, {10 * 86400}, kNow + 10 * 86400},
		{kNow + 10 * 86400 + 600, {10 * 86400, 600}, kNow + 10 * 86400 + 600},
	};
	loadSave(static_cast<int32_t>(kNow));
	bool first = true;
	for (const Step& step : steps) {
		SCOPED_TRACE(step.clockAt - kNow);
		if (!first) {
			// Leaving is recorded before the clock is moved, so it carries the old time.
			clock->RecordGameOut();
			now = step.clockAt;
			ASSERT_TRUE(clock->ComeBack());
			const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
			while (!clock->OfflineDone() && std::chrono::steady_clock::now() < giveUp)
				engine->step(0.02);
		} else {
			now = step.clockAt;
			settle();
			first = false;
		}
		EXPECT_EQ(owners.offlinePaid, step.paidSoFar);
		EXPECT_EQ(storedTime(), step.stampAfter);
	}
	// The configured clock refers to the local variable now, so it has to be dropped before the
	// test returns.
	TimeClock::ConfigureSystemClock({});
}

TEST_F(OfflineStepTest, WithoutAnAddressTheSystemClockServes)
{
	LogCapture log;
	clock->timeURL.clear();
	// A stamp of 0 stands for no earlier session.
	loadSave(0);
	settle();
	ASSERT_TRUE(clock->LastReading());
	EXPECT_EQ(clock->LastReading()->source, net::TimeSource::SystemClock);
	EXPECT_TRUE(log.has("Time::no time address is set; the system clock serves"));
	EXPECT_TRUE(owners.offlinePaid.empty()) << "without a stamp nothing is owed";
	EXPECT_EQ(owners.refreshGoods, 0) << "and no countdown is run down";
	EXPECT_EQ(clock->LeftTime(), 100);
	EXPECT_GT(storedTime(), 1700000000) << "the next start measures from this one";
}

TEST_F(OfflineStepTest, ComingBackSettlesTheTimeAwayOnTheConfiguredClock)
{
	int64_t now = kNow;
	TimeClock::ConfigureSystemClock([&now] { return now; });
	clock->timeURL.clear();
	EXPECT_FALSE(clock->ComeBack()) << "nothing to come back to before the start's step";
	loadSave(kNow - 2000);
	settle();
	ASSERT_EQ(owners.offlinePaid, std::vector<int64_t>{2000});

	// Leaving records the simulated time; three hours later the return pays for them.
	clock->RecordGameOut();
	EXPECT_EQ(storedTime(), kNow);
	// Adds 10800 s on top of the recorded leaving time, which is the second amount expected below.
	now += 3 * 3600;
	ASSERT_TRUE(clock->ComeBack());
	EXPECT_FALSE(clock->ComeBack()) << "one return at a time";
	const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
	while (!clock->OfflineDone() && std::chrono::steady_clock::now() < giveUp)
		engine->step(0.02);
	EXPECT_EQ(owners.offlinePaid, (std::vector<int64_t>{2000, 3 * 3600}));
	EXPECT_EQ(storedTime(), kNow + 3 * 3600);
	TimeClock::ConfigureSystemClock({});
}

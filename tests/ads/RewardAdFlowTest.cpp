/*
 * Plays both the ad service and the frame loop by hand to check when a reward is paid and how
 * often. A request given to show() waits in the flow, the service reports how the ad ended, and a
 * following flow.update() on the main thread calls the grant callback. The local video gets there
 * through seconds passed to service.update(), the scripted service when a test tells it to report.
 * The debug switch grants inside show() instead, and a flow without a service grants nothing.
 */
#include "ads/RewardAdFlow.h"

#include "ads/AdSettings.h"
#include "ads/LocalAdService.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

// A service that shows whatever it is asked to and reports only when the test
// says so, from the thread the test chooses.
class ScriptedAdService : public AdService {
public:
	void initialise(const std::string& id) override { initialisedWith = id; }
	void loadRewardedVideo(const std::string&) override
	{
		// Counted even when the load is set to fail, so a test can see how often the flow tried.
		++loads;
		loaded = loadSucceeds;
	}
	bool isLoaded() const override { return loaded; }
	bool show() override
	{
		++shows;
		// The shown video is used up; another show needs another load.
		loaded = false;
		return true;
	}
	void setListener(Listener l) override { listener = std::move(l); }
	// Runs the listener on the calling thread, which is how a test chooses the thread a notice
	// comes from. The flow must have set the listener by then.
	void report(AdNotice notice) { listener(notice); }

	std::string initialisedWith;
	bool loadSucceeds = true;
	bool loaded = false;
	int loads = 0;
	int shows = 0;
	Listener listener;
};

// Keeps each granted request with the thread it was paid on; the two lists grow together and share
// their index.
struct Granted {
	std::vector<RewardRequest> requests;
	std::vector<std::thread::id> threads;

	RewardAdFlow::Grant callback()
	{
		// The callback holds `this`, so a Granted must outlive its flow. The tests declare it
		// before the flow, and so it is destroyed after it.
		return [this](const RewardRequest& r) {
			requests.push_back(r);
			threads.push_back(std::this_thread::get_id());
		};
	}
};

// The second value is the adEvent and the third the hero id. The two requests differ in all three,
// so a grant for the wrong one is noticed.
const RewardRequest kBossReset{RwardAdType::ResetBoss, 3, 0};
const RewardRequest kTraining{RwardAdType::HeroClear, 0, 1017};

} // namespace

TEST(RewardAdFlow, TheLocalVideoGrantsOnceOnTheMainThreadAfterItsEnd)
{
	LocalAdService service(5.0);
	Granted granted;
	RewardAdFlow flow(&service, "1234567890", "1234567890123456", false, granted.callback());
	flow.start();

	ASSERT_EQ(flow.show(kTraining), RewardAdFlow::ShowResult::Showing);
	EXPECT_EQ(flow.show(kBossReset), RewardAdFlow::ShowResult::Busy) << "the running ad keeps its request";
	// Four of the five seconds pass. Whole seconds are exact in a double, so 1.0 is left.
	for (int frame = 0; frame < 4; ++frame) {
		service.update(1.0);
		flow.update();
	}
	EXPECT_TRUE(granted.requests.empty()) << "nothing before the video ends";
	EXPECT_DOUBLE_EQ(service.secondsLeft(), 1.0);

	// The fifth second ends the video in the service, but the flow has not had its update yet.
	service.update(1.0);
	EXPECT_FALSE(service.showing());
	EXPECT_TRUE(granted.requests.empty()) << "the notice waits for the next frame";
	flow.update();
	ASSERT_EQ(granted.requests.size(), 1u);
	EXPECT_EQ(granted.requests[0].type, RwardAdType::HeroClear);
	EXPECT_EQ(granted.requests[0].heroId, 1017);
	EXPECT_FALSE(flow.pending());

	// Ten more seconds, twice the video's length, in which a second payment would show.
	for (int frame = 0; frame < 10; ++frame) {
		service.update(1.0);
		flow.update();
	}
	EXPECT_EQ(granted.requests.size(), 1u);
	// Showing again means a video was loaded after the first was used up; without one the answer
	// would be NotLoaded.
	EXPECT_EQ(flow.show(kBossReset), RewardAdFlow::ShowResult::Showing) << "a new video was loaded";
}

TEST(RewardAdFlow, ClosingTheLocalVideoEarlyGrantsNothing)
{
	LocalAdService service(5.0);
	Granted granted;
	RewardAdFlow flow(&service, "", "", false, granted.callback());
	flow.start();
	ASSERT_EQ(flow.show(kBossReset), RewardAdFlow::ShowResult::Showing);
	// Closed a tenth of a second before the end. The ten seconds that follow would carry a video
	// still running past its 5 s and pay for it.
	service.update(4.9);
	service.close();
	for (int frame = 0; frame < 10; ++frame) {
		service.update(1.0);
		flow.update();
	}
	EXPECT_TRUE(granted.requests.empty());
	EXPECT_FALSE(flow.pending());
}

// Notices arrive on the service's own thread; whatever they say, the reward
// is paid at most once, for the request that was shown, on the main thread.
TEST(RewardAdFlow, NoticesFromAnotherThreadGrantThePendingRequestAtMostOnce)
{
	using N = AdNotice;
	struct Case {
		const char* what;
		bool shown;
		std::vector<AdNotice> notices;
		size_t grants;
	};
	const Case cases[] = {
		{"earned", true, {N::Earned}, 1},
		{"earned twice", true, {N::Earned, N::Earned}, 1},
		{"earned, then closed", true, {N::Earned, N::Closed}, 1},
		{"closed early", true, {N::Closed}, 0},
		{"closed, then a stray earned", true, {N::Closed, N::Earned}, 0},
		{"earned with no ad asked for", false, {N::Earned}, 0},
		{"no notice yet", true, {}, 0},
	};
	const auto mainThread = std::this_thread::get_id();
	for (const Case& c : cases) {
		ScriptedAdService service;
		Granted granted;
		RewardAdFlow flow(&service, "", "", false, granted.callback());
		flow.start();
		if (c.shown) {
			ASSERT_EQ(flow.show(kBossReset), RewardAdFlow::ShowResult::Showing) << c.what;
		}

		std::thread sdk([&] {
			for (AdNotice n : c.notices)
				service.report(n);
		});
		// After the join the notices have all been delivered and the other thread is gone, so the
		// lists can be read here without a lock.
		sdk.join();
		EXPECT_TRUE(granted.requests.empty()) << c.what << ": nothing is granted on the service's thread";

		flow.update();
		// The second update would pay again if the first had left the notice or the request in
		// place.
		flow.update();
		// Ends the test when the count is wrong, since the loop below indexes up to c.grants.
		ASSERT_EQ(granted.requests.size(), c.grants) << c.what;
		for (size_t i = 0; i < c.grants; ++i) {
			EXPECT_EQ(granted.requests[i].type, RwardAdType::ResetBoss) << c.what;
			EXPECT_EQ(granted.requests[i].adEvent, 3) << c.what;
			EXPECT_EQ(granted.threads[i], mainThread) << c.what;
		}
	}
}

TEST(RewardAdFlow, StartLoadsAgainWhenTheFirstLoadFails)
{
	ScriptedAdService service;
	service.loadSucceeds = false;
	// The grant callback is empty because this test never comes to a grant.
	RewardAdFlow flow(&service, "1234567890", "", false, {});
	flow.start();
	EXPECT_EQ(service.initialisedWith, "1234567890");
	// One try and one more from start(). Both fail here, so show() answers NotLoaded without
	// calling the service's show() and keeps no request.
	EXPECT_EQ(service.loads, 2);
	EXPECT_EQ(flow.show(kBossReset), RewardAdFlow::ShowResult::NotLoaded);
	EXPECT_EQ(service.shows, 0);
	EXPECT_FALSE(flow.pending());
}

TEST(RewardAdFlow, TheDebugSwitchGrantsAtOnceWithoutTheService)
{
	ScriptedAdService service;
	Granted granted;
	RewardAdFlow flow(&service, "1234567890", "", true, granted.callback());
	flow.start();
	EXPECT_EQ(flow.show(kTraining), RewardAdFlow::ShowResult::Granted);
	ASSERT_EQ(granted.requests.size(), 1u);
	EXPECT_EQ(granted.requests[0].heroId, 1017);
	// With the switch on, start() does not even initialise the service.
	EXPECT_EQ(service.loads, 0);
	EXPECT_EQ(service.shows, 0);
	EXPECT_TRUE(service.initialisedWith.empty());
}

TEST(RewardAdFlow, AnUnavailableServiceIsNeverLoadedAndGrantsNothing)
{
	AdSettings settings;
	settings.service = AdSettings::kUnavailable;
	EXPECT_EQ(settings.createService(), nullptr);
	settings.service = "some-network";
	EXPECT_EQ(settings.createService(), nullptr) << "an unknown service is unavailable";
	settings.service = AdSettings::kLocal;
	// The temporary that owns the service lives until the check is done, so the cast pointer is
	// compared while its object still exists.
	EXPECT_NE(dynamic_cast<LocalAdService*>(settings.createService().get()), nullptr);

	Granted granted;
	RewardAdFlow flow(nullptr, "", "", false, granted.callback());
	flow.start();
	EXPECT_FALSE(flow.available());
	EXPECT_EQ(flow.show(kTraining), RewardAdFlow::ShowResult::Unavailable);
	// An update without a service must do nothing rather than reach through the null pointer.
	flow.update();
	EXPECT_TRUE(granted.requests.empty());
	EXPECT_FALSE(flow.pending());
}

// Rewarded ads end to end on the real frame loop: a window's request, the
// service's notice from another thread, the grant once on the main thread,
// and what each of the eight rewards pays and reports.

#include "ads/AdEvent.h"
#include "ads/AdLinks.h"
#include "ads/AdManager.h"
#include "ads/JsonLinesAnalytics.h"
#include "ads/LocalAdService.h"

#include "core/GameInit.h"
#include "time/ClockFixture.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <thread>

namespace {

namespace fs = std::filesystem;

// Shows whatever it is asked to; the test makes it report from a thread of its own.
class ThreadedAdService : public AdService {
public:
	void initialise(const std::string&) override {}
	// Loading succeeds at once, so the flag also shows that the manager asked for a video.
	void loadRewardedVideo(const std::string&) override { loaded = true; }
	bool isLoaded() const override { return loaded; }
	bool show() override
	{
		// Showing uses the video up: isLoaded() stays false until the manager loads another.
		loaded = false;
		return true;
	}
	void setListener(Listener l) override { listener = std::move(l); }
	void reportFromAnotherThread(AdNotice notice)
	{
		// The join returns only after the listener has run to its end on the other thread, so a
		// test can check the counts straight afterwards without a race. A listener that waited for
		// the main thread would hang here.
		std::thread([this, notice] { listener(notice); }).join();
	}

	bool loaded = false;
	Listener listener;
};

// The game state a reward depends on. Tests change the fields before a request; the default leader
// level of 14 is what makes the diamond ad pay 12.
class FakeContext : public IAdRewardContext {
public:
	int32_t LeaderLevel() const override { return leaderLevel; }
	bool IsBossChallenge() const override { return bossChallenge; }
	int32_t SelectedHeroId() const override { return heroId; }

	int32_t leaderLevel = 14;
	bool bossChallenge = false;
	int32_t heroId = 1003;
};

// Keeps every payload of one key and the thread it arrived on.
struct Received {
	void On(const MessageData* data)
	{
		// A message without data is kept as an empty payload, so the number of payloads still
		// equals the number of messages.
		payloads.push_back(data ? *data : MessageData());
		threads.push_back(std::this_thread::get_id());
	}
	std::vector<MessageData> payloads;
	std::vector<std::thread::id> threads;
};

class AdManagerTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		// The process id keeps test programs running side by side apart. Tests of one process
		// share the name, hence the removal before the folder is made.
		folder = fs::temp_directory_path() / ("agency-ads-" + std::to_string(::getpid()));
		fs::remove_all(folder);
		fs::create_directories(folder);
		// The requested kind lives in statics that outlast a test, so the last test's choice is
		// cleared first.
		AdEvent::Reset();
		// The game's wiring keeps the ads' link to the clock in step with it; these tests have
		// no game, so they stand in for it.
		TimeClock::Watch([](TimeClock* made) { AdLinks::Get().clock = made; });
		bus.Init();
		// The bus is given the address of a map entry. std::map never moves its entries, so these
		// stay valid when count() adds further keys.
		for (std::string_view key : {MessageName::MSG_ADDITEM, MessageName::MSG_SHOWMAINWINEREWARD,
				 MessageName::MSG_REFRESHADSTATE, MessageName::MSG_TRAININGBYAD, MessageName::MSG_CHALLENGEWATCHAD,
				 MessageName::MSG_RESETBOXBYAD, MessageName::MSG_ADDDANMAKUBYAD})
			bus.Register(key, &received[std::string(key)], &Received::On);
	}
	void TearDown() override
	{
		// The engine must go first: as a member declared before the bus, owners and context, it
		// would otherwise be destroyed after them, while the clock and the manager were given
		// pointers to them.
		engine.reset();
		// The debug switch and the configuration are process-wide. The new-game test does not go
		// through start(), so nothing else would put the switch back for it.
		GameInit::isDebug = false;
		AdManager::Configure({});
		fs::remove_all(folder);
	}

	// A started game: the clock with fake owners, and the ad manager after one frame.
	void start(std::unique_ptr<AdService> service = nullptr, bool debug = false)
	{
		GameInit::isDebug = debug;
		AdManagerSettings settings;
		// Short enough to watch in a test: 2 s is an early close, 5.1 s is past the end.
		settings.ads.localVideoSeconds = 5.0;
		settings.dataFolder = folder;
		// The settings and the service are handed over before Instance() is first asked for the
		// manager. With a null service the manager runs the local video, which LocalService() then
		// returns.
		AdManager::Configure(std::move(settings), std::move(service));
		engine = std::make_unique<platform::Engine>();
		clock = TimeClock::Instance();
		clock->offlineAtStart = false;
		clock->bus = &bus;
		owners.clock = clock;
		owners.bossLeft = {0, 900};
		// The manager is not passed here, being fetched only on the next line; the first test
		// checks that links.ad points to it once start() has returned.
		clock->links = ClockLinks{&owners, &owners, &owners, &owners, &owners, &owners, &owners, nullptr};
		ads = AdManager::Instance();
		ads->bus = &bus;
		ads->context = &context;
		clock->StartTime(false);
		engine->step(0.02);
	}
	void run(double seconds)
	{
		// Rounded, because 0.02 has no exact binary form and plain truncation could drop a frame:
		// 1.5 s must give 75 steps, not 74.
		for (int i = 0; i < static_cast<int>(std::llround(seconds / 0.02)); ++i)
			engine->step(0.02);
	}
	// A key that never arrived gets an empty entry here and counts as 0.
	size_t count(std::string_view key) { return received[std::string(key)].payloads.size(); }
	std::vector<nlohmann::json> analyticsLines()
	{
		std::vector<nlohmann::json> lines;
		// Without a file the loop does not run and the result is empty; a line that is not valid
		// JSON throws and fails the test.
		std::ifstream in(folder / JsonLinesAnalytics::kFileName);
		for (std::string line; std::getline(in, line);)
			lines.push_back(nlohmann::json::parse(line));
		return lines;
	}

	fs::path folder;
	std::unique_ptr<platform::Engine> engine;
	MessageManager bus;
	std::map<std::string, Received> received;
	FakeOwners owners;
	FakeContext context;
	TimeClock* clock = nullptr;
	AdManager* ads = nullptr;
};

} // namespace

TEST_F(AdManagerTest, EarnedOnAnotherThreadIsGrantedOnceOnTheMainThread)
{
	auto service = std::make_unique<ThreadedAdService>();
	// Taken before the move, since start() passes the ownership on.
	ThreadedAdService* raw = service.get();
	start(std::move(service));
	EXPECT_TRUE(raw->loaded) << "the first frame loads a video";
	EXPECT_EQ(clock->links.ad, ads) << "the clock calls this manager's AdReady";

	AdEvent::type = RwardAdType::NormalDiamond;
	EXPECT_EQ(ads->ShowRewardAd(), RewardAdFlow::ShowResult::Showing);
	raw->reportFromAnotherThread(AdNotice::Earned);
	EXPECT_EQ(count(MessageName::MSG_ADDITEM), 0u) << "nothing is granted on the service's thread";

	// The notice was already handed over when the reporting thread was joined, so one frame is
	// enough to pay it.
	engine->step(0.02);
	ASSERT_EQ(count(MessageName::MSG_ADDITEM), 1u);
	const Received& added = received[std::string(MessageName::MSG_ADDITEM)];
	EXPECT_EQ(added.payloads[0].intArray, (std::vector<int32_t>{2, 12})) << "leader level 14 pays 14 / 5 + 10";
	EXPECT_EQ(added.threads[0], std::this_thread::get_id());
	const auto& shown = received[std::string(MessageName::MSG_SHOWMAINWINEREWARD)].payloads;
	ASSERT_EQ(shown.size(), 1u);
	// The main window's message carries the same reward as a map: key 2, amount 12.
	ASSERT_NE(shown[0].intDic.find(2), nullptr);
	EXPECT_EQ(*shown[0].intDic.find(2), 12);
	// The payment starts the cool-down: the button goes off, one refresh is sent, the clock holds
	// 300 s and the game is saved once.
	EXPECT_FALSE(ads->isAdReady);
	EXPECT_EQ(count(MessageName::MSG_REFRESHADSTATE), 1u);
	EXPECT_EQ(clock->RewardAdTime(), 300);
	EXPECT_EQ(owners.saves, 1);
	const auto lines = analyticsLines();
	// The checks below read the last two lines, so fewer would index before the start.
	ASSERT_GE(lines.size(), 2u);
	EXPECT_EQ(lines.back()["item"], "获取钻石");
	EXPECT_EQ(lines[lines.size() - 2]["source"], "ad");

	// A second report of the same ad pays nothing.
	raw->reportFromAnotherThread(AdNotice::Earned);
	engine->step(0.02);
	EXPECT_EQ(count(MessageName::MSG_ADDITEM), 1u);

	// The free-diamond button comes back when the 300 s cool-down is over.
	run(299);
	EXPECT_FALSE(ads->isAdReady);
	run(1.5);
	EXPECT_TRUE(ads->isAdReady);
	EXPECT_EQ(count(MessageName::MSG_REFRESHADSTATE), 2u);
}

TEST_F(AdManagerTest, TheLocalVideoPaysOnlyWhenWatchedToItsEnd)
{
	start();
	LocalAdService* local = ads->LocalService();
	ASSERT_NE(local, nullptr);
	AdEvent::type = RwardAdType::ResetBox;
	EXPECT_EQ(ads->ShowRewardAd(), RewardAdFlow::ShowResult::Showing);
	run(2);
	EXPECT_TRUE(local->showing());
	local->close();
	engine->step(0.02);
	EXPECT_EQ(count(MessageName::MSG_RESETBOXBYAD), 0u) << "closed early grants nothing";
	EXPECT_FALSE(ads->Flow().pending());
	EXPECT_EQ(AdEvent::type, RwardAdType::ResetBox) << "the kind is kept for the next request";

	// No kind is set again: this request relies on the ResetBox left over from the closed one.
	EXPECT_EQ(ads->ShowRewardAd(), RewardAdFlow::ShowResult::Showing);
	clock->ChallengePause(true);
	run(5.1);
	clock->ChallengePause(false);
	EXPECT_EQ(count(MessageName::MSG_RESETBOXBYAD), 1u) << "the video runs in real time, even over a paused game";
	// Longer than a whole video, so a repeated payment would show.
	run(6);
	EXPECT_EQ(count(MessageName::MSG_RESETBOXBYAD), 1u);
}

TEST_F(AdManagerTest, EachRewardKindPaysItsOwnThingAndIsReportedByName)
{
	struct Case {
		RwardAdType type;
		// The boss slot for ResetBoss, which comes back in bossResets.
		int32_t adEvent;
		// Changes only the reported name of a resurgence: the challenge boss or the main-line one.
		bool bossChallenge;
		std::string_view key; // the message it sends, if any
		const char* name;
	};
	const Case cases[] = {
		{RwardAdType::HeroLevelUp, 0, false, MessageName::MSG_TRAININGBYAD, "广告升级"},
		{RwardAdType::HeroClear, 0, false, MessageName::MSG_TRAININGBYAD, "广告淬炼"},
		{RwardAdType::ChallengeResurgence, 0, true, MessageName::MSG_CHALLENGEWATCHAD, "挑战boss复活"},
		{RwardAdType::ChallengeResurgence, 0, false, MessageName::MSG_CHALLENGEWATCHAD, "主线boss复活"},
		{RwardAdType::ResetAttribute, 0, false, {}, "刷新直播间属性"},
		{RwardAdType::ResetBoss, 1, false, {}, "挑战boss刷新"},
		{RwardAdType::ResetBox, 0, false, MessageName::MSG_RESETBOXBYAD, "Tibi礼包刷新"},
		{RwardAdType::AddDanmaku, 0, false, MessageName::MSG_ADDDANMAKUBYAD, "看广告添加弹幕"},
	};
	start(nullptr, true);
	// Any value other than 600 would do; it makes the restart by ResetAttribute visible.
	clock->SetDanmakuTime(17);
	for (const Case& c : cases) {
		SCOPED_TRACE(c.name);
		// Two of the keys occur twice in the table and the payloads pile up, so each case checks
		// for one more than before.
		const size_t before = c.key.empty() ? 0 : count(c.key);
		context.bossChallenge = c.bossChallenge;
		AdEvent::type = c.type;
		AdEvent::adEvent = c.adEvent;
		EXPECT_EQ(ads->ShowRewardAd(), RewardAdFlow::ShowResult::Granted) << "the debug switch grants at once";
		if (!c.key.empty()) {
			EXPECT_EQ(count(c.key), before + 1);
		}
		EXPECT_EQ(analyticsLines().back()["item"], c.name);
	}
	const auto& training = received[std::string(MessageName::MSG_TRAININGBYAD)].payloads;
	ASSERT_EQ(training.size(), 2u);
	// In table order: the level-up sends 0, the re-roll 1.
	EXPECT_EQ(training[0].intValue, 0);
	EXPECT_EQ(training[1].intValue, 1);
	EXPECT_EQ(owners.initDanmaku, 1);
	EXPECT_EQ(clock->DanmakuTime(), 600) << "new room attributes restart their countdown";
	EXPECT_EQ(owners.bossResets, std::vector<int32_t>{1});

	// A slot that does not exist resets nothing.
	AdEvent::type = RwardAdType::ResetBoss;
	AdEvent::adEvent = 9;
	ads->ShowRewardAd();
	EXPECT_EQ(owners.bossResets, std::vector<int32_t>{1});
}

TEST_F(AdManagerTest, ANewGameStartsWithTheFreeDiamondAdReady)
{
	for (bool newGame : {true, false}) {
		// Each pass needs a fresh clock and manager. start() is not used, because it calls
		// StartTime itself, and the state before that call is checked here too.
		engine.reset();
		AdManagerSettings settings;
		AdManager::Configure(settings);
		engine = std::make_unique<platform::Engine>();
		ads = AdManager::Instance();
		engine->step(0.02);
		EXPECT_FALSE(ads->isAdReady) << "not known before the save is read";
		TimeClock::Instance()->StartTime(newGame);
		engine->step(0.02);
		EXPECT_EQ(ads->isAdReady, newGame);
	}
	// Whole-number division, one more diamond per five levels: 4 / 5 + 10 is 10, 5 / 5 + 10 is 11.
	for (auto [level, diamonds] : {std::pair{0, 10}, {4, 10}, {5, 11}, {14, 12}, {100, 30}})
		EXPECT_EQ(AdEvent::DiamondAmount(level), diamonds) << level;
}

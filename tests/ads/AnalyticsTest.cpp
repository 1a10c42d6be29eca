/*
 * Sends rewards through a sink that appends JSON lines to a folder, then reads the file back and
 * compares it event by event. The fixture also collects the log, because part of the check is what
 * must stay out of it: the app key and the account. The tests without the fixture pin the names
 * the rewards are reported under, and follow an account id as it is made, kept and replaced
 * through two small read and write functions.
 */
#include "ads/Analytics.h"

#include "ads/AnalyticsAccount.h"
#include "ads/JsonLinesAnalytics.h"
#include "platform/Log.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

// The tests search the file and the log for this text, so it must be one that would not turn up
// there by chance.
const char* const kKey = "0123456789abcdef0123456789abcdef";

class AnalyticsTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		folder = std::filesystem::path(AGENCY_BINARY_DIR) / "test-data" / "analytics"
			/ ::testing::UnitTest::GetInstance()->current_test_info()->name();
		// TearDown leaves the folder in place and the sink appends, so lines from an earlier run
		// would spoil the event counts if they were not removed first.
		std::filesystem::remove_all(folder);
		std::filesystem::create_directories(folder);
		platform::Log::setEnabled(true);
		// The sink holds `this`; TearDown has to take it away before the fixture is destroyed, or
		// later log lines would write into a dead object.
		platform::Log::setSink([this](platform::LogLevel, std::string_view line) { logged.emplace_back(line); });
	}

	void TearDown() override
	{
		platform::Log::setSink({});
		platform::Log::setEnabled(false);
	}

	Analytics make(bool enabled)
	{
		AnalyticsSettings settings;
		settings.enabled = enabled;
		settings.appKey = kKey;
		// The clock is fixed, so the time of each event is known beforehand.
		return Analytics(std::make_unique<JsonLinesAnalytics>(folder, [] { return int64_t{1700000000}; }), settings);
	}

	std::vector<nlohmann::json> lines() const
	{
		// No file gives no lines, without a failure of its own; the callers check the count.
		std::vector<nlohmann::json> out;
		std::ifstream in(folder / JsonLinesAnalytics::kFileName);
		for (std::string line; std::getline(in, line);)
			out.push_back(nlohmann::json::parse(line));
		return out;
	}

	std::string fileText() const
	{
		std::ifstream in(folder / JsonLinesAnalytics::kFileName);
		return std::string(std::istreambuf_iterator<char>(in), {});
	}

	std::filesystem::path folder;
	std::vector<std::string> logged;
};

} // namespace

TEST_F(AnalyticsTest, EachGrantedRewardIsAppendedAsJsonLines)
{
	const std::string account = "5f0c6a1e9b2d4c7e8a1b3c5d7e9f0a2b";
	Analytics analytics = make(true);
	analytics.start(account);
	analytics.reportAdReward(RwardAdType::NormalDiamond, false);
	analytics.reportAdReward(RwardAdType::ChallengeResurgence, true);

	const auto events = lines();
	// The start and the account make two lines and each of the two rewards makes two more: 2 + 2 *
	// 2 = 6. The first reward is at 2 and 3, the second at 4 and 5.
	ASSERT_EQ(events.size(), 6u);
	EXPECT_EQ(events[0]["event"], "start");
	EXPECT_EQ(events[0]["channel"], "test");
	EXPECT_EQ(events[1]["event"], "account");
	EXPECT_EQ(events[2]["event"], "reward");
	EXPECT_EQ(events[2]["amount"], 1);
	EXPECT_EQ(events[2]["source"], "ad");
	EXPECT_EQ(events[3]["event"], "purchase");
	EXPECT_EQ(events[3]["item"], "获取钻石");
	EXPECT_EQ(events[3]["quantity"], 1);
	EXPECT_EQ(events[3]["price"], 1);
	// The second reward was reported with true, which picks the boss-challenge name instead of the
	// main-line one.
	EXPECT_EQ(events[5]["item"], "挑战boss复活");
	// Event 0 is written before the account is announced, so the check starts at 1.
	for (size_t i = 1; i < events.size(); ++i)
		EXPECT_EQ(events[i]["account"], account);
	EXPECT_EQ(events[4]["time"], 1700000000);

	// The key stays in the settings; neither it nor the account reaches the log.
	EXPECT_EQ(fileText().find(kKey), std::string::npos);
	// With an empty log the loop below would pass without having checked a line.
	ASSERT_FALSE(logged.empty());
	for (const std::string& line : logged) {
		EXPECT_EQ(line.find(kKey), std::string::npos) << line;
		EXPECT_EQ(line.find(account), std::string::npos) << line;
	}
}

TEST_F(AnalyticsTest, TheSwitchOffSendsNothing)
{
	Analytics analytics = make(false);
	analytics.start("5f0c6a1e9b2d4c7e8a1b3c5d7e9f0a2b");
	analytics.reportAdReward(RwardAdType::ResetBox, false);
	EXPECT_FALSE(analytics.enabled());
	// There must be no file at all, not merely an empty one, so the start event is held back too.
	EXPECT_FALSE(std::filesystem::exists(folder / JsonLinesAnalytics::kFileName));
}

TEST_F(AnalyticsTest, AnUnwritableFolderLosesOnlyTheEvents)
{
	// SetUp made `folder` but not the two levels below it, so the file cannot be opened.
	JsonLinesAnalytics sink(folder / "missing" / "deeper", [] { return int64_t{0}; });
	sink.start(kKey, "test");
	sink.onReward(1, "ad");
	// Two events were lost, the start and the reward, yet the log has one line.
	EXPECT_EQ(logged.size(), 1u) << "said once, not per event";
}

TEST(AnalyticsNames, OneNamePerReward)
{
	// The first name is for a main-line fight, the second for a boss challenge; they differ for
	// ChallengeResurgence and are equal for the rest.
	const std::map<RwardAdType, std::pair<std::string, std::string>> names = {
		{RwardAdType::NormalDiamond, {"获取钻石", "获取钻石"}},
		{RwardAdType::HeroLevelUp, {"广告升级", "广告升级"}},
		{RwardAdType::HeroClear, {"广告淬炼", "广告淬炼"}},
		{RwardAdType::ChallengeResurgence, {"主线boss复活", "挑战boss复活"}},
		{RwardAdType::ResetAttribute, {"刷新直播间属性", "刷新直播间属性"}},
		{RwardAdType::ResetBoss, {"挑战boss刷新", "挑战boss刷新"}},
		{RwardAdType::ResetBox, {"Tibi礼包刷新", "Tibi礼包刷新"}},
		{RwardAdType::AddDanmaku, {"看广告添加弹幕", "看广告添加弹幕"}},
	};
	for (const auto& [type, name] : names) {
		EXPECT_EQ(Analytics::rewardName(type, false), name.first);
		EXPECT_EQ(Analytics::rewardName(type, true), name.second);
	}
	// 8 is one past AddDanmaku, the last kind, and has no name. The two checks after it pin the
	// numbers themselves, so a kind inserted in the middle fails here.
	EXPECT_EQ(Analytics::rewardName(static_cast<RwardAdType>(8), false), "");
	EXPECT_EQ(static_cast<int32_t>(RwardAdType::AddDanmaku), 7);
	EXPECT_EQ(static_cast<int32_t>(RwardAdType::ChallengeResurgence), 3);
}

TEST(AnalyticsAccount, ARandomIdIsMadeOnceAndKept)
{
	std::map<std::string, std::string> store;
	// A map plays the preferences: an absent key reads as nullopt, which is how load() learns that
	// no id was saved.
	auto read = [&](std::string_view key) -> std::optional<std::string> {
		const auto it = store.find(std::string(key));
		return it == store.end() ? std::nullopt : std::optional(it->second);
	};
	auto write = [&](std::string_view key, const std::string& value) { store[std::string(key)] = value; };

	const std::string first = AnalyticsAccount::load(read, write);
	EXPECT_TRUE(AnalyticsAccount::isValid(first)) << first;
	EXPECT_EQ(store[AnalyticsAccount::kPreferenceKey], first);
	EXPECT_EQ(AnalyticsAccount::load(read, write), first) << "kept across starts";

	std::map<std::string, std::string> otherInstall;
	// This reader never finds a value, as on a first start, so load() has to make a new id, and
	// two random ids must differ.
	auto readOther = [&](std::string_view) -> std::optional<std::string> { return std::nullopt; };
	auto writeOther = [&](std::string_view key, const std::string& value) { otherInstall[std::string(key)] = value; };
	EXPECT_NE(AnalyticsAccount::load(readOther, writeOther), first);

	// A stored text that is no id is replaced and the new id saved over it, so the next start
	// reads a valid one.
	store[AnalyticsAccount::kPreferenceKey] = "not an id";
	const std::string replaced = AnalyticsAccount::load(read, write);
	EXPECT_TRUE(AnalyticsAccount::isValid(replaced));
	EXPECT_EQ(store[AnalyticsAccount::kPreferenceKey], replaced);
}

// The welcome-back summary on the main screen after a simulated absence: the time away, the cap
// when the absence passed it, each currency earned (already paid when the summary opens) and
// what became ready meanwhile; closing it by any path changes no balance, and an absence too
// short to pay anything shows nothing.

#include "MainScreenFixture.h"

#include "battle/HeroLiveManager.h"
#include "hero/Hero.h"
#include "save/SaveCenter.h"
#include "time/TimeClock.h"
#include "ui/framework/UIBase.h"

#include "toolkit/Controller.h"

#include <chrono>
#include <thread>

class WelcomeBackTest : public MainScreenFixture {
protected:
	void SetUp() override
	{
		TimeClock::ConfigureSystemClock([this] { return now; });
		ASSERT_NO_FATAL_FAILURE(StartMain("welcomeback"));
		clock = TimeClock::Existing();
		hero = Streamer(1001);
		ASSERT_TRUE(map->AddHero(hero, Cell{0, 0, 0}));
		Frames(2);
	}
	void TearDown() override
	{
		MainScreenFixture::TearDown();
		TimeClock::ConfigureSystemClock({});
	}
	// The player leaves, is away for `seconds`, and comes back.
	void AwayFor(int64_t seconds)
	{
		clock->RecordGameOut();
		now += seconds;
		ASSERT_TRUE(clock->ComeBack());
		for (int i = 0; i < 2000 && !clock->OfflineDone(); ++i) {
			std::this_thread::sleep_for(std::chrono::milliseconds(1));
			Frames(1);
		}
		ASSERT_TRUE(clock->OfflineDone());
		Frames(2);
	}
	int64_t Earned(int64_t seconds) const
	{
		const int64_t paid = std::min<int64_t>(seconds, HeroLiveManager::kOfflineCap);
		return paid / hero->liveInfo.intervalTime * hero->FinalReward[1];
	}
	MainRewardList& Summary() { return win->rewardList; }

	int64_t now = 1'700'000'000;
	TimeClock* clock = nullptr;
	std::shared_ptr<Hero> hero;
};

TEST_F(WelcomeBackTest, AnAbsenceIsPaidOnceAndTheSummaryShowsItWithoutPayingAgain)
{
	const int32_t currency = hero->FinalReward[0];
	ASSERT_GT(hero->liveInfo.intervalTime, 0);
	const int64_t before = items->Count(currency);
	const int64_t away = 5 * 3600;
	ASSERT_NO_FATAL_FAILURE(AwayFor(away));

	ASSERT_TRUE(Summary().IsSummary());
	EXPECT_EQ(items->Count(currency), before + Earned(away)) << "paid when it was computed, before any tap";
	EXPECT_EQ(Part(win, "Label_reward/title")->text(), LanguageManager::GetString(6110));
	EXPECT_EQ(Part(win, "Label_reward/away")->text(), UIBase::FillText(LanguageManager::GetString(6111), {"5小时0分"}));
	EXPECT_EQ(Part(win, "Label_reward/cap")->text(), UIBase::FillText(LanguageManager::GetString(6112), {"4"}));
	ASSERT_EQ(Summary().Rows().size(), 1u);
	EXPECT_EQ(Summary().Rows()[0], (std::array<int32_t, 2>{currency, static_cast<int32_t>(Earned(away))}));
	// Five hours run the shop's half-hour refresh down at least once.
	EXPECT_NE(Part(win, "Label_reward/ready")->text().find(LanguageManager::GetString(6113)), std::string::npos) << Part(win, "Label_reward/ready")->text();
	EXPECT_EQ(clock->StampNow(), now) << "a restart now finds no absence to pay";
	// The preference mirrors the stamp once the save holding it is on disk.
	SaveCenter* save = SaveCenter::Existing();
	for (int i = 0; i < 50 && (save->IsSaving() || save->HasPendingSave()); ++i) {
		save->WaitForWriter(5.0);
		Frames(1);
	}
	Frames(1);
	EXPECT_EQ(engine.preferences().getInt(TimeClock::kTimePreference, 0), now);

	// Closing by the mask outside the panel keeps every balance.
	const int64_t after = items->Count(currency);
	const int64_t diamonds = items->Count(ItemManager::kDiamond);
	PressAt({320.0f, 120.0f});
	EXPECT_FALSE(Summary().IsOpen());
	EXPECT_EQ(items->Count(currency), after);
	EXPECT_EQ(items->Count(ItemManager::kDiamond), diamonds);

	// No time away pays nothing and shows nothing.
	ASSERT_NO_FATAL_FAILURE(AwayFor(0));
	EXPECT_FALSE(Summary().IsOpen());
	EXPECT_EQ(items->Count(currency), after);

	// A short absence under the cap: no cap line; closed by its button, nothing changes either.
	const int64_t shortAway = 10 * 60 + 20;
	ASSERT_NO_FATAL_FAILURE(AwayFor(shortAway));
	ASSERT_TRUE(Summary().IsSummary());
	EXPECT_EQ(Part(win, "Label_reward/away")->text(), UIBase::FillText(LanguageManager::GetString(6111), {"10分20秒"}));
	EXPECT_EQ(Part(win, "Label_reward/cap")->text(), "");
	EXPECT_EQ(items->Count(currency), after + Earned(shortAway));
	Press(Part(win, "Label_reward/Btn_confirm"));
	EXPECT_FALSE(Summary().IsOpen());
	EXPECT_EQ(items->Count(currency), after + Earned(shortAway));
}

// The same payout's rows sent again (or any other sender's rows) are a plain reward list, never a
// second summary.
TEST_F(WelcomeBackTest, ASummaryIsShownOncePerPayout)
{
	ASSERT_NO_FATAL_FAILURE(AwayFor(3600));
	ASSERT_TRUE(Summary().IsSummary());
	Press(Part(win, "Label_reward/Btn_confirm"));
	platform::OrderedMap<int32_t, int32_t> rows;
	rows.set(ItemManager::kDiamond, 3);
	Bus().Send(MessageName::MSG_SHOWMAINWINEREWARD, MessageData(rows));
	ASSERT_TRUE(Summary().IsOpen());
	EXPECT_FALSE(Summary().IsSummary());
	EXPECT_EQ(Part(win, "Label_reward/title")->text(), LanguageManager::GetString(6120));
}

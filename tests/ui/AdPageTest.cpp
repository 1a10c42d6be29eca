// The built-in ad on screen, on the real window tree: the full-screen page
// with its countdown, the skip that pays nothing and says so, and the close
// button that appears with the reward and hands it over on the next frame.

#include "GameFixture.h"

#include "ads/AdEvent.h"
#include "ads/AdManager.h"
#include "ads/LocalAdService.h"
#include "game/GameManager.h"
#include "data/LanguageManager.h"
#include "develop/LeaderManager.h"
#include "economy/ItemManager.h"
#include "ui/ads/AdPage.h"

#include "toolkit/Component.h"
#include "toolkit/ProgressBar.h"

namespace {

constexpr int32_t kDiamonds = 2;

// Each test launches the game, attaches the page and then steps frames by hand. The expected
// values fit a one-second ad and frames of 0.02 s, so frame counts stand for ad time: 25 frames
// are half the video. Payment is judged by comparing the diamond count with one taken before the
// ad.
class AdPageTest : public GameFixture {
protected:
	void SetUp() override
	{
		GameFixture::SetUp();
		ASSERT_NO_FATAL_FAILURE(Launch("adpage", true));
		items = GameManager::Existing()->itemMgr();
		ads = AdManager::Existing();
		page = AdPage::Attach();
		ASSERT_NE(page, nullptr);
		ASSERT_NE(page->View(), nullptr) << "the page is drawn from the public package";
		Frames(1);
		ASSERT_TRUE(ads->LocalService()->isWatched());
		ASSERT_FALSE(page->View()->visible()) << "no page before an ad";
	}
	void TearDown() override
	{
		// The ad type set by AskForDiamonds is shared state outside the fixture, so it is reset
		// here, before the base teardown.
		AdEvent::Reset();
		GameFixture::TearDown();
	}
	// What the main window's free-diamond button asks for.
	void AskForDiamonds()
	{
		// The type goes in before the request. A failed ASSERT here leaves only this helper, which
		// is why callers wrap it in ASSERT_NO_FATAL_FAILURE.
		AdEvent::type = RwardAdType::NormalDiamond;
		ASSERT_EQ(ads->ShowRewardAd(), RewardAdFlow::ShowResult::Showing);
		Frames(1);
		ASSERT_TRUE(page->Showing());
		ASSERT_TRUE(page->View()->visible());
	}
	// A part of the page by its path in the layout.
	template <class T = toolkit::Component>
	T* AdPart(std::string_view path)
	{
		// A missing page, a missing view, a wrong path and a part of another type all end as null.
		// The check is an EXPECT because a gtest ASSERT cannot be used in a function that returns
		// a value.
		T* found = page && page->View() ? dynamic_cast<T*>(page->View()->find(path)) : nullptr;
		EXPECT_NE(found, nullptr) << "no part at " << path;
		return found;
	}

	AdManager* ads = nullptr;
	AdPage* page = nullptr;
};

} // namespace

TEST_F(AdPageTest, AnAdSkippedBeforeItsEndPaysNothingAndSaysSo)
{
	const int64_t diamonds = items->Count(kDiamonds);
	ASSERT_NO_FATAL_FAILURE(AskForDiamonds());
	EXPECT_TRUE(AdPart("Com_ad/Btn_skip")->visible());
	EXPECT_FALSE(AdPart("Com_ad/Btn_close")->visible()) << "no close before the reward is earned";
	Frames(25); // half the video
	Tap(AdPart("Com_ad/Btn_skip"));
	Frames(5);
	EXPECT_FALSE(page->Showing());
	EXPECT_FALSE(AdPart("Com_ad")->visible());
	ASSERT_TRUE(AdPart("Label_notice")->visible()) << "the player is told";
	EXPECT_EQ(AdPart("Label_notice/title")->text(), LanguageManager::GetString(AdPage::kClosedEarlyText));
	Frames(300); // the notice lingers over four seconds
	EXPECT_EQ(items->Count(kDiamonds), diamonds) << "nothing is paid, even later";
	EXPECT_FALSE(ads->Flow().pending());
	EXPECT_TRUE(ads->isAdReady) << "the free-diamond ad is still there to watch";
	EXPECT_FALSE(page->View()->visible()) << "the notice fades and the page goes";
}

TEST_F(AdPageTest, TheCloseButtonComesWithTheRewardWhichIsPaidOnTheFrameAfterTheClose)
{
	const int64_t diamonds = items->Count(kDiamonds);
	ASSERT_NO_FATAL_FAILURE(AskForDiamonds());
	EXPECT_EQ(AdPart("Com_ad/Txt_countdown")->text(), AdPage::CountdownText(1.0));
	// With the frame run in AskForDiamonds this makes 31 frames, or 0.62 s, hence the 62 on the
	// bar. The countdown rounds up, so 1.0 and 0.4 both read 1, and it is the bar that shows time
	// passing.
	Frames(30);
	EXPECT_EQ(AdPart("Com_ad/Txt_countdown")->text(), AdPage::CountdownText(0.4));
	EXPECT_NEAR(AdPart<toolkit::ProgressBar>("Com_ad/Bar_time")->value(), 62, 2.5) << "the bar fills with the seconds";
	// Now 56 frames, 1.12 s, have run, which is past the end of the video.
	Frames(25);
	ASSERT_TRUE(page->Showing()) << "the page waits for the player once the video has ended";
	EXPECT_TRUE(AdPart("Com_ad/Btn_close")->visible());
	EXPECT_FALSE(AdPart("Com_ad/Btn_skip")->visible());
	EXPECT_EQ(AdPart("Com_ad/Txt_countdown")->text(), LanguageManager::GetString(AdPage::kEarnedText));
	Frames(100);
	EXPECT_EQ(items->Count(kDiamonds), diamonds) << "the reward waits for the close";

	// The button's own handler, outside a frame: the close only queues the reward.
	ASSERT_TRUE(AdPart("Com_ad/Btn_close")->onStage());
	page->Close();
	EXPECT_FALSE(page->Showing());
	EXPECT_EQ(items->Count(kDiamonds), diamonds) << "queued at the close";
	Frames(1);
	EXPECT_EQ(items->Count(kDiamonds), diamonds + AdEvent::DiamondAmount(GameManager::Existing()->leaderMgr()->Level()))
		<< "granted on the next frame";
	EXPECT_FALSE(ads->isAdReady);
	// The long wait shows that the reward is granted once and not again on later frames.
	Frames(200);
	EXPECT_EQ(items->Count(kDiamonds), diamonds + AdEvent::DiamondAmount(GameManager::Existing()->leaderMgr()->Level()));
}

TEST_F(AdPageTest, APageThatGoesWithTheRewardEarnedStillPaysIt)
{
	const int64_t diamonds = items->Count(kDiamonds);
	ASSERT_NO_FATAL_FAILURE(AskForDiamonds());
	// About 1.22 s in all: the reward is earned, but nobody has pressed close.
	Frames(60);
	ASSERT_TRUE(ads->LocalService()->earned());
	// Destroying the scene object stands in for the close. From here the test asks only the ad
	// service and the item count, not the page pointer.
	engine.destroy(engine.find(std::string(AdPage::kName)));
	Frames(2);
	EXPECT_FALSE(ads->LocalService()->isWatched());
	EXPECT_GT(items->Count(kDiamonds), diamonds);
}

TEST_F(AdPageTest, TheCountdownReadsWholeSecondsRoundedUp)
{
	struct Case {
		double left;
		int64_t shown;
	};
	for (const Case c : {Case{5.0, 5}, Case{4.01, 5}, Case{0.3, 1}, Case{0.0, 0}, Case{-2.0, 0}}) {
		const std::string text = AdPage::CountdownText(c.left);
		EXPECT_NE(text.find(std::to_string(c.shown)), std::string::npos) << c.left << ": " << text;
		// An unfilled "{0}" itself contains a 0, so in the two cases that show zero the search
		// above would pass without this check.
		EXPECT_EQ(text.find("{0}"), std::string::npos);
	}
}

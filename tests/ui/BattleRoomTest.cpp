// The live room's slots and room on the real window tree: the battle team in its three slots
// (locked, open, occupied), a skill released by a tap with its effect and cool-down, the room's
// attributes with their backdrop, totals and countdown, and the refresh-by-ad question.

#include "LiveRoomFixture.h"

#include "ads/AdEvent.h"
#include "ads/AdManager.h"
#include "ads/AdService.h"
#include "battle/DanmakuManager.h"
#include "buff/Skill.h"
#include "core/MessageManager.h"
#include "core/MessageName.h"
#include "data/LanguageManager.h"
#include "hero/Hero.h"
#include "hero/HeroAttribute.h"
#include "hero/HeroManager.h"
#include "time/TimeClock.h"
#include "ui/live/RoomBackdrop.h"

#include "toolkit/Loader.h"

namespace {

// Heard "OpenHeroSelect" payloads.
struct SelectHeard {
	std::vector<int32_t> slots;
	// A message without data is recorded as -1, so a missing payload still leaves an entry that no
	// slot index matches.
	void Listen(const MessageData* data) { slots.push_back(data ? data->intValue : -1); }
};

// An ad service whose video is always ready and reports what the test says.
class ReadyAdService : public AdService {
public:
	void initialise(const std::string&) override {}
	void loadRewardedVideo(const std::string&) override {}
	bool isLoaded() const override { return true; }
	// Only counts the request and reports no notice. Accepting the ad and earning its reward are
	// thus two separate steps, and the test triggers the second itself through the stored
	// listener.
	bool show() override
	{
		++shows;
		return true;
	}
	void setListener(Listener value) override { listener = std::move(value); }

	int shows = 0;
	Listener listener;
};

// Ten frames of 4 pixels fill the 40-pixel picture. At 20 frames a second the strip lasts half a
// second, far less than the five seconds the test waits before it expects the effect to have
// stopped.
std::shared_ptr<const StripFrames> FakeStrip()
{
	auto strip = std::make_shared<StripFrames>();
	strip->picture.key = "test/strip";
	strip->picture.width = 40;
	strip->picture.height = 4;
	strip->frames = 10;
	strip->width = 4;
	strip->height = 4;
	strip->fps = 20;
	return strip;
}

// A loader shows its share as the fill amount, other parts as their horizontal scale. Both read 0
// for empty and 1 for full, so the tests can compare the head and the cool-down bar alike.
float Fill(toolkit::Component* part)
{
	if (auto* loader = dynamic_cast<toolkit::Loader*>(part))
		return loader->fillSettings().amount;
	return part->scale().x;
}

} // namespace

class BattleRoomTest : public LiveRoomFixture {
protected:
	// Adds the streamer over the message bus and then looks it up by id. A failed lookup is
	// recorded but does not stop the test, so the result can be null. The pointer is the
	// manager's, not the caller's.
	Hero* Recruit(int32_t id)
	{
		GameManager::Existing()->MessageMgr()->Send(MessageName::MSG_ADDHERO, MessageData(id));
		Hero* hero = GameManager::Existing()->heroMgr()->GetHero(id);
		EXPECT_NE(hero, nullptr) << id;
		return hero;
	}
	// Looks the parts up again at each call, so a check reads the slot as it is now. The index
	// counts from 0: HeroSlot::slot1 is Slot(0).
	BattleSlots::View Slot(int k) { return SlotParts(win, k); }
};

TEST_F(BattleRoomTest, ASlotTapReleasesTheSkillPlaysItsEffectAndTheCoolDownFillMoves)
{
	Hero* active = Recruit(1003); // an active skill with a 30-second cool-down
	Hero* passive = Recruit(1001);
	ASSERT_TRUE(active && passive);
	battle->ChangeHero(HeroSlot::slot1, active);
	battle->ChangeHero(HeroSlot::slot2, passive);
	// The clip gets its frames before the tap, so that the release has a strip to play.
	Slot(0).effect->setStrip(FakeStrip());
	EXPECT_EQ(Slot(0).state->selectedIndex(), 2) << "drawn on RefreshBattleHero, no frame needed";
	EXPECT_EQ(Slot(0).icon->icon(), "ui://Texture_Head/" + active->info.url);
	EXPECT_EQ(Slot(0).cover->icon(), Slot(0).icon->icon()) << "the cool-down cover is the same head";
	EXPECT_EQ(Slot(0).quality->icon(), "ui://03_Bag/Hero_Quality" + std::to_string(active->heroAttribute->Quality()));
	EXPECT_FLOAT_EQ(Fill(Slot(0).icon), 1.0f) << "a ready skill";
	EXPECT_FLOAT_EQ(Fill(Slot(0).skillCd), 1.0f);
	EXPECT_FLOAT_EQ(Fill(Slot(1).icon), 1.0f) << "no active skill: the head stays whole";
	EXPECT_FLOAT_EQ(Fill(Slot(1).skillCd), 0.0f) << "and the cool-down bar empty";

	Tap(Slot(0).item);
	ASSERT_FALSE(active->skill->isReady) << "the tap released the skill";
	EXPECT_TRUE(Slot(0).effect->playing()) << "the release effect plays in the slot";
	// The fill is the elapsed share of the cool-down, so it starts near 0. The bound of 0.05
	// allows 1.5 of the 30 seconds for frames spent on the tap.
	EXPECT_LT(Fill(Slot(0).skillCd), 0.05f);
	Frames(250); // five seconds of cool-down
	// Taken from the skill's own remaining time, not from the frame count. After five of 30
	// seconds it is about 5 / 30 = 0.17, which clears the 0.1 bound below.
	const float share = (active->skill->SkillCD() - active->skill->LeftTime()) / active->skill->SkillCD();
	EXPECT_GT(share, 0.1f);
	EXPECT_NEAR(Fill(Slot(0).skillCd), share, 0.01f) << "the fill follows RefreshSkillCD";
	EXPECT_NEAR(Fill(Slot(0).icon), share, 0.01f);
	EXPECT_FALSE(Slot(0).effect->playing()) << "the effect played once";

	const float left = active->skill->LeftTime();
	Tap(Slot(0).item);
	EXPECT_FALSE(Slot(0).effect->playing()) << "nothing is released during the cool-down";
	// A second release would put the remaining time back to about 30 seconds. It may only stay or
	// shrink.
	EXPECT_LE(active->skill->LeftTime(), left);

	Tap(Slot(1).item);
	EXPECT_EQ(Part(win, "Label_reward/title")->text(), "这个主播没有主动技能哦~");
	// The same label also shows the locked-slot tip in another colour, so white tells the two
	// kinds of tip apart.
	EXPECT_EQ(Part(win, "Label_reward/title")->color(), toolkit::Color::white());
}

TEST_F(BattleRoomTest, ALockedSlotSaysWhereToUnlockItAndAnOpenOneAsksTheTeamWindowForItself)
{
	SelectHeard heard;
	GameManager::Existing()->MessageMgr()->Register(MessageName::MSG_OPENHEROSELECT, &heard, &SelectHeard::Listen);
	// Two open places make Slot(0) and Slot(1) usable and Slot(2) the first locked one. The taps
	// below rest on this count.
	ASSERT_EQ(battle->BattleHeroCount(), 2);
	EXPECT_EQ(Slot(2).state->selectedIndex(), 0);
	Tap(Slot(2).item);
	EXPECT_EQ(Part(win, "Label_reward/title")->text(), "请在培训界面解锁直播位");
	EXPECT_EQ(Part(win, "Label_reward/title")->color(), BattleSlots::kLockedTip);
	EXPECT_FALSE(ui->IsShowing("TeamWin"));
	EXPECT_TRUE(heard.slots.empty());

	Tap(Slot(1).item);
	EXPECT_TRUE(ui->IsShowing("TeamWin"));
	// The payload is the slot's index from 0, so the second slot sends 1.
	EXPECT_EQ(heard.slots, (std::vector<int32_t>{1}));
	EXPECT_EQ(engine.timeScale(), 1.0) << "outside a challenge time runs on";
	// The listener lives on this test's stack while the bus holds its address, so it has to be
	// removed before the test returns.
	GameManager::Existing()->MessageMgr()->Remove(MessageName::MSG_OPENHEROSELECT, &heard, &SelectHeard::Listen);
}

TEST_F(BattleRoomTest, TheAttributesShowTheirIconsBackdropTotalsAndCountdown)
{
	DanmakuManager* danmaku = DanmakuManager::Existing();
	// Set before the message, because the redraw it causes reads these values: 3 appears as
	// "music" and 12 as "pet".
	danmaku->normalAttribute = {3, 12};
	GameManager::Existing()->MessageMgr()->Send(MessageName::MSG_REFRESHBATTLEATTRIBUTE);
	EXPECT_EQ(Part<toolkit::List>(win, "List_attribute")->itemAt(0)->child("icon")->icon(), "ui://01_Public/music");
	EXPECT_EQ(Part<toolkit::List>(win, "List_attribute")->itemAt(1)->child("icon")->icon(), "ui://01_Public/pet");
	EXPECT_EQ(Part<RoomBackdrop>(win, "label_bg/BgCanvas")->Shown(), "music") << "the backdrop follows the first attribute";

	Hero* hero = Recruit(1003);
	battle->ChangeHero(HeroSlot::slot1, hero);
	Tap(Part<toolkit::List>(win, "List_attribute")->childAt(0));
	// Built from the battle manager's totals instead of fixed numbers, so the check holds whatever
	// the recruited streamer contributes.
	const std::string expected = LanguageManager::GetString(203) + ":" +
		std::to_string(battle->GetBattleMAXAttribute(Idiosyncrasy::music)) + " / " + LanguageManager::GetString(212) +
		":" + std::to_string(battle->GetBattleMAXAttribute(Idiosyncrasy::pet));
	EXPECT_EQ(Part(win, "Label_waveTips/title")->text(), expected);

	// 65 seconds are one minute and five, shown as "1:05"; seconds below ten get a leading zero.
	// The label is read without running a frame, so setting the time has to redraw it at once.
	TimeClock::Existing()->SetDanmakuTime(65);
	EXPECT_EQ(Part(win, "Lable_time")->text(), "1:05");
	TimeClock::Existing()->SetDanmakuTime(9);
	EXPECT_EQ(Part(win, "Lable_time")->text(), "0:09");
}

TEST_F(BattleRoomTest, TheCountdownOffersNewAttributesForAnAdAndOnlyAYesShowsIt)
{
	auto service = std::make_unique<ReadyAdService>();
	// Ownership moves to the ad manager on the next line. This plain pointer stays behind to read
	// the count and to call the listener.
	ReadyAdService* ads = service.get();
	AdManager::Configure({}, std::move(service));
	AdManager::Instance();
	Frames(2);
	TimeClock* clock = TimeClock::Existing();
	// Any start other than 600 would do; it makes the restart at the end visible.
	clock->SetDanmakuTime(42);

	Tap(Part(win, "Lable_time"));
	ASSERT_TRUE(win->AsksQuestion());
	EXPECT_TRUE(Part(win, "Label_popupInfo")->visible());
	EXPECT_EQ(Part(win, "Label_popupInfo/text")->text(), "是否观看广告刷新当前直播间属性");
	Tap(Part(win, "Label_popupInfo/Btn_cancel"));
	EXPECT_FALSE(Part(win, "Label_popupInfo")->visible());
	EXPECT_EQ(ads->shows, 0) << "a no shows no ad";

	Tap(Part(win, "Lable_time"));
	Tap(Part(win, "Label_popupInfo/Btn_confirm"));
	EXPECT_FALSE(Part(win, "Label_popupInfo")->visible());
	EXPECT_EQ(ads->shows, 1);
	EXPECT_EQ(AdEvent::type, RwardAdType::ResetAttribute);
	Tap(Part(win, "Label_popupInfo/Btn_confirm"));
	EXPECT_EQ(ads->shows, 1) << "a closed question does not answer twice";

	// Showing the ad grants nothing here. The reward comes with this notice, and a single frame is
	// too short for the restarted timer to lose a second.
	ads->listener(AdNotice::Earned);
	Frames(1);
	EXPECT_EQ(clock->DanmakuTime(), 600) << "the reward restarts the attribute timer";
}

TEST_F(BattleRoomTest, DuringAChallengeTheTeamWindowOpensOverAPausedGame)
{
	// The lookup gives a pointer to the slot's entry, and the entry itself may hold no boss, so
	// both levels are checked before use.
	std::shared_ptr<Hero>* boss = battle->bossStateDic.find(0);
	ASSERT_TRUE(boss && *boss);
	battle->ChallengeInit(*boss);
	// Payload 2 announces a boss fight, the same value the boss window's fight button sends.
	GameManager::Existing()->MessageMgr()->Send(MessageName::MSG_BOSSCHANGE, MessageData(int32_t{2}));
	Frames(100);
	// Both ways into the team window have to pause the fight. Each round first closes the window
	// and sets time running again, or the second button would pass on the pause the first one left
	// behind.
	for (toolkit::Component* button : {Slot(0).item, Part(win, "Btn_heroSelect")}) {
		ui->CloseWind("TeamWin");
		engine.setTimeScale(1);
		Frames(20);
		Tap(button);
		EXPECT_TRUE(ui->IsShowing("TeamWin")) << button->name();
		EXPECT_EQ(engine.timeScale(), 0.0f) << button->name() << ": the fight waits";
	}
}

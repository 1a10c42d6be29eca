// The boss window on the real window tree: the five boss slots from the battle manager with
// their countdown and ad reset, the fights its buttons start, the level pages by chapter with
// their headers and re-centring on the furthest level.

#include "GameFixture.h"

#include "ads/AdManager.h"
#include "ads/LocalAdService.h"
#include "battle/BattleManager.h"
#include "core/MessageManager.h"
#include "core/MessageName.h"
#include "data/DataInit.h"
#include "game/GameManager.h"
#include "hero/Hero.h"
#include "level/LevelManager.h"
#include "time/TimeClock.h"
#include "ui/windows/BattleWin.h"
#include "ui/windows/BossWin.h"

#include "toolkit/List.h"
#include "toolkit/ScrollPane.h"

#include <chrono>
#include <filesystem>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Hears what the window sends on the bus.
struct Heard {
	std::vector<int32_t> bossChange;
	int attributes = 0;
	// A message without data is kept as -1, which matches neither the level payload 1 nor the boss
	// payload 2.
	void OnBossChange(const MessageData* data) { bossChange.push_back(data ? data->intValue : -1); }
	void OnAttribute(const MessageData*) { ++attributes; }
};

} // namespace

class BossWinTest : public GameFixture {
protected:
	// Launches the game, enters the battle panel, looks up the managers, registers the listener
	// and only then shows the window. Messages sent while the window opens are therefore heard
	// too, and tests that count messages clear the record first.
	void SetUp() override
	{
		GameFixture::SetUp();
		// A fatal failure inside a helper ends only that helper. This wrapper ends SetUp as well,
		// so nothing below runs on a game that did not start.
		ASSERT_NO_FATAL_FAILURE(Launch("bosswin", true));
		PanelManager::Instance()->GoToPanel("BattlePanel");
		Frames(30);
		battle = BattleManager::Existing();
		levels = GameManager::Existing()->levelMgr();
		bus = GameManager::Existing()->MessageMgr();
		ASSERT_NE(battle, nullptr);
		ASSERT_NE(levels, nullptr);
		ASSERT_GE(levels->levelList.size(), 3u) << "the shipped tables have several chapters";
		bus->Register(MessageName::MSG_BOSSCHANGE, &heard, &Heard::OnBossChange);
		bus->Register(MessageName::MSG_REFRESHBATTLEATTRIBUTE, &heard, &Heard::OnAttribute);
		win = dynamic_cast<BossWin*>(ui->ShowWind("BossWin"));
		ASSERT_NE(win, nullptr);
		Frames(20); // past the fade-in
	}
	void TearDown() override
	{
		// TearDown also runs when SetUp stopped early, and then the bus may still be null. The
		// listener is removed before the base class takes the game down.
		if (bus) {
			bus->Remove(MessageName::MSG_BOSSCHANGE, &heard, &Heard::OnBossChange);
			bus->Remove(MessageName::MSG_REFRESHBATTLEATTRIBUTE, &heard, &Heard::OnAttribute);
		}
		GameFixture::TearDown();
	}
	// Slot k empty, counting down from `seconds`.
	void Empty(int k, int32_t seconds)
	{
		// The boss and the time are written straight into the manager's tables. RefreshBossSlot
		// then brings the slot's state in line with them, and RefreshBossTime redraws the window,
		// so the order matters.
		battle->bossStateDic.set(k, nullptr);
		battle->bossLeftTimeDic.set(k, seconds);
		battle->RefreshBossSlot(false);
		win->RefreshBossTime();
	}
	// 1 means a boss is waiting, 2 an empty slot counting down. The lookup is not checked, so k
	// must be a slot the manager knows.
	int32_t SlotState(int k) { return *battle->bossSlotDic.find(k); }
	// The boss list's cell of slot k.
	toolkit::Component* Slot(int k) { return Part<toolkit::List>(win, "Com_challenge/List_boss")->itemAt(k); }
	// The page differs from the slot's state number: page 0 shows a waiting boss, 1 the countdown
	// and 2 a locked slot.
	int Page(int k) { return Slot(k)->controller("boss")->selectedIndex(); }
	// Both indices count from 0, while chapters count from 1: LevelItem(0, 2) is the third level
	// of chapter 1.
	toolkit::Component* LevelItem(int page, int index) { return win->PageList(page)->itemAt(index); }
	void ShowLevels()
	{
		// Page 1 of this controller holds the levels, page 0 the bosses.
		PartController(win, "", "type")->setSelectedIndex(1);
		Frames(20);
	}
	bool Open(toolkit::Component* item) { return item->controller("open")->selectedIndex() == 1; }

	BossWin* win = nullptr;
	BattleManager* battle = nullptr;
	LevelManager* levels = nullptr;
	MessageManager* bus = nullptr;
	// The bus keeps this object's address, so it is a member that outlives each test body.
	// Assigning a fresh Heard clears it without breaking the registration.
	Heard heard;
};

TEST_F(BossWinTest, CountdownShowsMinutesAndSecondsWithoutALeadingZero)
{
	// 1745 seconds are 29 minutes and 5 seconds, shown as "29:5" without padding. A negative time
	// counts as zero.
	const std::pair<int, const char*> cases[] = {{1800, "30:0"}, {1745, "29:5"}, {59, "0:59"}, {0, "0:0"}, {-1, "0:0"}};
	for (const auto& [seconds, shown] : cases)
		EXPECT_EQ(BossWin::Countdown(seconds), shown) << seconds;
}

TEST_F(BossWinTest, TheSlotsFollowTheBattleManagerAndAnEmptyOneCountsDownWithTheClock)
{
	// A new game: two bosses waiting, the other three slots locked.
	for (int k = 0; k < 2; ++k) {
		SCOPED_TRACE(k);
		ASSERT_EQ(SlotState(k), 1);
		EXPECT_EQ(Page(k), 0);
		const std::shared_ptr<Hero> boss = *battle->bossStateDic.find(k);
		toolkit::Component* view = Slot(k);
		EXPECT_EQ(view->child("head")->icon(), "ui://Texture_Head/" + boss->info.url);
		EXPECT_EQ(view->child("attribute1")->icon(), "ui://01_Public/" + BattleWin::AttributeName(static_cast<int>(boss->bossAttribute[0])));
		EXPECT_EQ(view->child("reward1")->text(), std::to_string(boss->reward[0][1]));
		// rfind with start position 0 can match only at the very beginning, so this tests the
		// prefix and leaves the quality's number open.
		EXPECT_EQ(view->find("reward1/quality")->icon().rfind("ui://03_Bag/Item_Quality", 0), 0u) << view->find("reward1/quality")->icon();
		EXPECT_EQ(view->find("reward2/icon")->icon().rfind("ui://01_Public/icon_", 0), 0u) << view->find("reward2/icon")->icon();
	}
	for (int k = 2; k < BossWin::kBossSlots; ++k)
		EXPECT_EQ(Page(k), 2) << "slot " << k << " is locked";

	Empty(0, 1800);
	EXPECT_EQ(Page(0), 1);
	EXPECT_EQ(Slot(0)->child("title")->text(), "30:0");
	// Fifty frames make a second, so this is 65 seconds and the slot goes from 1800 to about 1735,
	// "28:55". The tolerance of one covers a tick falling on either side of the last frame.
	Frames(50 * 65);
	const int32_t left = battle->BossLeftTime(0);
	EXPECT_NEAR(left, 1800 - 65, 1);
	EXPECT_EQ(Slot(0)->child("title")->text(), BossWin::Countdown(left)) << "redrawn every second while shown";

	// Hidden, the slot counts on but the window is not told.
	ui->CloseWind("BossWin");
	Frames(50 * 3);
	EXPECT_FALSE(battle->isShowBoss);
	// Three more seconds have passed. Asking for a loss of at least two leaves room for the tick
	// boundary, while the title below must still show the old value.
	EXPECT_LT(battle->BossLeftTime(0), left - 1);
	EXPECT_EQ(Slot(0)->child("title")->text(), BossWin::Countdown(left));
}

TEST_F(BossWinTest, TheFightButtonStartsTheChallengeOfItsBossAndClosesTheWindow)
{
	// Copied before the tap, so the boss can still be compared and read after the fight has
	// started, whatever becomes of its slot.
	const std::shared_ptr<Hero> boss = *battle->bossStateDic.find(1);
	heard = Heard{};
	Tap(Slot(1)->child("Btn_fight"));
	EXPECT_EQ(battle->curState, BattleType::Boss);
	EXPECT_EQ(battle->curBoss, boss);
	EXPECT_EQ(battle->maxScore, 25);
	// Exactly one message, with 2 for a boss fight; a level fight sends 1.
	EXPECT_EQ(heard.bossChange, std::vector<int32_t>{2});
	EXPECT_EQ(heard.attributes, 1);
	Frames(20);
	EXPECT_FALSE(ui->IsShowing("BossWin"));
	ASSERT_TRUE(ui->IsShowing("BattleWin"));
	auto* room = dynamic_cast<BattleWin*>(ui->GetWindow("BattleWin"));
	EXPECT_EQ(PartController(room, "", "Monster")->selectedIndex(), 1) << "the live room shows the challenge";
	EXPECT_EQ(Part(room, "Lable_bossInfo/head")->icon(), "ui://Texture_Head/" + boss->info.url);
}

TEST_F(BossWinTest, AnAdResetRefillsAnEmptySlotOnlyWhenConfirmedAndWatched)
{
	Empty(0, 1800);
	toolkit::Component* resetByAd = Slot(0)->child("ResetByAd");
	// Kept from before the refill and read again after it, so the redraw is expected to update
	// this cell in place.
	toolkit::Component* head = Slot(0)->child("head");

	Tap(resetByAd);
	ASSERT_TRUE(Part(win, "publicPop")->visible());
	EXPECT_EQ(Part(win, "publicPop/title")->text(), "主播们都没有档期和你联动，要看广告提前预约吗？");
	Tap(Part(win, "publicPop/Btn_cancel"));
	EXPECT_FALSE(Part(win, "publicPop")->visible());
	// Two seconds, longer than the 70 frames a watched ad needs below, so a reward that was merely
	// late would show up here.
	Frames(100);
	EXPECT_EQ(SlotState(0), 2) << "cancelled: no ad, no boss";

	Tap(resetByAd);
	Tap(Part(win, "publicPop/Btn_confirm"));
	EXPECT_FALSE(Part(win, "publicPop")->visible());
	ASSERT_TRUE(AdManager::Existing()->LocalService()->showing());
	Frames(70); // the video's second, then the next redraw
	EXPECT_EQ(SlotState(0), 1);
	ASSERT_NE(*battle->bossStateDic.find(0), nullptr);
	EXPECT_EQ(battle->BossLeftTime(0), 0);
	EXPECT_EQ(Page(0), 0) << "the slot shows its new boss";
	EXPECT_EQ(head->icon(), "ui://Texture_Head/" + (*battle->bossStateDic.find(0))->info.url);

	// A boss that the countdown brings while the question is open is not replaced by an ad.
	Empty(1, 1);
	Tap(Slot(1)->child("ResetByAd"));
	// 1.2 seconds outlast the single second left on the slot, so the boss arrives while the
	// question is still open.
	Frames(60);
	ASSERT_EQ(SlotState(1), 1);
	// Holding the old boss keeps its memory in use, so a replacement could not get the same
	// address and pass the comparison at the end.
	const std::shared_ptr<Hero> arrived = *battle->bossStateDic.find(1);
	Tap(Part(win, "publicPop/Btn_confirm"));
	EXPECT_FALSE(AdManager::Existing()->LocalService()->showing());
	// Waits as long as an ad and its refill took above, so a replacement would have happened by
	// now.
	Frames(70);
	EXPECT_TRUE(*battle->bossStateDic.find(1) == arrived) << "the same boss waits";
}

TEST_F(BossWinTest, LevelHeadersFollowTheLevelStateAndOnlyOpenLevelsOpen)
{
	// A reference, because the states set below have to reach the manager's own levels. Changing
	// them directly redraws nothing, hence the explicit SetMaxLevel and RefreshLevelList.
	auto& chapter = *levels->levelList.find(1);
	chapter[0]->state = LevelState::Finished;
	chapter[1]->state = LevelState::UnLock;
	levels->SetMaxLevel(chapter[1].get());
	win->RefreshLevelList();
	ShowLevels();
	// The taps need their headers in view, so the list starts from the top.
	win->PageList(0)->scrollPane()->scrollTop();

	// statePage is 0 for a locked level, 1 for an open one and 2 for a finished one. finishPage is
	// 1 only for the finished level, whose rewards are then hidden.
	struct Case {
		int index;
		int statePage;
		bool opens;
		int finishPage;
	};
	// From the bottom up, so an item that opens never pushes the next one out of view.
	const Case cases[] = {{2, 0, false, 0}, {1, 1, true, 0}, {0, 2, true, 1}};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.index);
		toolkit::Component* item = LevelItem(0, c.index);
		toolkit::Component* top = item->child("top");
		EXPECT_EQ(top->find("title")->text(), "stage" + std::to_string(c.index + 1));
		EXPECT_EQ(top->find("text1")->text(), chapter[static_cast<std::size_t>(c.index)]->info.desc[0]);
		EXPECT_EQ(top->controller("state")->selectedIndex(), c.statePage);
		// Measured before the tap, since an item opens by growing taller. A locked one has to keep
		// this height.
		const float closed = item->height();
		Tap(top);
		Frames(20);
		EXPECT_EQ(Open(item), c.opens);
		EXPECT_EQ(item->height() > closed, c.opens);
		toolkit::Component* bottom = item->child("bottom");
		EXPECT_EQ(bottom->controller("isFinish")->selectedIndex(), c.finishPage);
		EXPECT_EQ(bottom->child("reward1")->shown(), c.finishPage == 0);
		EXPECT_EQ(bottom->child("reward2")->shown(), c.finishPage == 0);
	}

	// Passing level 102 redraws the chapter: 102 finished without rewards, 103 open.
	levels->SetSelectLevel(chapter[1]->id);
	// PassLevel takes no argument and works on the level selected just before. The checks follow
	// without a refresh or a frame, so the call itself has to redraw the list.
	levels->PassLevel();
	EXPECT_EQ(LevelItem(0, 1)->find("top")->controller("state")->selectedIndex(), 2);
	EXPECT_EQ(LevelItem(0, 1)->find("bottom")->controller("isFinish")->selectedIndex(), 1);
	EXPECT_EQ(LevelItem(0, 2)->find("top")->controller("state")->selectedIndex(), 1);
	EXPECT_TRUE(LevelItem(0, 2)->find("top")->touchable());
}

TEST_F(BossWinTest, AnOpenLevelsFightButtonStartsThatLevel)
{
	// No states are prepared here: in a new game the first level is already open.
	ShowLevels();
	toolkit::Component* item = LevelItem(0, 0);
	Tap(item->child("top"));
	Frames(20);
	heard = Heard{};
	Tap(item->find("bottom/Btn_fight"));
	ASSERT_NE(levels->currLevel, nullptr);
	EXPECT_EQ(levels->currLevel->id, levels->levelList.find(1)->front()->id);
	EXPECT_EQ(battle->curState, BattleType::Level);
	EXPECT_EQ(heard.bossChange, std::vector<int32_t>{1});
	EXPECT_EQ(heard.attributes, 1);
	Frames(20);
	EXPECT_FALSE(ui->IsShowing("BossWin"));
	EXPECT_EQ(PartController(ui->GetWindow("BattleWin"), "", "Monster")->selectedIndex(), 1);

	// A locked level is never started, whatever asks.
	heard.bossChange.clear();
	// Calls the window directly, past the header that would not open, so the refusal has to come
	// from the method itself. The first level of chapter 2 is still locked here.
	win->StartLevelChallenge(levels->levelList.find(2)->front()->id);
	EXPECT_TRUE(heard.bossChange.empty());
}

TEST_F(BossWinTest, TheLevelPageReCentresOnTheFurthestLevelWhenChosenAndWhenHidden)
{
	// All of chapter 1 and the first two levels of chapter 2 are finished, which makes 203 the
	// furthest: page 1, item 2, and "2/" in the progress text.
	for (int32_t id : {101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 201, 202})
		levels->GetLevel(id)->state = LevelState::Finished;
	Level* furthest = levels->GetLevel(203);
	ASSERT_NE(furthest, nullptr);
	furthest->state = LevelState::UnLock;
	levels->SetMaxLevel(furthest);
	win->RefreshLevelList();

	ShowLevels();
	EXPECT_EQ(win->CurrentPage(), 1);
	EXPECT_EQ(Part(win, "schedule")->text(), "2/" + std::to_string(levels->GetMaxChapter()));
	toolkit::List* list = win->PageList(1);
	// The level's top edge is the target, but a list cannot scroll past its end. An item at 500 in
	// a list that ends at 300 would be expected at 300.
	EXPECT_FLOAT_EQ(list->scrollPane()->position().y, std::min(LevelItem(1, 2)->y(), list->scrollPane()->maxPosition().y));

	// Wander off: another chapter, an item opened; hiding brings it all back.
	win->ShowPage(0, false);
	Tap(LevelItem(0, 0)->child("top"));
	Frames(20);
	ASSERT_TRUE(Open(LevelItem(0, 0)));
	ui->CloseWind("BossWin");
	Frames(20);
	EXPECT_EQ(win->CurrentPage(), 1);
	EXPECT_FALSE(Open(LevelItem(0, 0)));
	// A closed item is exactly as tall as its header, so no part of the opened body may remain in
	// the layout.
	EXPECT_FLOAT_EQ(LevelItem(0, 0)->height(), LevelItem(0, 0)->child("top")->height());

	// On the boss page nothing moves when hidden.
	ui->ShowWind("BossWin");
	Frames(20);
	// Page 0 is not where the furthest level lies, so a re-centring on hiding would show as a
	// change to page 1.
	win->ShowPage(0, false);
	PartController(win, "", "type")->setSelectedIndex(0);
	ui->CloseWind("BossWin");
	Frames(20);
	EXPECT_EQ(win->CurrentPage(), 0);
}

TEST_F(BossWinTest, OpeningTheLastLevelOfAChapterScrollsItsListToTheBottom)
{
	auto& chapter = *levels->levelList.find(1);
	// Every level is unlocked because the last one would otherwise stay locked and its header
	// would not open.
	for (auto& level : chapter)
		level->state = LevelState::UnLock;
	win->RefreshLevelList();
	ShowLevels();
	toolkit::List* list = win->PageList(0);
	const int last = list->numItems() - 1;
	// Brings the last header into view for the tap. Opening the item then makes the list longer,
	// so this position is no longer the bottom and the list has to scroll again by itself.
	list->scrollPane()->scrollBottom(false);
	Tap(LevelItem(0, last)->child("top"));
	Frames(60);
	ASSERT_TRUE(Open(LevelItem(0, last)));
	// Guards the next check: in a list too short to scroll, both positions would be 0 and the
	// comparison would prove nothing.
	EXPECT_GT(list->scrollPane()->maxPosition().y, 0);
	EXPECT_FLOAT_EQ(list->scrollPane()->position().y, list->scrollPane()->maxPosition().y);
	EXPECT_TRUE(LevelItem(0, last)->find("bottom/Btn_fight")->onStage());
}

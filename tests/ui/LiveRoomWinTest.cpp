// The live room on the real window tree: lane labels drawn from the room's danmaku, taps that hit
// them, kills and escapes that free their lanes, and the pause.

#include "UiFixture.h"

#include "battle/BattleManager.h"
#include "battle/DanmakuManager.h"
#include "battle/MonsterAttribute.h"
#include "core/GameManager.h"
#include "core/Global.h"
#include "core/MessageManager.h"
#include "core/MessageName.h"
#include "hero/Hero.h"
#include "hero/HeroManager.h"
#include "time/TimeClock.h"
#include "data/DataInit.h"
#include "ui/BattleWin.h"
#include "ui/LiveRoomView.h"

#include "toolkit/Component.h"
#include "toolkit/ProgressBar.h"

#include <filesystem>
#include <set>
#include <unistd.h>

namespace fs = std::filesystem;

class LiveRoomWinTest : public UiFixture {
protected:
	void SetUp() override
	{
		UiFixture::SetUp();
		folder = fs::temp_directory_path() / ("agency-liveroom-" + std::to_string(::getpid()));
		fs::remove_all(folder);
		fs::create_directories(folder);
		BootSettings boot;
		boot.dataFolder = folder / "data";
		boot.contentRoot = fs::path(AGENCY_SOURCE_DIR) / "content";
		DataInit::tablesFolder = fs::path(AGENCY_SOURCE_DIR) / "content" / "tables";
		GameBoot::Start(engine, boot);
		Frames(30);
		ui = UIManager::Instance();
		PanelManager::Instance()->GoToPanel("BattlePanel");
		Frames(30);
		win = dynamic_cast<BattleWin*>(ui->GetWindow("BattleWin"));
		battle = BattleManager::Existing();
		ASSERT_NE(win, nullptr);
		ASSERT_NE(battle, nullptr);
		ASSERT_TRUE(ui->IsShowing("BattleWin"));
		// The tests place their own danmaku.
		battle->StopDanmaku(false);
		for (int32_t label : Labels())
			battle->DestroyMonster(label);
		Frames(1);
	}
	void TearDown() override
	{
		GameBoot::Reset();
		fs::remove_all(folder);
		UiFixture::TearDown();
	}
	void Frames(int n)
	{
		for (int i = 0; i < n; ++i)
			engine.step(0.02);
	}
	std::vector<int32_t> Labels()
	{
		std::vector<int32_t> labels;
		for (const auto& [label, object] : battle->monsterDic)
			labels.push_back(label);
		return labels;
	}
	int32_t Place()
	{
		EXPECT_TRUE(battle->Spawn(false, false));
		return std::prev(battle->monsterDic.end())->first;
	}
	void Tap(toolkit::Component* target)
	{
		toolkit::Vec2 at = target->localToRoot({target->width() / 2, target->height() / 2});
		engine.input().pushTouch({platform::TouchPhase::Begin, 0, at.x, at.y});
		engine.input().pushTouch({platform::TouchPhase::End, 0, at.x, at.y});
		engine.step(0.02);
	}
	BattleWin::Lane& LaneOf(int32_t label) { return win->monsterLanes[static_cast<std::size_t>(battle->LabelOf(label)->lane)]; }

	fs::path folder;
	BattleWin* win = nullptr;
	BattleManager* battle = nullptr;
};

TEST_F(LiveRoomWinTest, ATapOnALaneLabelHitsItsDanmakuAndAKillFreesTheLaneAtOnce)
{
	const int32_t label = Place();
	const int lane = battle->LabelOf(label)->lane;
	Monster* monster = battle->MonsterOf(label);
	Frames(200); // four seconds into its scroll, on screen
	BattleWin::Lane& view = LaneOf(label);
	EXPECT_EQ(win->liveRoom->shown[static_cast<std::size_t>(lane)], label);
	EXPECT_GT(view.label->y(), BattleWin::kLaneRestY);
	EXPECT_FALSE(view.label->child("title")->text().empty());
	EXPECT_EQ(view.icon->icon(), std::string(Global::DANMAKUQUALITY) + std::to_string(monster->Quality()));
	EXPECT_EQ(view.bg->icon(), std::string(Global::DANMAKUBG) + std::to_string(monster->Quality()));

	const int32_t before = monster->monsterAttribute->Hp();
	battle->totalAttack = std::max(1, monster->monsterAttribute->Hp() / 2);
	Tap(view.label);
	EXPECT_LT(monster->monsterAttribute->Hp(), before) << "the tap reached the danmaku";
	EXPECT_GT(view.hp1->value(), monster->monsterAttribute->Hp()) << "the bar slides";
	Frames(20);
	EXPECT_DOUBLE_EQ(view.hp1->value(), monster->monsterAttribute->Hp()) << "in 0.3 s";
	if (monster->monsterAttribute->Status() == HealthStatus::FullBlood)
		EXPECT_EQ(view.effect->icon(), "");
	else
		EXPECT_NE(view.effect->icon().find("Broken_"), std::string::npos) << "a hurt danmaku shows cracks";
	int wavesShown = 0;
	for (toolkit::Component* wave : win->waveList)
		wavesShown += wave->visible();
	EXPECT_EQ(wavesShown, 1) << "the hit's number";

	battle->totalAttack = 1 << 30;
	Tap(view.label);
	EXPECT_FALSE(battle->monsterDic.contains(label));
	EXPECT_EQ(win->liveRoom->shown[static_cast<std::size_t>(lane)], 0);
	EXPECT_FLOAT_EQ(view.label->y(), BattleWin::kLaneRestY) << "the lane is free at once, mid-scroll";
	EXPECT_TRUE(win->earnings->visible()) << "the death's payout shows";
	EXPECT_NE(win->earnings->text().find('+'), std::string::npos) << win->earnings->text();
}

TEST_F(LiveRoomWinTest, ADanmakuReachingTheBottomLeavesWithoutRewardAndPauseFreezesIt)
{
	const int32_t label = Place();
	BattleWin::Lane& view = LaneOf(label);
	const int lane = battle->LabelOf(label)->lane;
	Frames(50);
	const float y = view.label->y();
	engine.setTimeScale(0);
	Frames(100);
	EXPECT_FLOAT_EQ(view.label->y(), y) << "the pause freezes the scroll";
	EXPECT_TRUE(battle->monsterDic.contains(label));
	engine.setTimeScale(1);
	const int64_t escaped = battle->escaped;
	Frames(400);
	EXPECT_FALSE(battle->monsterDic.contains(label));
	EXPECT_EQ(battle->escaped, escaped + 1) << "it left as an escape, not a kill";
	EXPECT_EQ(win->liveRoom->shown[static_cast<std::size_t>(lane)], 0);
	EXPECT_FLOAT_EQ(view.label->y(), BattleWin::kLaneRestY);
}

TEST_F(LiveRoomWinTest, ThirtyBusyLanesSkipTheNextSpawnAndNoLaneShowsTwo)
{
	for (int i = 0; i < BattleWin::kLanes; ++i)
		Place();
	EXPECT_FALSE(battle->Spawn(false, false));
	Frames(1);
	std::set<int32_t> shown(win->liveRoom->shown.begin(), win->liveRoom->shown.end());
	EXPECT_EQ(shown.size(), static_cast<std::size_t>(BattleWin::kLanes));
	EXPECT_FALSE(shown.contains(0));
}

TEST_F(LiveRoomWinTest, EightDamageNumbersInOneLifetimeShowSevenAndTheCapHolds)
{
	Frames(60); // the first hit's number has gone
	for (int i = 0; i < 8; ++i)
		win->liveRoom->ShowDamageWave(i == 0 ? 123456789012 : 5);
	int alive = 0;
	bool capped = false;
	for (toolkit::Component* wave : win->waveList) {
		alive += wave->visible();
		capped = capped || (wave->visible() && wave->text() == "99999999");
	}
	EXPECT_EQ(alive, LiveRoomView::kWavesAlive);
	EXPECT_TRUE(capped);
	Frames(300);
	alive = 0;
	for (toolkit::Component* wave : win->waveList)
		alive += wave->visible();
	EXPECT_EQ(alive, 0) << "each number leaves when its animation ends";
}

TEST_F(LiveRoomWinTest, TheSlotsFollowTheTeamAndTheAttributesTheirCountdown)
{
	GameManager::Existing()->MessageMgr()->Send(MessageName::MSG_ADDHERO, MessageData(int32_t{1001}));
	Hero* hero = GameManager::Existing()->heroMgr()->GetHero(1001);
	ASSERT_NE(hero, nullptr);
	ASSERT_EQ(*battle->slotStateDic.find(HeroSlot::slot1), 1) << "the first place is open";
	EXPECT_EQ(win->slots[0].state->selectedIndex(), 1);
	battle->ChangeHero(HeroSlot::slot1, hero);
	Frames(1);
	EXPECT_EQ(win->slots[0].state->selectedIndex(), 2);
	EXPECT_EQ(win->slots[0].icon->icon(), "ui://Texture_Head/" + hero->info.url);

	TimeClock* clock = TimeClock::Existing();
	ASSERT_NE(clock, nullptr);
	Frames(1);
	EXPECT_EQ(win->attributeTime->text(), BattleWin::MinutesSeconds(clock->DanmakuTime()));
	const std::vector<int32_t>& attributes = DanmakuManager::Existing()->normalAttribute;
	ASSERT_GE(attributes.size(), 2u);
	EXPECT_EQ(win->attributeIcons[1]->icon(), "ui://01_Public/" + BattleWin::AttributeName(attributes[1]));
}

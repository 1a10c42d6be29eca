// Levels and boss challenges on the real window tree: the challenge lanes, a level from its
// dialogue to the reward panel, a lost challenge and its one revival, the pause, and leaving.

#include "BattleParts.h"
#include "UiFixture.h"

#include "ads/AdManager.h"
#include "battle/BattleManager.h"
#include "battle/MonsterAttribute.h"
#include "core/GameInit.h"
#include "core/MathUtil.h"
#include "core/MessageManager.h"
#include "core/MessageName.h"
#include "data/DataInit.h"
#include "data/LanguageManager.h"
#include "economy/ItemManager.h"
#include "game/GameManager.h"
#include "goals/GuideManager.h"
#include "hero/Hero.h"
#include "level/LevelManager.h"
#include "time/TimeClock.h"
#include "ui/live/ChallengeView.h"
#include "ui/ads/AdPage.h"
#include "ui/windows/BattleWin.h"

#include "toolkit/Component.h"
#include "toolkit/Controller.h"
#include "toolkit/List.h"
#include "toolkit/ProgressBar.h"
#include "toolkit/Transition.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <unistd.h>

namespace fs = std::filesystem;

// Boots a complete game for each test and plays it through the real battle window. The helpers
// start a boss or level fight, step the engine in frames of 0.02 s and tap components where they
// stand on the screen. The tests then compare what the window shows with the battle rules, the
// challenge clock and the time scale they share. A fight has a fixed order: set-up, for a level
// the dialogue, an opening of under 2 s, then danmaku and a 45 s clock. Tests that need a
// predictable fight wait out the opening before they clear the lanes.
class ChallengeViewTest : public UiFixture {
protected:
	void SetUp() override
	{
		UiFixture::SetUp();
		// StartGame comes first because the ad settings below carry the folder it returns.
		folder = StartGame("challenge");
		AdManagerSettings ads;
		// Half a second is short enough for the Seconds(1) after a tap on the ad button to outlast
		// the whole video.
		ads.ads.localVideoSeconds = 0.5;
		ads.dataFolder = folder;
		AdManager::Configure(std::move(ads));
		AdManager::Instance();
		Frames(30);
		ui = UIManager::Instance();
		PanelManager::Instance()->GoToPanel("BattlePanel");
		Frames(30);
		// The window is looked up after its panel has been opened and given 30 frames. The asserts
		// stop a test here if the window or the battle objects did not come up.
		win = dynamic_cast<BattleWin*>(ui->GetWindow("BattleWin"));
		battle = BattleManager::Existing();
		clock = TimeClock::Existing();
		game = GameManager::Existing();
		ASSERT_NE(win, nullptr);
		ASSERT_NE(battle, nullptr);
		ASSERT_NE(clock, nullptr);
		ASSERT_NE(win->Challenge(), nullptr);
		view = win->Challenge();
		// A finished tutorial unless a test says otherwise: the ad offer, not Tibi's line.
		game->guideMgr()->guideFinished = true;
		// Records the window's guide events in order, so tests can look for an event or check
		// which came last.
		win->onGuide.add([this](int event) { guide.push_back(event); });
	}
	void TearDown() override
	{
		// The game goes down before its data folder is deleted, and the default ad settings
		// replace the ones that point into that folder. The base fixture is torn down last.
		GameBoot::Reset();
		AdManager::Configure({});
		fs::remove_all(folder);
		UiFixture::TearDown();
	}
	void Frames(int n)
	{
		for (int i = 0; i < n; ++i)
			engine.step(0.02);
	}
	// Adding 0.5 rounds to the nearest frame, because the cast alone would drop one whenever the
	// division lands just under a whole number. Seconds(8.1) is 405 frames.
	void Seconds(double s) { Frames(static_cast<int>(s / 0.02 + 0.5)); }
	// The middle of the target is converted to root coordinates, and press and release are both
	// queued before a single step. The tap therefore goes through the real hit test and costs one
	// frame of game time. The target must not be null.
	void Tap(toolkit::Component* target)
	{
		toolkit::Vec2 at = target->localToRoot({target->width() / 2, target->height() / 2});
		engine.input().pushTouch({platform::TouchPhase::Begin, 0, at.x, at.y});
		engine.input().pushTouch({platform::TouchPhase::End, 0, at.x, at.y});
		engine.step(0.02);
	}
	void Send(std::string_view key, const MessageData& data) { game->MessageMgr()->Send(key, data); }
	// What the boss window's fight buttons do.
	std::shared_ptr<Hero> StartBoss()
	{
		// The boss comes from slot 0. Tests keep the returned pointer to check later that the same
		// boss still holds that slot.
		std::shared_ptr<Hero> boss = *battle->bossStateDic.find(0);
		EXPECT_NE(boss, nullptr);
		battle->ChallengeInit(boss);
		// Sent after ChallengeInit, so the battle is already set up when listeners react. A boss
		// challenge sends 2, a level sends 1.
		Send(MessageName::MSG_BOSSCHANGE, MessageData(int32_t{2}));
		return boss;
	}
	Level* StartLevel(int32_t id)
	{
		LevelManager* levels = game->levelMgr();
		// The level has to be selected first, since currLevel is read from the manager right
		// after.
		levels->SetSelectLevel(id);
		EXPECT_NE(levels->currLevel, nullptr);
		battle->LevelInit(*levels->currLevel);
		Send(MessageName::MSG_BOSSCHANGE, MessageData(int32_t{1}));
		return levels->currLevel;
	}
	// The boss spawner stopped and its danmaku gone, so a test places its own.
	void QuietLanes()
	{
		// The argument picks the layer: true is the challenge's, false the live room's.
		battle->StopDanmaku(true);
		// The labels are copied out first because DestroyMonster removes entries from bossDic,
		// which must not happen while the loop walks it.
		std::vector<int32_t> labels;
		for (const auto& [label, object] : battle->bossDic)
			labels.push_back(label);
		for (int32_t label : labels)
			battle->DestroyMonster(label);
		Frames(1);
	}
	// Spawns one challenge danmaku, with the level flag taken from the running fight, and returns
	// its label. It takes the last key of bossDic, which is certain to be the new one when the
	// lanes were emptied beforehand.
	int32_t Place()
	{
		EXPECT_TRUE(battle->Spawn(true, battle->curState == BattleType::Level));
		return std::prev(battle->bossDic.end())->first;
	}
	// Works only while the label is live, as the lane number is read from the battle's own entry.
	// Tests fetch the parts before a kill and go on using them afterwards.
	BattleWin::Lane LaneOf(int32_t label) { return LaneParts(win, true, battle->LabelOf(label)->lane); }
	// Taps the shown challenge danmaku with an overwhelming attack until `done` holds.
	void KillUntil(const std::function<bool()>& done, int rounds = 400)
	{
		// The attack stays at 2^30 after the call. With 400 rounds of 5 frames the loop gives up
		// after 40 s of game time, inside the 45 s limit of a fight. The condition is checked
		// again before each lane, so no tap follows the one that ended the fight.
		battle->totalAttack = 1 << 30;
		for (int i = 0; i < rounds && !done(); ++i) {
			for (int lane = 0; lane < ChallengeView::kLanes && !done(); ++lane)
				if (view->Shown()[static_cast<std::size_t>(lane)] != 0)
					view->OnLaneTapped(lane);
			Frames(5);
		}
	}
	// The pause is read from the engine's time scale, so it covers whatever stopped the time, be
	// it an offer, a panel or the ad page.
	bool Paused() { return engine.timeScale() == 0.0f; }
	// The names of the ad rewards the analytics file holds, oldest first.
	std::vector<std::string> Purchases()
	{
		std::vector<std::string> names;
		std::ifstream in(folder / "analytics.jsonl");
		for (std::string line; std::getline(in, line);) {
			// With exceptions turned off, a line that is not valid JSON comes back as discarded
			// and is skipped. A file that does not exist yet gives an empty list.
			const nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
			if (!event.is_discarded() && event.value("event", "") == "purchase")
				names.push_back(event.value("item", ""));
		}
		return names;
	}

	fs::path folder;
	// These pointers are looked up in SetUp and are not owned by the fixture.
	BattleWin* win = nullptr;
	ChallengeView* view = nullptr;
	BattleManager* battle = nullptr;
	TimeClock* clock = nullptr;
	GameManager* game = nullptr;
	std::vector<int> guide;
};

// Follows one danmaku through a wounding tap and a killing tap, then lets a second one run out its
// time. Score, bars and lane are compared after each.
TEST_F(ChallengeViewTest, ATapOnAChallengeLaneHitsItsDanmakuMovesBothBarsAndAKillFreesTheLane)
{
	StartBoss();
	Seconds(2); // past the opening
	QuietLanes();
	EXPECT_EQ(PartController(win, "", "Monster")->selectedIndex(), 1) << "the challenge view";

	const int32_t label = Place();
	Monster* monster = battle->MonsterOf(label);
	// 150 frames are 3 s, so the danmaku is well into its scroll but far from the end of its 8 s.
	Frames(150);
	BattleWin::Lane view_ = LaneOf(label);
	EXPECT_GT(view_.label->y(), BattleWin::kLaneRestY) << "scrolling down the challenge layer";
	EXPECT_EQ(view_.bg->icon(), "ui://06_Battle/danmakuBg_" + std::to_string(monster->Quality()));

	const int32_t before = monster->monsterAttribute->Hp();
	// Half the hit points wound without killing: 9 would give an attack of 4. The lower bound of 1
	// keeps the attack from rounding down to nothing.
	battle->totalAttack = std::max(1, before / 2);
	Tap(view_.label);
	EXPECT_LT(monster->monsterAttribute->Hp(), before) << "the tap reached the challenge danmaku";
	// Tap has stepped just one frame, so the front bar is still on its way down. The 20 frames
	// that follow, 0.4 s, are enough for both bars to arrive.
	EXPECT_GT(view_.hp1->value(), monster->monsterAttribute->Hp()) << "the bars slide";
	Frames(20);
	EXPECT_DOUBLE_EQ(view_.hp1->value(), monster->monsterAttribute->Hp());
	EXPECT_DOUBLE_EQ(view_.hp2->value(), monster->monsterAttribute->Hp());
	int numbers = 0;
	for (toolkit::Component* wave : WaveParts(win))
		if (wave->visible()) {
			++numbers;
			// The number's position is not relative to the challenge layer while the label's is,
			// so the layer's own offset is added before comparing.
			EXPECT_FLOAT_EQ(wave->x(), Part(win, "ChallengeWin")->x() + view_.label->x()) << "the hit's number stands on the challenge label";
		}
	EXPECT_EQ(numbers, 1);

	const float score = battle->score;
	battle->totalAttack = 1 << 30;
	Tap(view_.label);
	EXPECT_FALSE(battle->bossDic.contains(label));
	EXPECT_FLOAT_EQ(view_.label->y(), BattleWin::kLaneRestY) << "the lane is free at once, mid-scroll";
	// A kill is worth the danmaku's quality in points.
	EXPECT_EQ(battle->score, score + static_cast<float>(monster->Quality()));
	EXPECT_DOUBLE_EQ(Part<toolkit::ProgressBar>(win, "Lable_bossInfo/playerBar")->value(), battle->score) << "the points bar follows";

	// One left alone leaves at the bottom after its 8 s, without points.
	const int32_t other = Place();
	// The lane is noted now because the label's entry will be gone after the wait.
	const int lane = battle->LabelOf(other)->lane;
	const float points = battle->score;
	// 405 frames, a tenth of a second past the 8 s a danmaku stays.
	Seconds(8.1);
	EXPECT_FALSE(battle->bossDic.contains(other));
	EXPECT_EQ(view->Shown()[static_cast<std::size_t>(lane)], 0);
	EXPECT_EQ(battle->score, points);
}

// Fills the live room's lanes first and the challenge's after, to show that the two layers count
// separately. One more spawn must then fail without leaving a trace in the counters or the random
// source.
TEST_F(ChallengeViewTest, EachLayerHasThirtyLanesAndASpawnIntoAFullLayerTakesNothing)
{
	battle->StopDanmaku(false);
	// Showing the room started its spawner; its lanes start empty here.
	std::vector<int32_t> live;
	for (const auto& [label, object] : battle->monsterDic)
		live.push_back(label);
	for (int32_t label : live)
		battle->DestroyMonster(label);
	for (int i = 0; i < BattleWin::kLanes; ++i)
		ASSERT_TRUE(battle->Spawn(false, false));
	StartBoss();
	QuietLanes();
	for (int i = 0; i < BattleWin::kLanes; ++i)
		ASSERT_TRUE(battle->Spawn(true, false)) << "the live room's busy lanes are not the challenge's";
	const int64_t spawned = battle->spawned;
	// This is a copy, so it stays where it was. If the refused spawn drew a number, the real
	// source would move on and the two values below would differ.
	platform::Random drawsBefore = MathUtil::Source();
	EXPECT_FALSE(battle->Spawn(true, false));
	EXPECT_EQ(battle->spawned, spawned);
	EXPECT_EQ(battle->bossDic.size(), static_cast<std::size_t>(BattleWin::kLanes));
	EXPECT_EQ(MathUtil::Source().value(), drawsBefore.value()) << "no random draw was used";
	Frames(1);
	// A set drops duplicates, so a size of 30 without a 0 means that 30 different danmaku are
	// shown and no lane is empty.
	std::set<int32_t> shown(view->Shown().begin(), view->Shown().end());
	EXPECT_EQ(shown.size(), static_cast<std::size_t>(BattleWin::kLanes)) << "thirty labels, one a lane";
	EXPECT_FALSE(shown.contains(0));
	for (const BattleWin::Lane& lane : LayerParts(win, true)) {
		// A label's x is its centre, so half the width on either side gives its edges.
		EXPECT_GE(lane.label->x() - lane.label->width() / 2, 0) << "each label whole on the screen";
		EXPECT_LE(lane.label->x() + lane.label->width() / 2, Part(win, "ChallengeWin")->width());
	}
}

// Walks one unfinished level from start to end, checking at each stage both what is shown and what
// must not have started yet.
TEST_F(ChallengeViewTest, ALevelGoesFromItsDialogueThroughTheOpeningToTheRewardPanelAndBack)
{
	Level* level = StartLevel(101);
	const LevelInfo& info = level->info;
	ASSERT_GE(info.dialogue.size(), 2u);
	Frames(5);
	EXPECT_EQ(PartController(win, "", "Monster")->selectedIndex(), 1);
	EXPECT_DOUBLE_EQ(Part<toolkit::ProgressBar>(win, "Lable_bossInfo/playerBar")->max(), info.goal);
	EXPECT_DOUBLE_EQ(Part<toolkit::ProgressBar>(win, "Lable_bossInfo/bossBar")->max(), 45);
	ASSERT_NE(battle->curLevelBoss, nullptr);
	EXPECT_EQ(Part(win, "Lable_bossInfo/head")->icon(), "ui://Texture_Head/" + battle->curLevelBoss->url);
	EXPECT_TRUE(Part(win, "Com_dialogue")->visible());
	EXPECT_EQ(Part(win, "Com_dialogue/portrait")->icon(), "ui://Texture_Portrait/" + battle->curLevelBoss->portrait);
	EXPECT_EQ(Part(win, "Com_dialogue/name")->text(), battle->curLevelBoss->name);
	EXPECT_EQ(Part(win, "Com_dialogue")->child("playerName")->text(), "Tibi");

	// Each pass checks one line, waits a second to show that the fight is still held back, then
	// taps the mask to go on. The tap in the last pass closes the dialogue and starts the opening.
	for (std::size_t line = 0; line < info.dialogue.size(); ++line) {
		EXPECT_EQ(Part(win, "Com_dialogue/text")->text(), info.dialogue[line]);
		EXPECT_EQ(PartController(win, "Com_dialogue", "Camp")->selectedIndex(), info.camps[line]) << "the speaker page is the line's camp";
		Seconds(1);
		EXPECT_TRUE(battle->bossDic.empty()) << "no danmaku while the dialogue runs";
		EXPECT_EQ(clock->BossChallengeTime(), 0) << "nor the clock";
		Tap(Part(win, "Com_dialogue/dialogueMask"));
	}
	EXPECT_FALSE(Part(win, "Com_dialogue")->visible());
	EXPECT_TRUE(Part(win, "StartAni")->transition("startAni")->playing()) << "the opening animation after the last line";
	// The revival is granted when the opening ends: it is 0 while the animation plays and 1 two
	// seconds later.
	EXPECT_EQ(win->RevivalsLeft(), 0);
	Seconds(2);
	EXPECT_FALSE(Part(win, "StartAni")->transition("startAni")->playing());
	EXPECT_EQ(win->RevivalsLeft(), 1);
	EXPECT_NE(std::find(guide.begin(), guide.end(), 3), guide.end()) << "the level's danmaku started";
	Seconds(2);
	EXPECT_FALSE(battle->bossDic.empty()) << "the level spawner runs";
	EXPECT_GE(clock->BossChallengeTime(), 1) << "the clock counts";
	const std::vector<std::array<int32_t, 2>> rewards = info.reward;
	// Taken before the first kill, so the check after the win is a lower bound that leaves room
	// for anything else the fight adds.
	const int64_t views = game->itemMgr()->Count(rewards[0][0]);

	KillUntil([this] { return Part(win, "reward")->visible(); });
	ASSERT_TRUE(Part(win, "reward")->visible());
	EXPECT_EQ(PartController(win, "reward", "page")->selectedIndex(), 0);
	EXPECT_TRUE(Paused());
	EXPECT_EQ(level->state, LevelState::Finished);
	EXPECT_GE(game->itemMgr()->Count(rewards[0][0]), views + rewards[0][1]) << "the level's reward is paid";
	// Row i of the rewards belongs to cell i of the list: the first number finds the item with its
	// icon and quality, the second is the amount in the title.
	for (int i = 0; i < 2; ++i) {
		toolkit::Component* cell = Part<toolkit::List>(win, "reward/List_reward")->itemAt(i);
		const ItemInfo* item = game->itemMgr()->itemDic.find(rewards[static_cast<std::size_t>(i)][0]);
		ASSERT_NE(item, nullptr);
		EXPECT_EQ(cell->child("title")->text(), std::to_string(rewards[static_cast<std::size_t>(i)][1]));
		EXPECT_EQ(cell->child("icon")->icon(), "ui://01_Public/" + item->url);
		EXPECT_EQ(cell->child("quality")->icon(), "ui://03_Bag/Item_Quality" + std::to_string(item->quality));
	}

	Tap(Part(win, "reward/Btn_confirm"));
	EXPECT_FALSE(Part(win, "reward")->visible());
	EXPECT_FALSE(Paused());
	EXPECT_EQ(battle->curState, BattleType::Normal);
	EXPECT_TRUE(battle->bossDic.empty()) << "every challenge label is recycled";
	EXPECT_EQ(PartController(win, "", "Monster")->selectedIndex(), 0) << "the live view";
	EXPECT_TRUE(ui->IsShowing("BossWin"));
	// The last guide event after returning to the live view is 2.
	EXPECT_EQ(guide.back(), 2);
}

TEST_F(ChallengeViewTest, AReplayedLevelLeavesAtOnceWithoutARewardPanel)
{
	Level* level = StartLevel(101);
	// Marked as finished after the start but before the win, so the ending treats this run as a
	// replay.
	level->state = LevelState::Finished;
	// One tap per dialogue line, each costing a single frame. The 3 s that follow take the fight
	// past its opening.
	for (std::size_t i = 0; i < level->info.dialogue.size(); ++i)
		Tap(Part(win, "Com_dialogue/dialogueMask"));
	Seconds(3);
	// A replay shows no panel to wait for, so the return to the normal state is the sign that the
	// level was won.
	KillUntil([this] { return battle->curState == BattleType::Normal; });
	EXPECT_EQ(battle->curState, BattleType::Normal);
	EXPECT_FALSE(Part(win, "reward")->visible());
	EXPECT_FALSE(Paused());
	EXPECT_TRUE(ui->IsShowing("BossWin"));
}

// Runs the same loss twice, once as a boss challenge and once as a level. The flow is the same for
// both, and only the start and the name in the analytics differ.
TEST_F(ChallengeViewTest, AfterTheTutorialALostChallengeOffersOneRevivalForAnAdThenTheFailurePanel)
{
	struct Kind {
		const char* name;
		bool boss;
		const char* reported;
	};
	for (const Kind kind : {Kind{"boss challenge", true, "挑战boss复活"}, Kind{"main-line level", false, "主线boss复活"}}) {
		SCOPED_TRACE(kind.name);
		std::shared_ptr<Hero> boss;
		if (kind.boss) {
			boss = StartBoss();
		} else {
			Level* level = StartLevel(101);
			for (std::size_t i = 0; i < level->info.dialogue.size(); ++i)
				Tap(Part(win, "Com_dialogue/dialogueMask"));
		}
		Seconds(2);
		QuietLanes();
		// A recognisable score set by hand, to be found again after the revival.
		battle->score = 7;
		// The lanes were emptied and their spawner stopped, so nothing scores and the clock runs
		// out at 45.
		Seconds(45);
		ASSERT_TRUE(Part(win, "Label_popupInfo")->visible()) << "the revival offer";
		EXPECT_FALSE(Part(win, "Com_dialogue")->visible()) << "no free revival on Tibi's line";
		EXPECT_EQ(PartController(win, "Label_popupInfo", "page")->selectedIndex(), 0);
		EXPECT_EQ(Part(win, "Label_popupInfo/title")->text(), LanguageManager::GetString(5005));
		EXPECT_EQ(Part(win, "Label_popupInfo/text")->text(), LanguageManager::GetString(5004));
		EXPECT_TRUE(Paused());
		EXPECT_EQ(clock->BossChallengeTime(), 45);
		EXPECT_EQ(Part<toolkit::ProgressBar>(win, "Lable_bossInfo/bossBar")->child("figures")->text(), "45/45") << "the clock bar in whole seconds";

		// The analytics file keeps growing over both kinds, so the check is for one more entry
		// than before.
		const std::size_t reportsBefore = Purchases().size();
		Tap(Part(win, "Label_popupInfo/Btn_watchAd"));
		Seconds(1); // the ad plays in real time, then pays on the next frame
		EXPECT_FALSE(Part(win, "Label_popupInfo")->visible());
		EXPECT_FALSE(Paused());
		EXPECT_EQ(win->RevivalsLeft(), 0);
		EXPECT_EQ(battle->score, 7) << "the points collected so far stay";
		// Up to a second has passed since the revival, as the wait above also covers the video.
		// The restarted clock may therefore read 0 or 1.
		EXPECT_LE(clock->BossChallengeTime(), 1) << "the clock starts again";
		const std::vector<std::string> reports = Purchases();
		ASSERT_EQ(reports.size(), reportsBefore + 1);
		EXPECT_EQ(reports.back(), kind.reported) << "the revival is reported under the kind of fight it saved";
		Seconds(3);
		EXPECT_GE(clock->BossChallengeTime(), 2);

		// With the 3 s before it this makes at least 48 s since the revival, more than the 45 s of
		// a fight, so the second loss is certain to have come.
		Seconds(45);
		EXPECT_FALSE(Part(win, "Label_popupInfo")->visible()) << "no second offer";
		ASSERT_TRUE(Part(win, "reward")->visible());
		EXPECT_EQ(PartController(win, "reward", "page")->selectedIndex(), 1) << "the failure panel";
		EXPECT_TRUE(Paused());

		Tap(Part(win, "reward/Btn_confirm"));
		EXPECT_FALSE(Paused());
		EXPECT_EQ(battle->curState, BattleType::Normal);
		EXPECT_TRUE(ui->IsShowing("BossWin"));
		// The pointer is empty for the level, which has no boss slot to check.
		if (boss) {
			EXPECT_EQ(*battle->bossStateDic.find(0), boss) << "a lost boss keeps its slot";
		}
		// Back from the boss window to the room for the next kind.
		ui->CloseWind("BossWin");
		Seconds(1);
	}
}

TEST_F(ChallengeViewTest, WhileTheTutorialRunsALostChallengeRevivesOnTibisLine)
{
	// Undoes the finished tutorial that SetUp sets, so the loss leads to the dialogue line instead
	// of the ad offer.
	game->guideMgr()->guideFinished = false;
	std::shared_ptr<Hero> boss = StartBoss();
	Seconds(2);
	QuietLanes();
	Seconds(45);
	EXPECT_FALSE(Part(win, "Label_popupInfo")->visible());
	ASSERT_TRUE(Part(win, "Com_dialogue")->visible());
	EXPECT_EQ(Part(win, "Com_dialogue/text")->text(), LanguageManager::GetString(22023));
	EXPECT_EQ(PartController(win, "Com_dialogue", "Camp")->selectedIndex(), 0) << "Tibi speaks";
	EXPECT_EQ(Part(win, "Com_dialogue/portrait")->icon(), "ui://Texture_Portrait/" + boss->info.portrait) << "to this boss";
	EXPECT_TRUE(Paused());
	Tap(Part(win, "Com_dialogue/dialogueMask"));
	EXPECT_FALSE(Part(win, "Com_dialogue")->visible());
	EXPECT_FALSE(Paused());
	// The revival comes with the tap itself and no ad lies between, so the clock still reads 0.
	EXPECT_EQ(clock->BossChallengeTime(), 0);
	// One second more than the limit, to be past the second loss.
	Seconds(46);
	EXPECT_TRUE(Part(win, "Com_dialogue")->visible()) << "the line again";
	// The revival was used up by the first tap, so the same line now ends the fight.
	Tap(Part(win, "Com_dialogue/dialogueMask"));
	EXPECT_TRUE(Part(win, "reward")->visible()) << "past the one revival the line leads to the failure panel";
	EXPECT_EQ(PartController(win, "reward", "page")->selectedIndex(), 1);
}

TEST_F(ChallengeViewTest, PausingFreezesScrollsSpawnersAndTheClockAndTheQuitQuestionHoldsTheFight)
{
	StartBoss();
	// About 2 s for the opening and 2 s for the spawner, which runs freely here because the test
	// needs a danmaku that is scrolling.
	Seconds(4);
	ASSERT_FALSE(battle->bossDic.empty());
	const int32_t label = battle->bossDic.begin()->first;

	Tap(Part(win, "Btn_bossSelect"));
	// The values are read after the tap, because Tap steps a frame and the scroll could still move
	// in it. From here on they must stand still.
	const float y = LaneOf(label).label->y();
	const int64_t spawned = battle->spawned;
	const int32_t elapsed = clock->BossChallengeTime();
	ASSERT_TRUE(Part(win, "Label_popupInfo")->visible());
	EXPECT_EQ(PartController(win, "Label_popupInfo", "page")->selectedIndex(), 1);
	EXPECT_EQ(Part(win, "Label_popupInfo/text")->text(), "是否退出当前挑战，退出后只能获得弹幕收益");
	EXPECT_FALSE(ui->IsShowing("BossWin"));
	EXPECT_TRUE(Paused());
	Seconds(10);
	EXPECT_FLOAT_EQ(LaneOf(label).label->y(), y) << "the scroll";
	EXPECT_EQ(battle->spawned, spawned) << "the spawner";
	EXPECT_EQ(clock->BossChallengeTime(), elapsed) << "the clock";

	Tap(Part(win, "Label_popupInfo/Btn_cancel"));
	EXPECT_FALSE(Part(win, "Label_popupInfo")->visible());
	EXPECT_FALSE(Paused());
	Seconds(2);
	EXPECT_GT(battle->spawned, spawned);
	EXPECT_GT(clock->BossChallengeTime(), elapsed);

	Tap(Part(win, "Btn_bossSelect"));
	Tap(Part(win, "Label_popupInfo/Btn_confirm"));
	EXPECT_TRUE(Part(win, "reward")->visible());
	EXPECT_EQ(PartController(win, "reward", "page")->selectedIndex(), 1) << "confirming quits to the failure panel";
	Tap(Part(win, "reward/Btn_confirm"));
	EXPECT_EQ(battle->curState, BattleType::Normal);
	EXPECT_FALSE(Paused());
}

// Leaves a running boss challenge in two ways, each while the time is stopped, and checks that
// neither the pause nor a late result outlives the window.
TEST_F(ChallengeViewTest, LeavingTheWindowMidFightEndsTheChallengeAsLeftAndUnpauses)
{
	struct Way {
		const char* name;
		std::function<void()> leave;
	};
	const std::vector<Way> ways = {
		{"the home button, over the quit question's pause",
			[this] {
				Tap(Part(win, "Btn_bossSelect"));
				ASSERT_TRUE(Paused());
				// The layout keeps the button out of the challenge view; its handler still must hold.
				toolkit::Event click;
				// The event goes straight to the button's handler, since a touch could not reach
				// it in the challenge view.
				click.target = Part(win, "Btn_main");
				Part(win, "Btn_main")->onClick.dispatch(click);
			}},
		{"the system bar, while another window holds the time",
			[this] {
				// Stops the time without showing the quit question, so leaving has to lift a pause
				// that the battle window's own popup did not cause.
				clock->ChallengePause(true);
				Tap(Part(win, "Lable_system")->find("Btn_shop"));
			}},
	};
	for (const Way& way : ways) {
		SCOPED_TRACE(way.name);
		// The way before this one closed the battle window, so each round opens it again.
		PanelManager::Instance()->GoToPanel("BattlePanel");
		Seconds(1);
		ASSERT_TRUE(ui->IsShowing("BattleWin"));
		std::shared_ptr<Hero> boss = StartBoss();
		Seconds(4);
		ASSERT_EQ(battle->curState, BattleType::Boss);
		const int64_t diamonds = game->itemMgr()->Count(2);
		way.leave();
		Seconds(0.5); // the window's hide animation
		EXPECT_FALSE(ui->IsShowing("BattleWin"));
		EXPECT_FALSE(Paused());
		EXPECT_EQ(battle->curState, BattleType::Normal);
		EXPECT_TRUE(battle->bossDic.empty());
		EXPECT_FALSE(Part(win, "Label_popupInfo")->visible());
		EXPECT_EQ(PartController(win, "", "Monster")->selectedIndex(), 0);

		const int32_t elapsed = clock->BossChallengeTime();
		const std::size_t live = battle->monsterDic.size();
		// Longer than a whole 45 s fight, so a clock left running would have reached its limit and
		// brought up an offer or a panel.
		Seconds(60);
		EXPECT_EQ(clock->BossChallengeTime(), elapsed) << "the clock is stopped";
		EXPECT_FALSE(Part(win, "reward")->visible());
		EXPECT_FALSE(Part(win, "Label_popupInfo")->visible()) << "no failure arrives later";
		// The count may fall as danmaku run out, but it must not rise.
		EXPECT_LE(battle->monsterDic.size(), live) << "nothing spawns behind the closed window";
		EXPECT_EQ(*battle->bossStateDic.find(0), boss) << "no reward: the boss still waits";
		EXPECT_EQ(game->itemMgr()->Count(2), diamonds);
	}
}

TEST_F(ChallengeViewTest, ABossWinShowsItsRowsAndAChallengeLeftElsewhereLeavesNoViewBehind)
{
	std::shared_ptr<Hero> boss = StartBoss();
	Seconds(2);
	// Copied before the win, so the panel is checked against the reward this boss offered at the
	// start.
	const std::array<int32_t, 2> row = boss->reward[0];
	// Ends the fight as won straight through the rules, without having to collect the points.
	battle->ChallengeEnd(true);
	ASSERT_TRUE(Part(win, "reward")->visible());
	EXPECT_EQ(PartController(win, "reward", "page")->selectedIndex(), 0);
	EXPECT_EQ(Part<toolkit::List>(win, "reward/List_reward")->itemAt(0)->child("title")->text(), std::to_string(row[1]));
	EXPECT_EQ(*battle->bossLeftTimeDic.find(0), 1800) << "the won slot counts down to its next boss";
	EXPECT_TRUE(Paused());

	// The autoplay bot leaves through the rules, not the panel's button.
	battle->LeaveChallenge();
	Frames(1);
	EXPECT_FALSE(Part(win, "reward")->visible());
	EXPECT_EQ(PartController(win, "", "Monster")->selectedIndex(), 0);
	EXPECT_FALSE(Paused());
	// The view must also drop its own step, not just hide its parts, though no button of the panel
	// was tapped.
	EXPECT_EQ(view->CurrentStep(), ChallengeView::Step::None);
}

// Needs no game, as AcrossRoom works from its three arguments. Picks of 25 and 614 land exactly on
// the two ends, and picks beyond them are held there.
TEST(ChallengeViewPlace, ALabelIsPlacedWholeOnTheScreenAcrossTheRoom)
{
	struct Case {
		int32_t pick;
		float x;
	};
	// A 220-wide label in a 640-wide room: its centre runs from 110 to 530.
	for (const Case c : {Case{25, 110}, Case{614, 530}, Case{0, 110}, Case{9999, 530}})
		EXPECT_FLOAT_EQ(BattleWin::AcrossRoom(c.pick, 640, 220), c.x) << c.pick;
	const float middle = BattleWin::AcrossRoom(320, 640, 220);
	EXPECT_GT(middle, 300);
	EXPECT_LT(middle, 340);
	// No centre could keep 220 within a width of 100, so the middle of the room is used: 100 / 2 =
	// 50.
	EXPECT_FLOAT_EQ(BattleWin::AcrossRoom(300, 100, 220), 50) << "a label wider than the room is centred";
}

TEST_F(ChallengeViewTest, ASkillHitInAChallengePutsItsNumberOnTheChallengeLabel)
{
	StartBoss();
	Seconds(2); // past the opening
	QuietLanes();
	const int32_t label = Place();
	Frames(150);
	// Another 1.2 s, which puts the danmaku at about 4.2 s of its 8, so it is still on its lane
	// when the skill hits.
	Frames(60); // the numbers of the set-up have gone
	BattleWin::Lane lane = LaneOf(label);
	// The weakest attack, so that the danmaku outlives the hit and its label stays in place for
	// the comparison.
	battle->totalAttack = 1;
	battle->SkillAttack(AttackTarget::All, 1.0f);
	std::vector<toolkit::Component*> waves;
	for (toolkit::Component* wave : WaveParts(win))
		if (wave->visible())
			waves.push_back(wave);
	ASSERT_FALSE(waves.empty());
	for (toolkit::Component* wave : waves) {
		EXPECT_FLOAT_EQ(wave->x(), Part(win, "ChallengeWin")->x() + lane.label->x());
		// The number stands 10 below a point one label height above the label's y. No frame is
		// stepped after the hit, so the label has not scrolled on in between.
		EXPECT_NEAR(wave->y(), Part(win, "ChallengeWin")->y() + lane.label->y() - lane.label->height() + 10, 0.01f);
	}
}

TEST_F(ChallengeViewTest, ALevelsDanmakuBarsEndAtTheHitPointsItStartedWith)
{
	Level* level = StartLevel(101);
	for (std::size_t i = 0; i < level->info.dialogue.size(); ++i)
		Tap(Part(win, "Com_dialogue/dialogueMask"));
	Seconds(2);
	QuietLanes();
	const int32_t label = Place();
	Frames(1);
	Monster* monster = battle->MonsterOf(label);
	ASSERT_NE(monster, nullptr);
	const MonsterAttribute& attribute = *monster->monsterAttribute;
	// If the two maxima were equal, the checks below could not tell which one the bars use.
	ASSERT_NE(attribute.MaxHpStart(), attribute.maxHp()) << "the level's hit points are not the room's formula";
	BattleWin::Lane lane = LaneOf(label);
	for (toolkit::ProgressBar* bar : {lane.hp1, lane.hp2}) {
		EXPECT_DOUBLE_EQ(bar->max(), attribute.MaxHpStart());
		EXPECT_DOUBLE_EQ(bar->value(), bar->max()) << "a fresh danmaku shows full bars";
	}
}

// With the ad page attached the video waits for the player to skip or close it. The skipped round
// runs first and has to leave the room ready for the watched one.
TEST_F(ChallengeViewTest, TheRevivalAdOnItsPageRevivesOnlyWhenWatchedAndASkipLeadsToTheFailurePanel)
{
	AdPage* page = AdPage::Attach();
	// The page's parts by their paths in its layout.
	auto adPart = [page](std::string_view path) { return page && page->View() ? page->View()->find(path) : nullptr; };
	ASSERT_NE(page, nullptr);
	for (const bool watch : {false, true}) {
		SCOPED_TRACE(watch ? "watched" : "skipped");
		StartBoss();
		Seconds(2);
		QuietLanes();
		Seconds(45);
		ASSERT_TRUE(Part(win, "Label_popupInfo")->visible());
		Tap(Part(win, "Label_popupInfo/Btn_watchAd"));
		Frames(2);
		ASSERT_TRUE(page->Showing()) << "the ad covers the fight";
		EXPECT_TRUE(Paused());
		if (!watch) {
			Tap(adPart("Com_ad/Btn_skip"));
			Frames(2);
			EXPECT_FALSE(page->Showing());
			EXPECT_TRUE(adPart("Label_notice")->visible()) << "the player is told";
			// The clock still stands at the limit, where a revival would have set it back.
			EXPECT_EQ(clock->BossChallengeTime(), 45) << "no revival";
			ASSERT_TRUE(Part(win, "reward")->visible()) << "the spent offer ends the fight";
			EXPECT_EQ(PartController(win, "reward", "page")->selectedIndex(), 1);
			EXPECT_FALSE(Part(win, "Label_popupInfo")->visible());
			Tap(Part(win, "reward/Btn_confirm"));
			ui->CloseWind("BossWin");
			Seconds(5); // the notice fades
			continue;
		}
		Seconds(1.2); // past the fixture's half-second video
		ASSERT_TRUE(adPart("Com_ad/Btn_close")->visible());
		// The video has run out by now, yet the fight is still stopped: the revival follows the
		// tap on the close button, not the end of the video.
		EXPECT_TRUE(Paused()) << "the fight waits while the page is up";
		Tap(adPart("Com_ad/Btn_close"));
		Frames(2);
		EXPECT_FALSE(Part(win, "Label_popupInfo")->visible());
		EXPECT_FALSE(Paused()) << "revived";
		EXPECT_LE(clock->BossChallengeTime(), 1);
		EXPECT_EQ(view->CurrentStep(), ChallengeView::Step::Fighting);
	}
}

// The live room on the real window tree: lane labels drawn from the room's danmaku, taps that hit
// them, kills and escapes that free their lanes, the numbers, payouts and bursts they leave, and
// the pause.

#include "LiveRoomFixture.h"

#include "battle/DanmakuManager.h"
#include "battle/MonsterAttribute.h"
#include "core/Global.h"
#include "economy/ItemManager.h"
#include "core/MessageManager.h"
#include "core/MessageName.h"
#include "ui/live/LiveRoomView.h"

#include "toolkit/MovieClip.h"
#include "toolkit/Picture.h"
#include "toolkit/ProgressBar.h"

#include <set>

using LiveRoomWinTest = LiveRoomFixture;

// The tap goes through the engine's touch input and the window tree, not straight to the battle.
// The first tap wounds and the second kills, so the same lane view is checked in both states.
TEST_F(LiveRoomWinTest, ATapOnALaneLabelHitsItsDanmakuAndAKillFreesTheLaneAtOnce)
{
	const int32_t label = Place();
	// The lane number is read while the danmaku lives, because the checks after the kill still
	// need it and the label is gone from monsterDic by then.
	const int lane = battle->LabelOf(label)->lane;
	Monster* monster = battle->MonsterOf(label);
	Frames(200); // four seconds into its scroll, on screen
	BattleWin::Lane view = LaneOf(label);
	EXPECT_EQ(win->LiveRoom()->ShownIn(lane), label);
	EXPECT_GT(view.label->y(), BattleWin::kLaneRestY);
	EXPECT_FALSE(view.label->child("title")->text().empty());
	EXPECT_EQ(view.icon->icon(), std::string(Global::DANMAKUQUALITY) + std::to_string(monster->Quality()));
	EXPECT_EQ(view.bg->icon(), std::string(Global::DANMAKUBG) + std::to_string(monster->Quality()));

	const int32_t before = monster->monsterAttribute->Hp();
	// Half the health wounds the danmaku but leaves it there for the bar and crack checks. The
	// floor of 1 matters at 1 health, where the integer division gives 0.
	battle->totalAttack = std::max(1, monster->monsterAttribute->Hp() / 2);
	Tap(view.label);
	// Where the room had the label when the tap landed (the frame's steps come before its input).
	const toolkit::Vec2 hitAt = view.label->position();
	EXPECT_LT(monster->monsterAttribute->Hp(), before) << "the tap reached the danmaku";
	// Health drops at once while both bars ease towards it, so right after the tap they must still
	// read higher.
	for (toolkit::ProgressBar* bar : {view.hp1, view.hp2})
		EXPECT_GT(bar->value(), monster->monsterAttribute->Hp()) << bar->name() << " slides";
	Frames(20);
	// Twenty frames at 0.02 s make 0.4 s, just past the 0.3 s slide, so the bars must now match
	// exactly.
	for (toolkit::ProgressBar* bar : {view.hp1, view.hp2})
		EXPECT_DOUBLE_EQ(bar->value(), monster->monsterAttribute->Hp()) << bar->name() << " in 0.3 s";
	if (monster->monsterAttribute->Status() == HealthStatus::FullBlood)
		EXPECT_EQ(view.effect->icon(), "");
	else
		EXPECT_NE(view.effect->icon().find("Broken_"), std::string::npos) << "a hurt danmaku shows cracks";
	const std::vector<toolkit::Component*> waves = WavesShown();
	ASSERT_EQ(waves.size(), 1u) << "the hit's number";
	// The label's position is relative to the lane layer and the number's is not, so the layer's
	// offset is added. The label has scrolled on for twenty frames since, hence the saved hitAt
	// instead of its present position.
	const toolkit::Vec2 layer = Part(win, "MonsterWin")->position();
	EXPECT_FLOAT_EQ(waves[0]->x(), layer.x + hitAt.x) << "over the label that was hit";
	EXPECT_NEAR(waves[0]->y(), layer.y + hitAt.y - view.label->height() + 10, 0.01f) << "where it was when hit";

	// 1 << 30 is 1073741824, a blow meant to exceed any danmaku's health, so a single tap kills.
	battle->totalAttack = 1 << 30;
	Tap(view.label);
	EXPECT_FALSE(battle->monsterDic.contains(label));
	// ShownIn gives 0 for a lane with no danmaku. The view stays usable after the kill because the
	// label component belongs to the lane, not to the danmaku.
	EXPECT_EQ(win->LiveRoom()->ShownIn(lane), 0);
	EXPECT_FLOAT_EQ(view.label->y(), BattleWin::kLaneRestY) << "the lane is free at once, mid-scroll";
	EXPECT_TRUE(Part(win, "Lablel_earnings")->visible()) << "the death's payout shows";
	EXPECT_NE(Part(win, "Lablel_earnings")->text().find('+'), std::string::npos) << Part(win, "Lablel_earnings")->text();
}

TEST_F(LiveRoomWinTest, ADanmakuReachingTheBottomLeavesWithoutRewardAndPauseFreezesIt)
{
	const int32_t label = Place();
	BattleWin::Lane view = LaneOf(label);
	const int lane = battle->LabelOf(label)->lane;
	Frames(50);
	const float y = view.label->y();
	// Frames still steps the engine at time scale 0, so these 100 frames would be two seconds of
	// scrolling if the pause did not hold.
	engine.setTimeScale(0);
	Frames(100);
	EXPECT_FLOAT_EQ(view.label->y(), y) << "the pause freezes the scroll";
	EXPECT_TRUE(battle->monsterDic.contains(label));
	engine.setTimeScale(1);
	// The counters are compared as differences from here, since the room already ran during
	// set-up.
	const int64_t escaped = battle->escaped;
	const int64_t killed = battle->killed;
	// Adds up the balances of items 1 to 4, so a payout in one of them changes the sum.
	auto wealth = [] {
		int64_t sum = 0;
		for (int32_t id = 1; id <= 4; ++id)
			sum += GameManager::Existing()->itemMgr()->Count(id);
		return sum;
	};
	const int64_t before = wealth();
	// Eight more seconds after the first one, long enough for an untouched danmaku to scroll out
	// at the bottom.
	Frames(400);
	EXPECT_FALSE(battle->monsterDic.contains(label));
	EXPECT_EQ(battle->escaped, escaped + 1) << "it left as an escape, not a kill";
	EXPECT_EQ(battle->killed, killed) << "an escape is no death";
	EXPECT_EQ(wealth(), before) << "and pays nothing";
	EXPECT_EQ(win->LiveRoom()->ShownIn(lane), 0);
	EXPECT_FLOAT_EQ(view.label->y(), BattleWin::kLaneRestY);
}

TEST_F(LiveRoomWinTest, ThirtyBusyLanesSkipTheNextSpawnAndNoLaneShowsTwo)
{
	// Place expects each spawn to succeed and runs one frame, so the room fills before the first
	// danmaku has time to leave and free a lane.
	for (int i = 0; i < BattleWin::kLanes; ++i)
		Place();
	EXPECT_FALSE(battle->Spawn(false, false));
	Frames(1);
	std::set<int32_t> shown;
	for (int lane = 0; lane < BattleWin::kLanes; ++lane)
		shown.insert(win->LiveRoom()->ShownIn(lane));
	// The size shows that no two lanes hold the same label. A single empty lane would add one 0
	// and leave the size right, so 0 is ruled out separately.
	EXPECT_EQ(shown.size(), static_cast<std::size_t>(BattleWin::kLanes));
	EXPECT_FALSE(shown.contains(0));
}

TEST_F(LiveRoomWinTest, EightDamageNumbersInOneLifetimeShowSevenAndTheCapHolds)
{
	Frames(60); // nothing left from the set-up
	struct Case {
		double dealt;
		std::string shown;
	};
	// Values above 99999999 are capped to it and negative ones show 0. Halves round to the even
	// neighbour: 41.5 and 42.5 both give 42, where rounding halves up would give 43 for the
	// second. The last row must stay the eighth, as it is the one dropped.
	const Case cases[] = {{123456789, "99999999"}, {123456789012.0, "99999999"}, {99999999, "99999999"},
		{41.5, "42"}, {42.5, "42"}, {-3, "0"}, {7, "7"}, {8, "8"}};
	// No frame runs between the calls, so no number can expire and make room for the eighth.
	for (const Case& c : cases)
		win->LiveRoom()->ShowDamageWave(300, 500, 84, c.dealt);
	const std::vector<toolkit::Component*> waves = WavesShown();
	ASSERT_EQ(waves.size(), static_cast<std::size_t>(LiveRoomView::kWavesAlive)) << "the eighth is dropped";
	for (std::size_t i = 0; i < waves.size(); ++i)
		EXPECT_EQ(waves[i]->text(), cases[i].shown) << cases[i].dealt;
	// The arguments are x, the label's bottom and its height: 500 - 84 + 10 puts the number 426
	// below the top of the layer, overlapping the label's upper edge by 10.
	EXPECT_FLOAT_EQ(waves[0]->y(), Part(win, "MonsterWin")->y() + 500 - 84 + 10);
	Frames(300);
	EXPECT_TRUE(WavesShown().empty()) << "each number leaves when its animation ends";
}

TEST_F(LiveRoomWinTest, ASkillHitPutsItsNumberOnTheLabelItHit)
{
	const int32_t label = Place();
	Frames(150);
	BattleWin::Lane view = LaneOf(label);
	Frames(60);
	ASSERT_TRUE(WavesShown().empty());
	// The weakest attack is meant to leave the danmaku alive: a kill would send the label back to
	// its rest position and the comparison below would no longer hold.
	battle->totalAttack = 1;
	battle->SkillAttack(AttackTarget::All, 1.0f);
	// Read without stepping a frame, so the label is still exactly where the hit found it.
	const std::vector<toolkit::Component*> waves = WavesShown();
	ASSERT_FALSE(waves.empty());
	for (toolkit::Component* wave : waves) {
		EXPECT_FLOAT_EQ(wave->x(), Part(win, "MonsterWin")->x() + view.label->x());
		EXPECT_NEAR(wave->y(), Part(win, "MonsterWin")->y() + view.label->y() - view.label->height() + 10, 0.01f)
			<< "at the label as drawn, not at a model lane";
	}
}

TEST_F(LiveRoomWinTest, APayoutRisesFromTheEarningsLabelAndSlidesRight)
{
	const toolkit::Vec2 home = win->EarningsHome();
	win->LiveRoom()->ShowReward(1, 25);
	EXPECT_TRUE(Part(win, "Lablel_earnings")->visible());
	EXPECT_NE(Part(win, "Lablel_earnings")->text().find("+25"), std::string::npos) << Part(win, "Lablel_earnings")->text();
	const toolkit::TransitionItem* rise = Part(win, "Lablel_earnings")->transition("move")->item("first");
	const toolkit::TransitionItem* slide = Part(win, "Lablel_earnings")->transition("move")->item("last");
	ASSERT_NE(rise, nullptr);
	ASSERT_NE(slide, nullptr);
	// The first item starts and ends at home, so the only shift between the two is the slide,
	// which moves x by kEarningsSlide and keeps y.
	EXPECT_EQ(rise->start.vec, home);
	EXPECT_EQ(rise->end.vec, home);
	EXPECT_EQ(slide->start.vec, home);
	EXPECT_EQ(slide->end.vec, (toolkit::Vec2{home.x + LiveRoomView::kEarningsSlide, home.y}));
	Frames(100);
	EXPECT_FALSE(Part(win, "Lablel_earnings")->visible()) << "gone when its animation ends";
}

TEST_F(LiveRoomWinTest, AKillBurstsWhereTheDanmakuDiedAndTheBurstIsReused)
{
	// The burst frames are generated art; a picture of the right shape stands in.
	toolkit::Picture frame;
	frame.key = "test/burst";
	frame.width = 128;
	frame.height = 128;
	// Every entry points at the one local picture; the repeat only gives the clip its full number
	// of frames.
	win->LiveRoom()->UseBurstFrames(std::vector<const toolkit::Picture*>(LiveRoomView::kBurstFrames, &frame));

	const int32_t first = Place();
	Frames(150); // well inside the lanes' band
	// Taken before the tap, because LaneOf goes through the living danmaku's label and the kill
	// also puts the lane back to rest.
	const float x = LaneOf(first).label->x();
	battle->totalAttack = 1 << 30;
	Tap(LaneOf(first).label);
	ASSERT_EQ(win->LiveRoom()->Bursts().size(), 1u);
	// Kept to compare with the second kill's clip; an equal pointer proves reuse, not just a
	// similar burst.
	toolkit::MovieClip* burst = win->LiveRoom()->Bursts()[0];
	EXPECT_TRUE(burst->visible());
	EXPECT_TRUE(burst->playing());
	EXPECT_FLOAT_EQ(burst->x(), x);
	Frames(30);
	EXPECT_TRUE(win->LiveRoom()->Bursts().empty()) << "a burst plays once";
	EXPECT_FALSE(burst->visible());

	const int32_t second = Place();
	Frames(150);
	// The room's attribute icons at the top take taps of their own: a slow danmaku still
	// under them is tapped once it has come out.
	for (int i = 0; i < 300 && !Reachable(LaneOf(second).label); ++i)
		Frames(1);
	// totalAttack is still 1 << 30 from the first kill, so this tap kills too.
	Tap(LaneOf(second).label);
	ASSERT_EQ(win->LiveRoom()->Bursts().size(), 1u);
	EXPECT_EQ(win->LiveRoom()->Bursts()[0], burst) << "the same clip plays again";

	const int32_t third = Place();
	// Eight seconds let the third danmaku leave untouched and also outlast the second kill's
	// burst, so an empty list speaks for the escape alone.
	Frames(400);
	EXPECT_FALSE(battle->monsterDic.contains(third));
	EXPECT_TRUE(win->LiveRoom()->Bursts().empty()) << "an escape does not burst";
}

TEST_F(LiveRoomWinTest, EveryLabelIsPlacedWholeOnTheScreen)
{
	struct Case {
		int32_t pick;
		float x;
	};
	// A label 220 wide in a room 640 wide can have its centre from 110 to 530 (640 - 110). The
	// picks 25 and 0 land on the lower end, 614 and 1000 on the upper.
	for (const Case c : {Case{25, 110}, Case{614, 530}, Case{0, 110}, Case{1000, 530}})
		EXPECT_FLOAT_EQ(BattleWin::AcrossRoom(c.pick, 640, 220), c.x) << c.pick;
	for (int i = 0; i < BattleWin::kLanes; ++i)
		Place();
	for (const BattleWin::Lane& lane : LayerParts(win, false)) {
		// A label's x is its centre, so half the width either way gives its edges.
		EXPECT_GE(lane.label->x() - lane.label->width() / 2, 0.0f);
		EXPECT_LE(lane.label->x() + lane.label->width() / 2, Part(win, "MonsterWin")->width());
	}
}

// Behind another panel the lanes only follow which danmaku is where; the first frame the room
// shows again draws each label where the room has it, and a hit meanwhile left no number.
TEST_F(LiveRoomWinTest, AHiddenRoomKeepsItsLanesAndDrawsThemAsTheyStandWhenItShows)
{
	ui->CloseWind("BattleWin");
	Frames(30);
	ASSERT_FALSE(ui->IsShowing("BattleWin"));
	const int32_t label = Place();
	const int lane = battle->LabelOf(label)->lane;
	Monster* monster = battle->MonsterOf(label);
	Frames(100);
	BattleWin::Lane view = LaneOf(label);
	EXPECT_EQ(win->LiveRoom()->ShownIn(lane), label) << "the label took its danmaku";
	EXPECT_FALSE(view.label->child("title")->text().empty());
	const int32_t before = monster->monsterAttribute->Hp();
	battle->totalAttack = std::max(1, before / 2);
	// Called directly because a closed window cannot be tapped; the battle goes on without it.
	battle->AttackResponse(label);
	ASSERT_LT(monster->monsterAttribute->Hp(), before);
	EXPECT_TRUE(WavesShown().empty()) << "no number on a hidden room";

	ui->ShowWind("BattleWin");
	Frames(1);
	ASSERT_TRUE(ui->IsShowing("BattleWin"));
	ASSERT_TRUE(battle->monsterDic.contains(label));
	// One frame after showing, the drawn position must already equal the room's own, with no
	// catching up from where it was last drawn.
	EXPECT_FLOAT_EQ(view.label->y(), battle->LabelOf(label)->Y());
	EXPECT_GT(view.label->y(), BattleWin::kLaneRestY) << "mid-scroll, not at rest";
	Frames(20);
	for (toolkit::ProgressBar* bar : {view.hp1, view.hp2})
		EXPECT_DOUBLE_EQ(bar->value(), monster->monsterAttribute->Hp()) << bar->name() << " caught up";
}

TEST_F(LiveRoomWinTest, TheLanesRunInTheFreeBandSoNoFixedControlCoversADanmaku)
{
	toolkit::Component* pane = win->contentPane();
	const std::vector<const char*> controls = {"Lable_topInfo", "attributeBg", "List_attribute", "Lable_time",
		"Lable_bossInfo", "Btn_main", "Btn_heroSelect", "Btn_bossSelect", "Label_battleMenu", "Lable_system"};
	for (int page : {0, 1}) {
		SCOPED_TRACE(page == 0 ? "live view" : "challenge view");
		PartController(win, "", "Monster")->setSelectedIndex(page);
		toolkit::Component* layer = page == 0 ? Part(win, "MonsterWin") : Part(win, "ChallengeWin");
		ASSERT_TRUE(layer->visible());
		EXPECT_TRUE(layer->clipsChildren()) << "a danmaku shows only inside the band";
		// Bounds in root coordinates make the layer and the controls comparable although they have
		// different parents.
		const toolkit::Rect band = layer->rootBounds();
		EXPECT_GT(band.height, 500) << "room enough to read and tap";
		for (const char* name : controls) {
			toolkit::Component* control = pane->child(name);
			ASSERT_NE(control, nullptr) << name;
			if (!control->visible())
				continue;
			EXPECT_TRUE(control->rootBounds().intersect(band).empty()) << name << " covers a lane";
		}
	}
	// The touch half below needs the live layer, which the loop left switched to the challenge
	// page.
	PartController(win, "", "Monster")->setSelectedIndex(0);

	// A danmaku entering the band: the part still above it takes no tap, the part inside does.
	const int32_t label = Place();
	BattleWin::Lane view = LaneOf(label);
	// A label's y is its bottom edge. Waiting until half its height is inside leaves the other
	// half above the band: at height 84 it stops near y 42. The bound of 400 frames makes a stuck
	// label fail instead of hanging.
	for (int i = 0; i < 400 && view.label->y() < view.label->height() / 2; ++i)
		Frames(1);
	ASSERT_LT(view.label->y(), view.label->height()) << "still partly above the band";
	Monster* monster = battle->MonsterOf(label);
	const int32_t full = monster->monsterAttribute->Hp();
	battle->totalAttack = 1;
	const toolkit::Rect drawn = view.label->rootBounds();
	const toolkit::Rect band = Part(win, "MonsterWin")->rootBounds();
	auto tapAt = [this](float x, float y) {
		engine.input().pushTouch({platform::TouchPhase::Begin, 0, x, y});
		engine.input().pushTouch({platform::TouchPhase::End, 0, x, y});
		engine.step(0.02);
	};
	// Both taps lie within the label's own rectangle, so only the layer's clipping tells them
	// apart. Just x and width come from the saved bounds, since each tap steps a frame and the
	// label moves down.
	tapAt(drawn.x + drawn.width / 2, band.y - 4);
	EXPECT_EQ(monster->monsterAttribute->Hp(), full) << "a tap above the band is not the danmaku's";
	tapAt(drawn.x + drawn.width / 2, band.y + 4);
	EXPECT_LT(monster->monsterAttribute->Hp(), full) << "inside the band it is";
}

TEST_F(LiveRoomWinTest, ADamageNumberNeverRisesOverTheTopBar)
{
	Frames(60);
	toolkit::Component* pane = win->contentPane();
	const float barBottom = Part(win, "Lable_topInfo")->rootBounds().bottom();
	for (toolkit::Component* wave : WaveParts(win))
		EXPECT_LT(pane->childIndex(wave), pane->childIndex(Part(win, "Lable_topInfo"))) << "drawn under the bar";
	struct Case {
		float labelY; // the hit label's bottom in the lane layer
		bool atLabel;  // the number stands just above the label
	};
	// With height 84, bottoms at 2 and 40 would put the number at -72 and -34, above the layer's
	// top, so it has to be held lower. At 400 and 620 it fits at 326 and 546.
	for (const Case c : {Case{2, false}, Case{40, false}, Case{400, true}, Case{620, true}}) {
		win->LiveRoom()->ShowDamageWave(300, c.labelY, 84, 12);
		const std::vector<toolkit::Component*> waves = WavesShown();
		ASSERT_EQ(waves.size(), 1u);
		toolkit::Component* wave = waves[0];
		// A number's y is its bottom edge, so taking off its height and the full rise gives the
		// highest point it reaches.
		const float top = wave->y() - wave->height() - BattleWin::kWaveRise;
		EXPECT_GE(top, barBottom) << c.labelY << ": the number and its rise stay below the bar";
		if (c.atLabel) {
			EXPECT_FLOAT_EQ(wave->y(), Part(win, "MonsterWin")->y() + c.labelY - 84 + 10) << c.labelY;
		}
		// Lets this number finish, so the next case again finds exactly one.
		Frames(60);
	}
}

// The team window on the real window tree: the three slots from the battle manager, the picker
// that greys the team, the round trips through the training window that fill, replace and
// empty a slot, the team's totals, and the made danmaku with its three outcomes and its ad.

#include "BattleParts.h"
#include "TeamFixture.h"

#include "battle/BattleType.h"
#include "battle/DanmakuManager.h"
#include "core/MathUtil.h"
#include "hero/HeroAttribute.h"
#include "hero/Idiosyncrasy.h"
#include "ui/windows/BattleWin.h"
#include "ui/live/RoomAttributes.h"

#include "toolkit/ProgressBar.h"

// Taps and bus messages drive the team window, and each step is checked twice: in the window's
// parts and in what the battle manager or another manager holds. Slots are mostly filled through
// the battle manager before the window opens, and later changes go through the training window,
// whose answer comes back over the bus. The helpers recompute the expected totals from whoever
// sits in the slots at that moment, so they stay usable after every change. Frames must run
// between opening or closing a window and looking at it, because outside a fight windows fade.
class TeamWinTest : public TeamFixture {
protected:
	// The totals as the window shows them: the attack, then the 14 attribute titles.
	std::vector<std::string> Shown()
	{
		std::vector<std::string> shown{Part(team, "attack")->text()};
		for (int i = 0; i < TeamWin::kAttributes; ++i)
			shown.push_back(Attribute(i)->text());
		return shown;
	}
	// Recomputes every total from the slots instead of using stored numbers. Each streamer's value
	// is rounded before it is added, and the order matters: two values of 1.4 give 1 + 1 = 2,
	// while rounding their sum 2.8 would give 3. An empty slot yields null and adds nothing.
	void ExpectTotalsFollowTheTeam()
	{
		int64_t attack = 0;
		for (int k = 0; k < TeamWin::kSlots; ++k)
			if (Hero* hero = InSlot(k))
				attack += std::lround(hero->heroAttribute->Attack());
		EXPECT_EQ(Part(team, "attack")->text(), std::to_string(attack));
		for (int i = 0; i < TeamWin::kAttributes; ++i) {
			SCOPED_TRACE(i);
			// The attribute views count from 0 and the enum from 1, so view 0 stands for attribute
			// 1 and view 13 for attribute 14. The icon name below takes the same number from 1.
			const auto type = static_cast<Idiosyncrasy>(i + 1);
			int64_t total = 0;
			for (int k = 0; k < TeamWin::kSlots; ++k)
				if (Hero* hero = InSlot(k))
					if (const float* v = hero->heroAttribute->IdiosyncrasyDic().find(type))
						total += std::lround(*v);
			toolkit::Component* view = Attribute(i);
			auto* bar = dynamic_cast<toolkit::ProgressBar*>(view->child("attributeBar"));
			// A failed ASSERT leaves just this helper; the calling test runs on, so the remaining
			// attributes go unchecked but later steps still execute.
			ASSERT_TRUE(bar);
			EXPECT_EQ(view->text(), std::to_string(total));
			EXPECT_EQ(bar->value(), total);
			EXPECT_EQ(bar->max(), battle->GetMax(type)) << "the bar's end is the whole roster";
			EXPECT_EQ(view->child("icon")->icon(), "ui://01_Public/" + RoomAttributes::AttributeName(i + 1));
		}
	}
	// Checks that the training window came up and which set of buttons it got; page is one of the
	// TrainingWin::kPage values. The wait covers the fade of the window, and the tap that opens it
	// must come before the call.
	void Training(int page)
	{
		Frames(20);
		ASSERT_TRUE(ui->IsShowing("TrainingWin"));
		EXPECT_EQ(PartController(training, "", "clear")->selectedIndex(), page);
	}
};

TEST_F(TeamWinTest, TheSlotsFollowTheBattleTeamAndTheTotalsTheWholeRoster)
{
	const auto first = Recruit(1001);
	const auto second = Recruit(1002);
	// Re-rolled streamers, so the totals and the roster's sums are not all zero.
	for (const auto& hero : {first, second}) {
		// Adds 7 to each attribute the streamer has. Both recruits are raised, though one alone
		// joins the team, which lets the check below tell the team's total from the roster's.
		HeroAttribute::DeltaMap rise;
		for (Idiosyncrasy a : hero->heroAttribute->iLimitName)
			rise.set(a, 7);
		hero->heroAttribute->Add(rise);
	}
	// HeroSlot::slot1 is index 0 for InSlot and Slot, and slot2 is index 1.
	battle->ChangeHero(HeroSlot::slot1, first.get());
	ShowTeam();
	const Idiosyncrasy shared = first->heroAttribute->iLimitName[0];
	// The total comes from the slotted streamer alone. If the benched one has this attribute too,
	// counting the whole roster would show 14 here.
	EXPECT_EQ(Attribute(static_cast<std::size_t>(shared) - 1)->text(), "7");
	// The state pages in slot order: 2 for a filled slot, 1 for an open empty one, 0 for a locked
	// one.
	const int pages[] = {2, 1, 0};
	for (int k = 0; k < TeamWin::kSlots; ++k)
		EXPECT_EQ(Slot(static_cast<std::size_t>(k))->controller("state")->selectedIndex(), pages[k]) << k;
	EXPECT_EQ(Slot(0)->child("icon")->icon(), "ui://Texture_Head/" + first->info.url);
	EXPECT_EQ(Slot(0)->child("quality")->icon(), "ui://03_Bag/Hero_Quality1");
	ExpectTotalsFollowTheTeam();

	// A locked slot opens nothing.
	Tap(Slot(2));
	EXPECT_EQ(PartController(team, "", "heroInfo")->selectedIndex(), 0);
	// Gives a wrongly opened window time to appear; checking straight after the tap could miss it.
	Frames(20);
	EXPECT_FALSE(ui->IsShowing("TrainingWin"));
}

TEST_F(TeamWinTest, AStreamerInAnotherSlotIsGreyedInThePickerAndCannotBeChosenTwice)
{
	const auto first = Recruit(1001);
	const auto second = Recruit(1002);
	const auto third = Recruit(1003);
	battle->ChangeHero(HeroSlot::slot1, first.get());

	// The live room's open slot opens the window with the picker for itself.
	auto* room = dynamic_cast<BattleWin*>(ui->GetWindow("BattleWin"));
	ASSERT_TRUE(room && ui->IsShowing("BattleWin"));
	// Index 1 is the second slot, open and still empty. The tapped index has to travel along to
	// the team window, which the CurrentSlot check confirms.
	Tap(SlotParts(room, 1).item);
	Frames(20);
	ASSERT_TRUE(ui->IsShowing("TeamWin"));
	ASSERT_EQ(PartController(team, "", "heroInfo")->selectedIndex(), 1);
	EXPECT_EQ(team->CurrentSlot(), 1);
	// All three recruits are listed, the one already on the team included; it is marked, not left
	// out.
	ASSERT_EQ(Part<toolkit::List>(team, "Com_heroList/List_hasHead")->numItems(), 3);
	const std::shared_ptr<Hero> order[] = {first, second, third};
	for (int i = 0; i < 3; ++i) {
		SCOPED_TRACE(i);
		toolkit::Component* item = Part<toolkit::List>(team, "Com_heroList/List_hasHead")->itemAt(i);
		EXPECT_EQ(item->icon(), "ui://Texture_Head/" + order[i]->info.url) << "roster order";
		EXPECT_EQ(item->controller("living")->selectedIndex(), i == 0 ? 1 : 0);
		EXPECT_EQ(item->touchable(), i != 0);
		// The label carries the same text on all three items, so what marks the one on the team is
		// the page of the living controller and not the text.
		EXPECT_EQ(item->child("label_living")->text(), "直播中");
	}

	// The greyed one: a tap opens nothing, and an answer for it is refused.
	Tap(PickerItem(1001));
	Frames(20);
	EXPECT_FALSE(ui->IsShowing("TrainingWin"));
	// Untouchable items stop taps but not messages. Choosing the streamer and sending the training
	// window's answer by hand goes past the picker, so the refusal has to come from the handling
	// of the answer itself. Without it one streamer could fill two slots.
	team->Choose(first);
	bus->Send(MessageName::MSG_SELECTHERO);
	EXPECT_EQ(InSlot(1), nullptr);
	EXPECT_EQ(SlotState(1), 1);

	// Another one goes through the training window's pick mode.
	Tap(PickerItem(1002));
	Training(TrainingWin::kPagePick);
	// The picked streamer reaches the training window through the roster's selectHero, so both
	// must name the same one.
	EXPECT_EQ(roster->selectHero, second);
	EXPECT_EQ(training->CurrentHero(), second);
	Tap(Part(training, "select"));
	Frames(20);
	EXPECT_FALSE(ui->IsShowing("TrainingWin"));
	EXPECT_EQ(InSlot(1), second.get());
	EXPECT_EQ(Slot(1)->controller("state")->selectedIndex(), 2);
	EXPECT_EQ(PartController(team, "", "heroInfo")->selectedIndex(), 0) << "the picker closes";
	ExpectTotalsFollowTheTeam();
}

TEST_F(TeamWinTest, ReplacingSlotTwoGoesThroughChangePickAndSelectAndChangesTheTotals)
{
	const auto first = Recruit(1001);
	const auto second = Recruit(1002);
	const auto third = Recruit(1003);
	battle->ChangeHero(HeroSlot::slot1, first.get());
	battle->ChangeHero(HeroSlot::slot2, second.get());
	ShowTeam();
	// Snapshot of the texts with the second recruit still in the slot, compared after the swap.
	const std::vector<std::string> before = Shown();

	Tap(Slot(1));
	Training(TrainingWin::kPageSlot);
	EXPECT_EQ(training->CurrentHero(), second);
	Tap(Part(training, "change"));
	Frames(20);
	EXPECT_FALSE(ui->IsShowing("TrainingWin"));
	ASSERT_EQ(PartController(team, "", "heroInfo")->selectedIndex(), 1) << "change opens the picker for the same slot";
	// The slot index must survive the trip through the training window, because the next pick is
	// put into this slot.
	EXPECT_EQ(team->CurrentSlot(), 1);

	Tap(PickerItem(1003));
	Training(TrainingWin::kPagePick);
	Tap(Part(training, "select"));
	Frames(20);
	// Replacing touches the current slot alone; the first slot keeps its streamer.
	EXPECT_EQ(InSlot(0), first.get());
	EXPECT_EQ(InSlot(1), third.get());
	EXPECT_EQ(Slot(1)->child("icon")->icon(), "ui://Texture_Head/" + third->info.url);
	// Holds as long as the two swapped streamers differ in at least one shown number; table rows
	// made equal would fail here while the totals check below still passed.
	EXPECT_NE(Shown(), before);
	ExpectTotalsFollowTheTeam();
}

TEST_F(TeamWinTest, UnloadFromTheTrainingWindowOpensTheSlot)
{
	const auto first = Recruit(1001);
	const auto second = Recruit(1002);
	battle->ChangeHero(HeroSlot::slot1, first.get());
	battle->ChangeHero(HeroSlot::slot2, second.get());
	ShowTeam();

	Tap(Slot(1));
	Training(TrainingWin::kPageSlot);
	EXPECT_TRUE(Part(training, "unload")->shown());
	EXPECT_FALSE(Part(training, "select")->shown());
	Tap(Part(training, "unload"));
	Frames(20);
	EXPECT_FALSE(ui->IsShowing("TrainingWin"));
	// State 1 is open and empty. An unloaded slot must not fall back to 0, the locked state, or it
	// could not be filled again by a tap.
	EXPECT_EQ(SlotState(1), 1);
	EXPECT_EQ(InSlot(1), nullptr);
	EXPECT_EQ(Slot(1)->controller("state")->selectedIndex(), 1);
	EXPECT_EQ(InSlot(0), first.get()) << "the other slot keeps its streamer";
	ExpectTotalsFollowTheTeam();
}

TEST_F(TeamWinTest, AMadeDanmakuIsAddedRefusedEmptyOrOfferedForAnAd)
{
	DanmakuManager* danmaku = DanmakuManager::Existing();
	ASSERT_NE(danmaku, nullptr);
	const int64_t price = danmaku->GetDanmakuCost();
	ShowTeam();
	Tap(Part(team, "custom"));
	ASSERT_EQ(PartController(team, "", "makeDanmaku")->selectedIndex(), 1);
	EXPECT_EQ(Part<toolkit::TextInput>(team, "Label_makeDanmaku/input")->maxLength(), 12);
	EXPECT_EQ(Part<toolkit::TextInput>(team, "Label_makeDanmaku/input")->prompt(),
		"[i][color=#666666]是否花费" + MathUtil::GetCurrencyDisplay(price) + "观看量，创造属于自己的弹幕...[/color][/i]");

	// One press of the make button: the text typed, the views owned before, the popup's text and
	// page, the views left, and whether a danmaku was added. Page 1 is the popup that offers the
	// ad, page 0 a plain message.
	struct Case {
		const char* text;
		int64_t views;
		const char* shown;
		int page;
		int64_t viewsAfter;
		bool added;
	};
	// The first row has twice the price, so the refusal can come from the empty text alone. The
	// other two pin the border: owning exactly the price is too little, one view more is enough.
	// At a price of 100, 100 views lead to the ad offer and 101 leave 1.
	const Case cases[] = {
		{"", price * 2, "未输入字符,添加弹幕失败", 0, price * 2, false},
		{"主播好可爱", price, "观看量不足，是否观看广告免费添加弹幕一次", 1, price, false},
		{"主播好可爱", price + 1, "添加弹幕成功", 0, 1, true},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.shown);
		SetCount(ItemManager::kViews, c.views);
		// Taken anew for each case, since the last one adds an entry.
		const std::size_t count = danmaku->danmakus.size();
		Part<toolkit::TextInput>(team, "Label_makeDanmaku/input")->setText(c.text);
		Tap(Part(team, "Label_makeDanmaku/Btn_make"));
		EXPECT_EQ(PartController(team, "", "popupInfo")->selectedIndex(), 1);
		EXPECT_EQ(Part(team, "popupInfo/title")->text(), c.shown);
		EXPECT_EQ(PartController(team, "popupInfo", "page")->selectedIndex(), c.page);
		EXPECT_EQ(Part(team, "popupInfo/sure")->shown(), c.page == 1);
		EXPECT_EQ(items->Count(ItemManager::kViews), c.viewsAfter);
		EXPECT_EQ(danmaku->danmakus.size(), count + (c.added ? 1 : 0));
		if (c.added) {
			EXPECT_EQ(danmaku->danmakus.back().content, c.text);
		}
		// The two popup pages close with different buttons, so whichever is shown gets the tap.
		// The popup has to be closed before the next case.
		Tap(Part(team, "popupInfo/confirm")->shown() ? Part(team, "popupInfo/confirm") : Part(team, "popupInfo/cancel"));
		EXPECT_EQ(PartController(team, "", "popupInfo")->selectedIndex(), 0);
	}
}

TEST_F(TeamWinTest, WithTooFewViewsTheAdAddsTheTypedTextFree)
{
	DanmakuManager* danmaku = DanmakuManager::Existing();
	// Must not exceed the price, or the danmaku would be bought outright and no ad offered.
	SetCount(ItemManager::kViews, 5);
	ShowTeam();
	Tap(Part(team, "custom"));
	Part<toolkit::TextInput>(team, "Label_makeDanmaku/input")->setText("广告弹幕");
	Tap(Part(team, "Label_makeDanmaku/Btn_make"));
	ASSERT_EQ(PartController(team, "popupInfo", "page")->selectedIndex(), 1);
	// Counted before the ad starts, so both the entry it adds and the later refusal are measured
	// from here.
	const std::size_t count = danmaku->danmakus.size();

	Tap(Part(team, "popupInfo/sure"));
	EXPECT_EQ(PartController(team, "", "popupInfo")->selectedIndex(), 0);
	ASSERT_TRUE(AdManager::Existing()->LocalService()->showing());
	Frames(70); // the video's second
	EXPECT_EQ(danmaku->danmakus.size(), count + 1);
	EXPECT_EQ(danmaku->danmakus.back().content, "广告弹幕");
	EXPECT_EQ(items->Count(ItemManager::kViews), 5) << "nothing is taken";
	EXPECT_EQ(PartController(team, "", "popupInfo")->selectedIndex(), 1);
	EXPECT_EQ(Part(team, "popupInfo/title")->text(), "添加弹幕成功");
	EXPECT_EQ(PartController(team, "popupInfo", "page")->selectedIndex(), 0);

	// An input emptied while the video ran is refused, not reported as made.
	Part<toolkit::TextInput>(team, "Label_makeDanmaku/input")->setText("");
	// Sent by hand in place of a second video. The text is read when this message arrives, not
	// when the ad was accepted, which is why an emptied input matters.
	bus->Send(MessageName::MSG_ADDDANMAKUBYAD);
	EXPECT_EQ(danmaku->danmakus.size(), count + 1);
	EXPECT_EQ(Part(team, "popupInfo/title")->text(), "未输入字符,添加弹幕失败");
}

TEST_F(TeamWinTest, InAFightBothWindowsComeAndGoAtOnceAndHidingLetsTheFightGoOn)
{
	const auto first = Recruit(1001);
	battle->ChangeHero(HeroSlot::slot1, first.get());
	// The lookup gives a pointer to a shared pointer, so both the entry and the boss inside it are
	// checked before use.
	std::shared_ptr<Hero>* boss = battle->bossStateDic.find(0);
	ASSERT_TRUE(boss && *boss);
	battle->ChallengeInit(*boss);
	bus->Send(MessageName::MSG_BOSSCHANGE, MessageData(int32_t{2}));
	Frames(100);
	TimeClock::Existing()->ChallengePause(true);

	ui->ShowWind("TeamWin");
	// No frame runs between showing and checking, so the window has to be at full alpha when
	// ShowWind returns. The closing checks below work the same way.
	EXPECT_FLOAT_EQ(Alpha("TeamWin"), 1.0f) << "no fade over the paused fight";
	Tap(Slot(0));
	ASSERT_TRUE(ui->IsShowing("TrainingWin"));
	EXPECT_FLOAT_EQ(Alpha("TrainingWin"), 1.0f);
	Tap(Part(training, "Btn_popupClose"));
	EXPECT_FALSE(ui->IsShowing("TrainingWin"));
	// Time scale 0 is the paused fight. Closing the upper window must not resume it while the team
	// window is still open; closing the team window sets it back to 1.
	EXPECT_EQ(engine.timeScale(), 0.0f) << "the training window leaves the pause alone";

	ui->CloseWind("TeamWin");
	EXPECT_FALSE(ui->IsShowing("TeamWin"));
	EXPECT_EQ(engine.timeScale(), 1.0f);

	// In the live room they fade.
	battle->LeaveChallenge();
	// The fade depends on the battle state, so the checks below mean something only once the
	// challenge is really left.
	ASSERT_EQ(battle->curState, BattleType::Normal);
	ui->ShowWind("TeamWin");
	// One frame is partway through the fade; twenty more finish it.
	Frames(1);
	EXPECT_LT(Alpha("TeamWin"), 1.0f);
	Frames(20);
	EXPECT_FLOAT_EQ(Alpha("TeamWin"), 1.0f);
}

TEST_F(TeamWinTest, AReRollKeptInTheTrainingWindowShowsInTheOpenTeamWindow)
{
	const auto first = Recruit(1001);
	battle->ChangeHero(HeroSlot::slot1, first.get());
	SetCount(ItemManager::kViews, 100000);
	ShowTeam();
	const std::vector<std::string> before = Shown();

	Tap(Slot(0));
	Training(TrainingWin::kPageSlot);
	Tap(Part(training, "Btn_random"));
	ASSERT_TRUE(training->ShowsClear());
	// Puts a fixed rise of 5 on each attribute in place of the draw, so the result does not hang
	// on what was drawn.
	HeroAttribute::DeltaMap preview;
	for (Idiosyncrasy a : first->heroAttribute->iLimitName)
		preview.set(a, 5);
	training->SetPendingClear(std::move(preview));
	Tap(Part(training, "Btn_save"));
	Tap(Part(training, "Btn_popupClose"));
	Frames(20);
	ASSERT_TRUE(ui->IsShowing("TeamWin"));
	// The team window stayed open underneath and was not shown anew, so it has to redraw its
	// totals when the re-roll is stored.
	EXPECT_NE(Shown(), before);
	ExpectTotalsFollowTheTeam();
}

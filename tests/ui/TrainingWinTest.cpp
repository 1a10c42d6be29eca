// The training window on the real window tree: the streamer drawn with its skill, payout and
// attributes, the level-up and its refusals with the ad that pays for one, the rank-up behind
// its confirmation, the re-roll previewed, kept, dropped and paid by ad, and the buttons each
// opener gets.

#include "TeamFixture.h"

#include "buff/Skill.h"
#include "data/LanguageManager.h"
#include "develop/LeaderManager.h"
#include "hero/HeroAttribute.h"
#include "office/MapManager.h"
#include "ui/live/RoomAttributes.h"
#include "ui/framework/StripClip.h"

#include "toolkit/ProgressBar.h"

namespace {

// The source tree has no effect bundles; a strip of our own shows whether the effect plays.
std::shared_ptr<const StripFrames> FakeStrip()
{
	// The numbers must fit together: 10 frames of 4 pixels fill the 40 pixel width in a single row
	// 4 high. At 20 frames per second one pass takes half a second, and looping keeps the strip
	// playing past that.
	auto strip = std::make_shared<StripFrames>();
	strip->picture.key = "test/training";
	strip->picture.width = 40;
	strip->picture.height = 4;
	strip->frames = 10;
	strip->width = 4;
	strip->height = 4;
	strip->fps = 20;
	strip->loop = true;
	return strip;
}

} // namespace

// Each test starts with one recruited streamer, a leader at level 10 and a strip in the effect
// clip. Open hands the streamer and the opener's name to the window, a tap changes the game state,
// and the checks compare the window's parts with the streamer's own numbers and the item counts.
// Values that an action will change, such as costs, base values and the save counter, have to be
// read before the tap.
class TrainingWinTest : public TeamFixture {
protected:
	void SetUp() override
	{
		TeamFixture::SetUp();
		Part<StripClip>(training, "effect_container/TrainingEffect")->setStrip(FakeStrip());
		hero = Recruit(1001);
		leader = GameManager::Existing()->leaderMgr();
		// A fatal failure in SetUp keeps the test body from running, so the tests can use both
		// pointers without checking them again.
		ASSERT_TRUE(hero && leader);
		// A streamer cannot rise above the leader's level, so this leaves the new recruit room to
		// level up.
		leader->SetLevel(10);
	}
	// Shows the window as the named opener would. The streamer and the opener's name must be set
	// before ShowWind, because showing picks the streamer to draw and the buttons to offer from
	// them. A failed ASSERT ends this helper but not the test that called it.
	void Open(const char* from = "BagWin")
	{
		roster->selectHero = hero;
		ui->lastWin = from;
		ui->ShowWind("TrainingWin");
		Frames(20);
		ASSERT_TRUE(ui->IsShowing("TrainingWin"));
	}
	HeroAttribute& Numbers() { return *hero->heroAttribute; }
	// The price of leaving the given level: LevelCost(1) is paid to go from 1 to 2. The level must
	// have a row in the table, as the lookup is not checked.
	int32_t LevelCost(int32_t level) { return roster->levelRateDic.find(level)->cost; }
	// The price follows the attribute total, so it can change once a re-roll is saved; read it
	// before pressing the button.
	int32_t ClearCost() { return roster->GetClearCost(Numbers().GetAttributeTotal()); }
	// Row i shows the attribute iLimitName[i], the same order Base uses, so one index fits the
	// rows, the base values and the limits.
	toolkit::Component* Entry(int i) { return Part<toolkit::List>(training, "List_attribute")->itemAt(i); }
	// Copies the stored base values, so a copy taken earlier can be compared after a re-roll is
	// kept or dropped.
	std::vector<float> Base()
	{
		std::vector<float> values;
		for (Idiosyncrasy a : Numbers().iLimitName)
			values.push_back(*Numbers().BaseValues().find(a));
		return values;
	}
	std::string TipsTitle() { return Part(training, "Lable_tipsPopu")->child("title")->text(); }

	std::shared_ptr<Hero> hero;
	LeaderManager* leader = nullptr;
};

TEST_F(TrainingWinTest, TheStreamerIsDrawnWithItsSkillPayoutAttributesAndCosts)
{
	// Opened with nobody selected, the window trains the roster's first streamer.
	Recruit(1002);
	// Open would select the streamer itself, so the steps are written out here with nobody
	// selected.
	roster->selectHero = nullptr;
	ui->lastWin = "BagWin";
	ui->ShowWind("TrainingWin");
	Frames(20);
	EXPECT_EQ(training->CurrentHero(), hero);
	// The window writes its own choice back to the roster, so the two agree on who is trained.
	EXPECT_EQ(roster->selectHero, hero);
	EXPECT_EQ(Part(training, "Loader_head")->icon(), "ui://Texture_Head/" + hero->info.url);
	EXPECT_EQ(Part(training, "Text_lv")->text(), "1");
	EXPECT_EQ(Part(training, "Lable_attack")->text(), std::to_string(std::lround(Numbers().Attack())));
	EXPECT_EQ(Part(training, "Loader_qualityHero")->icon(), "ui://03_Bag/Hero_Quality1");
	// The payout has two parts: element 1 is the amount printed, element 0 picks the page for the
	// kind of reward.
	EXPECT_EQ(Part(training, "Lable_watchRate")->text(), std::to_string(hero->GetFinalReward()[1]));
	EXPECT_EQ(PartController(training, "Lable_watchRate", "reward")->selectedIndex(), hero->GetFinalReward()[0]);
	// Streamer 1001's passive skill: buff 6001, 500 at skill level 1.
	EXPECT_EQ(Part(training, "Lable_skillDes")->text(), "直播间话题每命中吃播、萌宠中的一个，全队最终伤害+0.05倍。");
	EXPECT_EQ(Part(training, "Lable_skillDes")->child("type")->text(), "被动技能");
	EXPECT_EQ(Part(training, "Lable_skillDes")->child("name")->text(), hero->skill->SkillInfo.name);
	EXPECT_EQ(Part(training, "Btn_levelUp/value")->text(), std::to_string(LevelCost(1)));
	EXPECT_EQ(Part(training, "Btn_random/value")->text(), std::to_string(ClearCost()));

	ASSERT_EQ(Part<toolkit::List>(training, "List_attribute")->numItems(), 4);
	for (int i = 0; i < 4; ++i) {
		SCOPED_TRACE(i);
		const Idiosyncrasy a = Numbers().iLimitName[static_cast<std::size_t>(i)];
		const long cur = std::lround(*Numbers().IdiosyncrasyDic().find(a));
		const float* ex = Numbers().exLimit.find(a);
		// The cap is the limit plus an extra limit that may be missing, which counts as 0. The sum
		// is rounded once: 50.4 + 0.4 = 50.8 shows as 51, while rounding the parts first would
		// give 50.
		const long cap = std::lround(*Numbers().iLimitDic.find(a) + (ex ? *ex : 0.0f));
		toolkit::Component* entry = Entry(i);
		EXPECT_EQ(entry->child("icon")->icon(), "ui://01_Public/" + RoomAttributes::AttributeName(static_cast<int>(a)));
		// Attribute names sit in the language table at 200 plus the attribute's number, so
		// attribute 1 is string 201.
		EXPECT_EQ(entry->text(), LanguageManager::GetString(static_cast<int32_t>(a) + 200));
		auto* bar = entry->get<toolkit::ProgressBar>("curValue");
		EXPECT_EQ(bar->value(), cur);
		EXPECT_EQ(bar->max(), cap);
		EXPECT_EQ(bar->child("text")->text(), std::to_string(cur) + "/" + std::to_string(cap));
		// Page 0 means no re-roll is being previewed; the added part of the bar is empty then.
		EXPECT_EQ(entry->controller("clear")->selectedIndex(), 0);
		EXPECT_EQ(entry->get<toolkit::ProgressBar>("addValue")->value(), 0);
	}
}

TEST_F(TrainingWinTest, ALevelUpPaysAndRaisesTheLevelOrShowsWhyNot)
{
	struct Case {
		const char* name;
		int32_t level;
		int32_t leaderLevel;
		int64_t views;
		bool raised;
		std::string tips; // the message popup's text, empty: none
		bool ad;
	};
	// Each refusal is set up so that its cause stands alone or has to win. At the leader's level a
	// million views rule out the price. At 100 the streamer is also level with the leader, so the
	// message for the top must come before the one about the leader. The last row is a single view
	// short.
	const Case cases[] = {
		{"paid", 1, 10, LevelCost(1) + 7, true, "", false},
		{"at the leader's level", 10, 10, 1000000, false, "主播等级不能超过Tibi的等级哦~主人，快升级我吧~", false},
		{"at the top", 100, 100, 1000000, false, LanguageManager::GetString(5001), false},
		{"too few views", 3, 10, LevelCost(3) - 1, false, "", true},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.name);
		// The state is set straight on the streamer and the leader, so it has to happen before
		// Open draws it.
		Numbers().SetLevel(c.level);
		leader->SetLevel(c.leaderLevel);
		SetCount(ItemManager::kViews, c.views);
		Open();
		Tap(Part(training, "Btn_levelUp"));
		EXPECT_EQ(Numbers().Level(), c.raised ? c.level + 1 : c.level);
		EXPECT_EQ(items->Count(ItemManager::kViews), c.raised ? c.views - LevelCost(c.level) : c.views);
		EXPECT_EQ(Part(training, "Text_lv")->text(), std::to_string(Numbers().Level()));
		EXPECT_EQ(PartController(training, "", "popup")->selectedIndex(), c.tips.empty() ? 0 : 1);
		if (!c.tips.empty()) {
			EXPECT_EQ(TipsTitle(), c.tips);
		}
		EXPECT_EQ(PartController(training, "", "publicPop")->selectedIndex(), c.ad ? 1 : 0);
		if (c.ad) {
			EXPECT_EQ(Part(training, "PubicPop/title")->text(), "资源不足，是否观看广告免费升级一次");
		}
		// A refused press must not start the effect, whether it ends in a message or in the ad
		// offer.
		EXPECT_EQ(Part<StripClip>(training, "effect_container/TrainingEffect")->playing(), c.raised) << "the training effect plays on success";
		EXPECT_EQ(Part<StripClip>(training, "effect_container/TrainingEffect")->shown(), c.raised);
		if (c.raised) {
			EXPECT_EQ(Part(training, "Btn_levelUp/value")->text(), std::to_string(LevelCost(c.level + 1)));
		}
		// The message or ad offer may still be up when the window closes. The case after the one
		// at the top expects no message, so an old one must not return with the next opening.
		ui->CloseWind("TrainingWin");
		Frames(20);
		EXPECT_FALSE(Part<StripClip>(training, "effect_container/TrainingEffect")->shown()) << "hiding the window hides the effect";
	}
}

TEST_F(TrainingWinTest, WithNoViewsTheAdLevelsUpFreeAndSaves)
{
	SetCount(ItemManager::kViews, 0);
	Open();
	Tap(Part(training, "Btn_levelUp"));
	ASSERT_EQ(PartController(training, "", "publicPop")->selectedIndex(), 1);
	Tap(Part(training, "PubicPop/Btn_cancel"));
	EXPECT_EQ(PartController(training, "", "publicPop")->selectedIndex(), 0);
	EXPECT_FALSE(AdManager::Existing()->LocalService()->showing()) << "cancelled: no ad";

	// Cancelling must leave the window ready to make the same offer again.
	Tap(Part(training, "Btn_levelUp"));
	// Read after the offer is up and just before it is accepted, so the growth checked at the end
	// covers the ad and the level-up it pays for.
	const int before = saves;
	Tap(Part(training, "PubicPop/Btn_confirm"));
	EXPECT_EQ(PartController(training, "", "publicPop")->selectedIndex(), 0);
	ASSERT_TRUE(AdManager::Existing()->LocalService()->showing());
	// Accepting the ad gives nothing yet; the level rises once the video has ended.
	EXPECT_EQ(Numbers().Level(), 1);
	Frames(70);
	EXPECT_EQ(Numbers().Level(), 2);
	// The free level-up skips the payment, so the count stays at 0 and does not go negative.
	EXPECT_EQ(items->Count(ItemManager::kViews), 0);
	EXPECT_EQ(Part(training, "Text_lv")->text(), "2");
	EXPECT_EQ(Part(training, "Btn_levelUp/value")->text(), std::to_string(LevelCost(2)));
	EXPECT_GT(saves, before);
}

TEST_F(TrainingWinTest, ARankUpShowsWhatItTakesAndPaysItOnConfirm)
{
	const QualityRateInfo& row = *roster->qulityRateDic.find(1);
	// The pieces needed for a rank-up belong to one streamer; their item id is the streamer's id
	// plus a fixed offset.
	const int32_t piece = hero->id + ItemManager::kPiceOffset;
	// One short of the price, with no pieces in the bag either, so the confirmation must show both
	// shortages and still open.
	SetCount(ItemManager::kExp, row.expCost - 1);
	Open();
	Tap(Part(training, "Btn_stageUp"));
	ASSERT_EQ(PartController(training, "", "stageUp")->selectedIndex(), 1);
	const ItemInfo& exp = *items->itemDic.find(ItemManager::kExp);
	const ItemInfo& pieces = *items->itemDic.find(piece);
	const TrainingWin::ItemView first{Part(training, "Label_stageUp/Label_item1"), Part(training, "Label_stageUp/Label_item1/quality")};
	const TrainingWin::ItemView second{Part(training, "Label_stageUp/Label_item2"), Part(training, "Label_stageUp/Label_item2/quality")};
	// Owned first, then needed: a price of 100 reads 99/100 here.
	EXPECT_EQ(first.label->text(), std::to_string(row.expCost - 1) + "/" + std::to_string(row.expCost));
	EXPECT_EQ(first.label->icon(), "ui://01_Public/" + exp.url);
	EXPECT_EQ(first.quality->icon(), "ui://03_Bag/Item_Quality" + std::to_string(exp.quality));
	EXPECT_EQ(second.label->text(), "0/" + std::to_string(row.cost)) << "no pieces in the bag";
	EXPECT_EQ(second.label->icon(), "ui://Texture_Item/" + pieces.url);

	// The confirm button closes the box even when the rank-up is refused; the reason then comes in
	// the message popup.
	Tap(Part(training, "Label_stageUp/Btn_confirm"));
	EXPECT_EQ(PartController(training, "", "stageUp")->selectedIndex(), 0);
	EXPECT_EQ(Numbers().Quality(), 1);
	EXPECT_EQ(PartController(training, "", "popup")->selectedIndex(), 1);
	EXPECT_EQ(TipsTitle(), LanguageManager::GetString(5000));
	Tap(Part(training, "Lable_tipsPopu/confirm"));
	EXPECT_EQ(PartController(training, "", "popup")->selectedIndex(), 0);

	// Owning exactly the price is enough here and leaves 0. The two spare pieces show that the
	// price is taken and not the whole stack.
	SetCount(ItemManager::kExp, row.expCost);
	SetCount(piece, row.cost + 2);
	Tap(Part(training, "Btn_stageUp"));
	Tap(Part(training, "Label_stageUp/Btn_confirm"));
	EXPECT_EQ(PartController(training, "", "stageUp")->selectedIndex(), 0);
	EXPECT_EQ(Numbers().Quality(), 2);
	EXPECT_EQ(items->Count(ItemManager::kExp), 0);
	EXPECT_EQ(items->Count(piece), 2);
	EXPECT_EQ(Part(training, "Loader_qualityHero")->icon(), "ui://03_Bag/Hero_Quality2");
	EXPECT_EQ(PartController(training, "", "popup")->selectedIndex(), 0);

	// The quality is changed behind the open window, so the confirm button has to read it from the
	// streamer. No exp is left by now, yet the answer is string 5002 and not the 5000 given for
	// missing items.
	Numbers().SetQuality(5);
	Tap(Part(training, "Btn_stageUp"));
	Tap(Part(training, "Label_stageUp/Btn_confirm"));
	EXPECT_EQ(TipsTitle(), LanguageManager::GetString(5002));
}

TEST_F(TrainingWinTest, AKeptReRollIsPreviewedThenStoredWithinTheLimits)
{
	SetCount(ItemManager::kViews, 100000);
	Open();
	// Read before the draw; the count checked below must fall by exactly this.
	const int32_t cost = ClearCost();
	Tap(Part(training, "Btn_random"));
	ASSERT_TRUE(training->ShowsClear());
	EXPECT_EQ(PartController(training, "", "clear")->selectedIndex(), TrainingWin::kPagePending);
	EXPECT_TRUE(Part(training, "Btn_save")->shown());
	EXPECT_FALSE(Part(training, "Btn_random")->shown());
	EXPECT_EQ(items->Count(ItemManager::kViews), 100000 - cost);
	// One pending change for each of the four attributes.
	EXPECT_EQ(training->PendingClear().size(), 4u);

	// A draw that runs past a limit, one that runs below zero, a zero and a small rise.
	const std::vector<float> base = Base();
	std::vector<int32_t> change;
	std::vector<float> limit;
	for (Idiosyncrasy a : Numbers().iLimitName)
		limit.push_back(*Numbers().iLimitDic.find(a));
	// The casts drop fractions, and the margins of 3 and 2 make up for it. With base 3.4 and limit
	// 20 the gap 16.6 becomes 16, and 16 + 3 = 19 ends at 22.4, past the limit. With base 4.7 the
	// change is -4 - 2 = -6, which ends at -1.3, below zero.
	change = {static_cast<int32_t>(limit[0] - base[0]) + 3, -static_cast<int32_t>(base[1]) - 2, 0, 1};
	HeroAttribute::DeltaMap preview;
	for (std::size_t i = 0; i < 4; ++i)
		preview.set(Numbers().iLimitName[i], change[i]);
	training->SetPendingClear(std::move(preview));
	// Page 1 is a rise and page 2 a fall; a change of 0 counts as a rise and reads +0.
	const int pages[] = {1, 2, 1, 1};
	for (int i = 0; i < 4; ++i) {
		SCOPED_TRACE(i);
		toolkit::Component* entry = Entry(i);
		const long cur = std::lround(base[static_cast<std::size_t>(i)]);
		const int32_t e = change[static_cast<std::size_t>(i)];
		EXPECT_EQ(entry->controller("clear")->selectedIndex(), pages[i]);
		auto* add = entry->get<toolkit::ProgressBar>("addValue");
		auto* current = entry->get<toolkit::ProgressBar>("curValue");
		// In a fall the added bar keeps the old value and the current bar drops in front of it.
		// With 5 now and a change of -6, the bars stand at 5 and 0.
		if (e < 0) {
			EXPECT_EQ(entry->child("reduce")->text(), std::to_string(e));
			EXPECT_EQ(add->controller("addType")->selectedIndex(), 1);
			EXPECT_EQ(add->value(), cur);
			EXPECT_EQ(current->value(), 0) << "never below zero";
		} else {
			EXPECT_EQ(entry->child("add")->text(), "+" + std::to_string(e));
			EXPECT_EQ(add->controller("addType")->selectedIndex(), 0);
			// The preview is not capped: 3 now and a rise of 19 show 22 even with a limit of 20.
			// The limit is applied on saving.
			EXPECT_EQ(add->value(), cur + e);
		}
	}

	const int before = saves;
	Tap(Part(training, "Btn_save"));
	EXPECT_FALSE(training->ShowsClear());
	// The window was opened from the bag, so it returns to the bag's buttons once nothing is
	// pending.
	EXPECT_EQ(PartController(training, "", "clear")->selectedIndex(), TrainingWin::kPageBag);
	const std::vector<float> kept = Base();
	EXPECT_FLOAT_EQ(kept[0], limit[0]) << "capped at the limit";
	EXPECT_FLOAT_EQ(kept[1], 0) << "floored at zero";
	EXPECT_FLOAT_EQ(kept[2], base[2]);
	// A rise of 1 can itself reach the limit if the base is close to it, hence the smaller of the
	// two.
	EXPECT_FLOAT_EQ(kept[3], std::min(base[3] + 1, limit[3]));
	EXPECT_EQ(Entry(0)->controller("clear")->selectedIndex(), 0);
	EXPECT_EQ(Entry(0)->get<toolkit::ProgressBar>("curValue")->value(), std::lround(limit[0]));
	EXPECT_GT(saves, before);
	EXPECT_TRUE(Part<StripClip>(training, "effect_container/TrainingEffect")->playing());
}

TEST_F(TrainingWinTest, ADroppedOrHiddenReRollChangesNothingAndKeepsItsPrice)
{
	const std::vector<float> base = Base();
	const int32_t cost = ClearCost();
	// Pays for two draws and leaves 5. The price does not change between them, because a pending
	// draw does not touch the stored attributes. The 5 left must be too few for a third draw,
	// which the ad offer further down relies on.
	SetCount(ItemManager::kViews, cost * 2 + 5);
	Open("TeamWin2");
	Tap(Part(training, "Btn_random"));
	Tap(Part(training, "Btn_repeat"));
	EXPECT_TRUE(training->ShowsClear());
	EXPECT_EQ(items->Count(ItemManager::kViews), 5) << "each press pays again";
	Tap(Part(training, "Btn_cancel"));
	EXPECT_FALSE(training->ShowsClear());
	EXPECT_EQ(PartController(training, "", "clear")->selectedIndex(), TrainingWin::kPageSlot) << "back to the opener's buttons";
	EXPECT_TRUE(Part(training, "change")->shown());
	// Exact comparison is right here: a dropped draw must never have been written, not written and
	// taken back with rounding.
	EXPECT_EQ(Base(), base);
	EXPECT_EQ(items->Count(ItemManager::kViews), 5) << "the payment is not returned";
	for (int i = 0; i < 4; ++i)
		EXPECT_EQ(Entry(i)->controller("clear")->selectedIndex(), 0) << i;

	// Too few views: the ad pays for the draw, which waits as a paid one does.
	Tap(Part(training, "Btn_random"));
	ASSERT_EQ(PartController(training, "", "publicPop")->selectedIndex(), 1);
	EXPECT_EQ(Part(training, "PubicPop/title")->text(), "资源不足，是否观看广告免费提升潜能一次");
	Tap(Part(training, "PubicPop/Btn_confirm"));
	Frames(70);
	ASSERT_TRUE(training->ShowsClear());
	EXPECT_EQ(PartController(training, "", "clear")->selectedIndex(), TrainingWin::kPagePending);
	EXPECT_EQ(items->Count(ItemManager::kViews), 5);

	// Hidden and shown again, the draw is gone without a trace.
	ui->CloseWind("TrainingWin");
	Frames(20);
	// The same opener as before, so a change of buttons can only come from the lost draw.
	Open("TeamWin2");
	EXPECT_FALSE(training->ShowsClear());
	EXPECT_EQ(PartController(training, "", "clear")->selectedIndex(), TrainingWin::kPageSlot);
	EXPECT_EQ(Base(), base);
}

TEST_F(TrainingWinTest, EachOpenerGetsItsButtonsAndThePickButtonsAnswerAndHide)
{
	struct Case {
		const char* from;
		int page;
		const char* shown;
	};
	// The opener's name alone decides the page. The team window uses two names: TeamWin1 when
	// picking a streamer for a slot, TeamWin2 when looking at one already in it.
	const Case cases[] = {
		{"BagWin", TrainingWin::kPageBag, "Btn_levelUp"},
		{"MainWin", TrainingWin::kPageMain, "Btn_set"},
		{"TeamWin1", TrainingWin::kPagePick, "select"},
		{"TeamWin2", TrainingWin::kPageSlot, "unload"},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.from);
		Open(c.from);
		EXPECT_EQ(PartController(training, "", "clear")->selectedIndex(), c.page);
		EXPECT_TRUE(Part(training, c.shown)->shown());
		EXPECT_EQ(Part(training, "select")->shown(), c.page == TrainingWin::kPagePick);
		EXPECT_EQ(Part(training, "Btn_set")->shown(), c.page == TrainingWin::kPageMain);
		ui->CloseWind("TrainingWin");
		Frames(20);
	}
	// An opener that does not say where it is gets the bag's buttons.
	ui->ShowWind("TrainingWin");
	Frames(20);
	// The last opening named TeamWin2, yet the bag's page comes up, so the name counts for one
	// opening and must be set again before each.
	EXPECT_EQ(PartController(training, "", "clear")->selectedIndex(), TrainingWin::kPageBag);
	ui->CloseWind("TrainingWin");
	Frames(20);

	// Both messages go into one list, so the comparison at the end checks their order and that
	// each button sends its message exactly once.
	struct Heard {
		std::vector<std::string> keys;
		void Select(const MessageData*) { keys.push_back("SelectHero"); }
		void Unload(const MessageData*) { keys.push_back("UnloadHero"); }
	} heard;
	bus->Register(MessageName::MSG_SELECTHERO, &heard, &Heard::Select);
	bus->Register(MessageName::MSG_UNLOADHERO, &heard, &Heard::Unload);
	Open("TeamWin2");
	Tap(Part(training, "unload"));
	Frames(20);
	EXPECT_FALSE(ui->IsShowing("TrainingWin"));
	Open("TeamWin1");
	Tap(Part(training, "select"));
	Frames(20);
	EXPECT_FALSE(ui->IsShowing("TrainingWin"));
	EXPECT_EQ(heard.keys, (std::vector<std::string>{"UnloadHero", "SelectHero"}));
	// The bus was given the address of a local object, so it must be removed before the test
	// returns or a later message would reach a dead object.
	bus->Remove(MessageName::MSG_SELECTHERO, &heard, &Heard::Select);
	bus->Remove(MessageName::MSG_UNLOADHERO, &heard, &Heard::Unload);
}

TEST_F(TrainingWinTest, FromTheMainScreenTheStreamerGoesToWorkOnceOnly)
{
	MapManager* office = MapManager::Existing();
	ASSERT_NE(office, nullptr);
	Open("MainWin");
	Tap(Part(training, "Btn_set"));
	Frames(20);
	EXPECT_TRUE(office->GetHeroCell(hero->id).has_value());
	// Going to work leaves two marks that must agree: a cell in the office and the living flag on
	// the streamer.
	EXPECT_TRUE(hero->isLiving);
	EXPECT_FALSE(ui->IsShowing("TrainingWin"));

	Open("MainWin");
	Tap(Part(training, "Btn_set"));
	EXPECT_EQ(PartController(training, "", "popup")->selectedIndex(), 1);
	EXPECT_EQ(TipsTitle(), LanguageManager::GetString(5006));
	// A refused second press keeps the window open with its message, while the first press closed
	// it.
	EXPECT_TRUE(ui->IsShowing("TrainingWin"));
}

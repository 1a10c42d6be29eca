// The talent window on the real window tree, over the leader window: the tree's fixed groups
// with their locks and levels, the study panel's pages and values, studying for skill points
// (and the chain link it opens), the refusals, and the ways out of the window.

#include "TalentPanelFixture.h"

#include "ui/framework/RefusalText.h"

#include "data/LanguageManager.h"

#include "toolkit/ScrollPane.h"

class TalentWinTest : public TalentPanelFixture {
protected:
	void SetUp() override
	{
		TalentPanelFixture::SetUp();
		if (HasFatalFailure())
			return;
		ShowTalents();
	}
	toolkit::Component* Item(int32_t id)
	{
		toolkit::List* list = Part<toolkit::List>(talentWin, "SkillWin/" + std::to_string(id / 100));
		return list ? list->itemAt(id % 100 - 1) : nullptr;
	}
	int LockPage(int32_t id) { return Item(id)->controller("lock")->selectedIndex(); }
	bool PanelOpen() { return PartController(talentWin, "", "skillInfo")->selectedIndex() == 1; }
	int PanelPage() { return PartController(talentWin, "Lable_skillInfo", "levelUp")->selectedIndex(); }
};

TEST_F(TalentWinTest, TheTreeShowsEveryGroupsChainWithItsLocksAndLevels)
{
	// Every group holds its fixed count of talents g0(i + 1), each carrying and picturing its own.
	for (int g = 1; g <= TalentWin::kGroups; ++g) {
		SCOPED_TRACE(g);
		toolkit::List* list = Part<toolkit::List>(talentWin, "SkillWin/" + std::to_string(g));
		ASSERT_EQ(list->name(), std::to_string(g));
		ASSERT_EQ(list->numItems(), TalentWin::kGroupItems[static_cast<std::size_t>(g - 1)]);
		for (int i = 0; i < list->numItems(); ++i) {
			const int32_t id = TalentWin::TalentId(g, i);
			toolkit::Component* item = list->itemAt(i);
			EXPECT_EQ(item->icon(), "ui://07_Talent/Talent_" + std::to_string(id));
			const auto* carried = std::any_cast<std::shared_ptr<Talent>>(&item->data);
			ASSERT_TRUE(carried && *carried);
			EXPECT_EQ((*carried)->info.id, id);
			EXPECT_EQ(LockPage(id), i == 0 ? 1 : 0) << "a new game opens each chain at its first talent";
		}
	}
	EXPECT_EQ(Item(1205)->icon(), "ui://07_Talent/Talent_1205");

	// A talent part-way shows level/top after a redraw.
	TalentOf(101)->SetLevel(2);
	talentWin->RefreshTalents();
	EXPECT_EQ(Item(101)->text(), "2/4");
	EXPECT_EQ(LockPage(101), 1);
	EXPECT_EQ(Item(501)->text(), "0/5");

	// A talent the tables lost is reported and its item keeps what it showed.
	const std::shared_ptr<Talent> shown = TalentOf(1205);
	platform::Log::setEnabled(true);
	ASSERT_TRUE(talents->talentDic.erase(1205));
	talentWin->RefreshTalents();
	EXPECT_TRUE(Logged("1205 is not exist"));
	const auto* kept = std::any_cast<std::shared_ptr<Talent>>(&Item(1205)->data);
	ASSERT_TRUE(kept);
	EXPECT_EQ(*kept, shown);
	EXPECT_EQ(Item(1205)->icon(), "ui://07_Talent/Talent_1205");

	// The talent button carries the leader's gift point, and follows it.
	EXPECT_TRUE(PartController(talentWin, "Lable_system/Btn_training", "redPoint")->selectedIndex() == 1) << "a new game's box is ready";
	tibi->SetGiftPoint(false);
	EXPECT_FALSE(PartController(talentWin, "Lable_system/Btn_training", "redPoint")->selectedIndex() == 1);

	// The window's own screen is marked and takes no tap; the others do once the fade is over.
	toolkit::Component* own = Part(talentWin, "Lable_system/Btn_training");
	EXPECT_EQ(own->controller("curSelect")->selectedIndex(), 1);
	EXPECT_FALSE(own->touchable());
	EXPECT_TRUE(Part(talentWin, "Lable_system")->touchable());
}

TEST_F(TalentWinTest, TheStudyPanelShowsNowAndNextByTheRowsKind)
{
	TalentOf(101)->SetLevel(1);
	TalentOf(302)->isUnLock = true;
	TalentOf(302)->SetLevel(2);
	struct Case {
		int32_t id;
		int page;
		const char* level;
		const char* now;
		const char* next;
		const char* price;
	};
	const Case cases[] = {
		// A relative row is a whole percentage; a level-0 talent has nothing yet.
		{101, TalentWin::kPageStudy, "Lv.1/4", "5%", "10%", "5"},
		{102, TalentWin::kPageLocked, "Lv.0/5", nullptr, nullptr, nullptr},
		// An absolute row is the number itself.
		{501, TalentWin::kPageStudy, "Lv.0/5", "0", "1", "20"},
		{302, TalentWin::kPageMax, "Lv.2/2", nullptr, "2", nullptr},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.id);
		const std::shared_ptr<Talent> talent = TalentOf(c.id);
		Tap(Item(c.id));
		ASSERT_TRUE(PanelOpen());
		EXPECT_EQ(talentWin->CurrentTalent(), talent);
		EXPECT_EQ(PanelPage(), c.page);
		EXPECT_EQ(PartController(talentWin, "Lable_skillInfo/Label_effect", "levelUp")->selectedIndex(), c.page);
		EXPECT_EQ(Part(talentWin, "Lable_skillInfo/Label_name")->text(), talent->info.name);
		EXPECT_EQ(Part(talentWin, "Lable_skillInfo/Label_desc")->text(), talent->info.desc);
		EXPECT_EQ(Part(talentWin, "Lable_skillInfo/Label_effect")->text(), talent->info.effectDes);
		EXPECT_EQ(Part(talentWin, "Lable_skillInfo/level")->text(), c.level);
		EXPECT_EQ(Part(talentWin, "Lable_skillInfo/Btn_study")->shown(), c.page == TalentWin::kPageStudy) << "no study button unless it can be studied";
		if (c.now) {
			EXPECT_EQ(Part(talentWin, "Lable_skillInfo/Label_effect/effect1")->text(), c.now);
		}
		if (c.next) {
			EXPECT_EQ(Part(talentWin, "Lable_skillInfo/Label_effect/effect2")->text(), c.next);
		}
		if (c.price) {
			EXPECT_EQ(Part(talentWin, "Lable_skillInfo/Btn_study")->text(), c.price);
		}
		Tap(c.page == TalentWin::kPageStudy ? Part(talentWin, "Lable_skillInfo/Btn_cancel") : Part(talentWin, "Lable_skillInfo/Btn_confirm"));
		EXPECT_FALSE(PanelOpen());
	}
}

TEST_F(TalentWinTest, StudyingPaysTheSkillPointsAndRaisesTheLevelAtOnce)
{
	const std::shared_ptr<Talent> talent = TalentOf(101);
	talent->SetLevel(2);
	talentWin->RefreshTalents();
	const int32_t cost = talent->Cost();
	SetBalance(ItemManager::kSkillPoint, cost + 1);
	talentWin->RefreshSkillPoint();
	EXPECT_EQ(Part(talentWin, "Label_skillPoint")->text(), std::to_string(cost + 1));

	Tap(Item(101));
	EXPECT_EQ(Part(talentWin, "Lable_skillInfo/Btn_study")->text(), std::to_string(cost));
	Tap(Part(talentWin, "Lable_skillInfo/Btn_study"));

	EXPECT_EQ(items->Count(ItemManager::kSkillPoint), 1) << "the balance must exceed the price; one is left";
	EXPECT_EQ(talent->Level(), 3);
	EXPECT_EQ(Item(101)->text(), "3/4");
	EXPECT_EQ(Part(talentWin, "Label_skillPoint")->text(), "1");
	// The panel stays open on the new level.
	ASSERT_TRUE(PanelOpen());
	EXPECT_EQ(Part(talentWin, "Lable_skillInfo/level")->text(), "Lv.3/4");
	EXPECT_EQ(Part(talentWin, "Lable_skillInfo/Label_effect/effect1")->text(), "15%");
	EXPECT_EQ(Part(talentWin, "Lable_skillInfo/Label_effect/effect2")->text(), "20%");
	EXPECT_EQ(Part(talentWin, "Lable_skillInfo/Btn_study")->text(), std::to_string(talent->Cost()));
	EXPECT_FLOAT_EQ(talents->AttackLiveEx(), 0.15f) << "the bonus follows the level";
}

TEST_F(TalentWinTest, StudyingTheTopLevelOpensTheNextLinkOfTheChain)
{
	const std::shared_ptr<Talent> first = TalentOf(301);
	SetBalance(ItemManager::kSkillPoint, first->Cost() + 1);
	ASSERT_EQ(LockPage(302), 0);

	Tap(Item(301));
	Tap(Part(talentWin, "Lable_skillInfo/Btn_study"));

	EXPECT_TRUE(first->IsMax());
	EXPECT_EQ(PanelPage(), TalentWin::kPageMax) << "a maxed talent has nothing more to study";
	EXPECT_EQ(Part(talentWin, "Lable_skillInfo/Label_effect/effect2")->text(), "1");
	EXPECT_EQ(Item(301)->text(), "1/1");
	EXPECT_EQ(LockPage(302), 1);
	EXPECT_EQ(Item(302)->text(), "0/2");
	EXPECT_EQ(talents->BossBattleCount(), 1);
}

TEST_F(TalentWinTest, TooFewPointsAndALockedTalentAreRefusedAndNothingIsPaid)
{
	const std::shared_ptr<Talent> open = TalentOf(101);
	const int32_t cost = open->Cost();
	// The start turned the debug lines off with the game's debug switch; this test reads one.
	platform::Log::setEnabled(true);
	for (const int64_t points : {static_cast<int64_t>(cost), int64_t{0}}) {
		SCOPED_TRACE(points);
		lines.clear();
		SetBalance(ItemManager::kSkillPoint, points);
		Tap(Item(101));
		Tap(Part(talentWin, "Lable_skillInfo/Btn_study"));
		ASSERT_EQ(PartController(talentWin, "", "tipsPopup")->selectedIndex(), 1);
		EXPECT_EQ(Part(talentWin, "Label_Tips")->text(), RefusalText::Of(StudyReason::TooFewSkillPoints));
		EXPECT_TRUE(Logged("技能点不够"));
		EXPECT_EQ(open->Level(), 0);
		EXPECT_EQ(items->Count(ItemManager::kSkillPoint), points);
		Tap(Part(talentWin, "Label_Tips/confirm"));
		EXPECT_EQ(PartController(talentWin, "", "tipsPopup")->selectedIndex(), 0);
		EXPECT_TRUE(PanelOpen()) << "the panel waits under the notice";
		Tap(Part(talentWin, "Lable_skillInfo/Btn_cancel"));
	}

	// A locked talent offers no study; asked anyway, it takes nothing and shows what it is.
	SetBalance(ItemManager::kSkillPoint, 1000);
	const std::shared_ptr<Talent> locked = TalentOf(102);
	Tap(Item(102));
	ASSERT_EQ(PanelPage(), TalentWin::kPageLocked);
	EXPECT_FALSE(Part(talentWin, "Lable_skillInfo/Btn_study")->shown());
	talentWin->Study();
	EXPECT_EQ(locked->Level(), 0);
	EXPECT_EQ(items->Count(ItemManager::kSkillPoint), 1000);
	EXPECT_EQ(PartController(talentWin, "", "tipsPopup")->selectedIndex(), 0);
	EXPECT_EQ(PanelPage(), TalentWin::kPageLocked);
}

TEST_F(TalentWinTest, TheLastGroupsAreReachedByScrollingTheTree)
{
	SetBalance(ItemManager::kSkillPoint, 100);
	toolkit::List* last = Part<toolkit::List>(talentWin, "SkillWin/20");
	Part(talentWin, "SkillWin")->scrollPane()->scrollToView({last->x(), last->y(), last->width(), last->height()});
	Frames(2);
	Tap(Item(2001));
	ASSERT_TRUE(PanelOpen());
	EXPECT_EQ(talentWin->CurrentTalent(), TalentOf(2001));
	Tap(Part(talentWin, "Lable_skillInfo/Btn_study"));
	EXPECT_EQ(TalentOf(2001)->Level(), 1);
	EXPECT_EQ(Item(2001)->text(), "1/5");
}

TEST_F(TalentWinTest, TheWaysOutGoBackToTibiHomeOrAnotherScreen)
{
	// The skill points explain themselves.
	Tap(Part(talentWin, "Label_skillPoint"));
	EXPECT_EQ(Part(talentWin, "Label_waveTips/title")->text(), LanguageManager::GetString(TalentWin::kPointTipText));

	// The close button goes back to the leader under it.
	Tap(talentWin->closeButton);
	Frames(20);
	EXPECT_FALSE(ui->IsShowing("TalentWin"));
	EXPECT_TRUE(ui->IsShowing("LeaderWin"));
	EXPECT_EQ(Part(talentWin, "Lable_system/Btn_training")->controller("curSelect")->selectedIndex(), 0);

	// Home closes the whole panel.
	ShowTalents();
	Tap(Part(talentWin, "Btn_main"));
	Frames(20);
	EXPECT_TRUE(ui->IsShowing("MainWin"));
	EXPECT_FALSE(ui->IsShowing("TalentWin"));
	EXPECT_FALSE(ui->IsShowing("LeaderWin"));

	// Another screen from the system bar closes both as well.
	ASSERT_TRUE(PanelManager::Instance()->GoToPanel("TalentPanel"));
	Frames(20);
	ShowTalents();
	Tap(Part(talentWin, "Lable_system/Btn_shop"));
	Frames(20);
	EXPECT_TRUE(ui->IsShowing("ShopWin"));
	EXPECT_FALSE(ui->IsShowing("TalentWin"));
	EXPECT_FALSE(ui->IsShowing("LeaderWin"));
}

// The leader window on the real window tree: Tibi's level-up and its refusals, the level-5
// present, the gift box (opening, its countdown and refill, the closed box) and its ad refill,
// the small talk, and what the window draws from the leader when shown.

#include "TalentPanelFixture.h"

#include "data/LanguageManager.h"

#include <map>
#include <vector>

namespace {

// Every grant the window's taps send on the bus.
struct Grants {
	std::vector<std::vector<int32_t>> added;
	void OnAddItem(const MessageData* data)
	{
		if (data)
			added.push_back(data->intArray);
	}
};

} // namespace

class LeaderWinTest : public TalentPanelFixture {
protected:
	void SetUp() override
	{
		TalentPanelFixture::SetUp();
		if (HasFatalFailure())
			return;
		bus = game->MessageMgr();
		bus->Register(MessageName::MSG_ADDITEM, &grants, &Grants::OnAddItem);
	}
	void TearDown() override
	{
		if (bus)
			bus->Remove(MessageName::MSG_ADDITEM, &grants, &Grants::OnAddItem);
		TalentPanelFixture::TearDown();
	}
	void Seconds(double s) { Frames(static_cast<int>(s * 50 + 0.5)); }
	bool TipsOpen() { return PartController(leaderWin, "", "tips")->selectedIndex() == 1; }
	int BoxPage() { return PartController(leaderWin, "Label_box", "state")->selectedIndex(); }
	int TalentRedPoint() { return PartController(leaderWin, "Lable_system/Btn_training", "redPoint")->selectedIndex(); }
	const LeaderInfo& Row() { return *tibi->itemDic.find(tibi->Level()); }
	// Shows the leader window again, as coming back to the panel does.
	void ShowAgain()
	{
		ui->CloseWind("LeaderWin");
		Frames(20);
		ui->ShowWind("LeaderWin");
		Frames(20);
	}
	void OpenTheBox()
	{
		ASSERT_TRUE(tibi->isBoxReady);
		Tap(Part(leaderWin, "Label_box/Loader_box"));
		ASSERT_FALSE(tibi->isBoxReady);
		Tap(Part(leaderWin, "rewardMask"));
	}

	MessageManager* bus = nullptr;
	Grants grants;
};

TEST_F(LeaderWinTest, ShowingDrawsTibiFromTheLeader)
{
	tibi->SetLevel(23);
	SetBalance(ItemManager::kExp, 40);
	SetBalance(ItemManager::kSkillPoint, 17);
	ShowAgain();
	EXPECT_EQ(Part(leaderWin, "Label_levelInfo")->text(), "23");
	EXPECT_EQ(Part(leaderWin, "Label_levelInfo/exp/schedule")->text(), "40/" + std::to_string(tibi->Exp()));
	EXPECT_DOUBLE_EQ(Part<toolkit::ProgressBar>(leaderWin, "Label_levelInfo/exp")->max(), tibi->Exp());
	EXPECT_DOUBLE_EQ(Part<toolkit::ProgressBar>(leaderWin, "Label_levelInfo/exp")->value(), 40);
	EXPECT_EQ(Part(leaderWin, "Label_leader")->icon(), "ui://Texture_Head/" + Row().headUrl);
	EXPECT_EQ(Part(leaderWin, "Label_talent")->text(), "17");
	EXPECT_TRUE(Part(leaderWin, "Label_leader")->transitions().front()->playing()) << "Tibi bobs while shown";
	// A new game's box is ready, breathing, and lights the talent button.
	EXPECT_EQ(BoxPage(), 1);
	EXPECT_EQ(Part(leaderWin, "Label_box/Loader_box")->icon(), "ui://07_Talent/" + Row().readyUrl);
	EXPECT_TRUE(Part(leaderWin, "Label_box")->transition("breth")->playing());
	EXPECT_EQ(TalentRedPoint(), 1);
	EXPECT_EQ(PartController(leaderWin, "Label_box/Btn_ad", "ad")->selectedIndex(), 0);
	// The small talk is a line of a level up to Tibi's own.
	bool known = false;
	for (int32_t level = 1; level <= 23; ++level)
		known = known || tibi->itemDic.find(level)->talk == Part(leaderWin, "Label_bubble")->text();
	EXPECT_TRUE(known) << Part(leaderWin, "Label_bubble")->text();

	// Experience and points arriving later move the bar and the count while shown.
	items->AddItem(ItemManager::kExp, 5);
	items->AddItem(ItemManager::kSkillPoint, 3);
	EXPECT_EQ(Part(leaderWin, "Label_levelInfo/exp/schedule")->text(), "45/" + std::to_string(tibi->Exp()));
	EXPECT_EQ(Part(leaderWin, "Label_talent")->text(), "20");

	// The two explanations.
	Tap(Part(leaderWin, "Label_levelInfo/mask"));
	EXPECT_EQ(Part(leaderWin, "Label_waveTips/title")->text(), LanguageManager::GetString(LeaderWin::kLevelTipText));
	Tap(Part(leaderWin, "Label_talent/mask"));
	EXPECT_EQ(Part(leaderWin, "Label_waveTips/title")->text(), LanguageManager::GetString(LeaderWin::kPointTipText));
}

TEST_F(LeaderWinTest, TibiLevelsUpWithEnoughExperienceAndRefusesOtherwise)
{
	struct Case {
		const char* what;
		int32_t level;
		int64_t extra; // experience beyond the price
		bool levels;
		const char* tip;
	};
	const Case cases[] = {
		{"exactly the price", 7, 0, true, nullptr},
		{"more than the price", 30, 12, true, nullptr},
		{"one short", 7, -1, false, "经验值不足"},
		{"none at all", 2, -1000000, false, "经验值不足"},
		{"the top level", 100, 100000, false, "等级已达到满级"},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		tibi->SetLevel(c.level);
		const int64_t exp = std::max<int64_t>(0, tibi->Exp() + c.extra);
		SetBalance(ItemManager::kExp, exp);
		leaderWin->RefreshLevel();
		Tap(Part(leaderWin, "Label_levelInfo/Btn_levelUp"));
		EXPECT_EQ(tibi->Level(), c.levels ? c.level + 1 : c.level);
		EXPECT_EQ(Part(leaderWin, "Label_levelInfo")->text(), std::to_string(tibi->Level()));
		EXPECT_EQ(TipsOpen(), !c.levels);
		if (c.levels) {
			EXPECT_EQ(items->Count(ItemManager::kExp), c.extra);
			EXPECT_EQ(Part(leaderWin, "Label_levelInfo/exp/schedule")->text(), std::to_string(c.extra) + "/" + std::to_string(tibi->Exp()));
			EXPECT_EQ(Part(leaderWin, "Label_leader")->icon(), "ui://Texture_Head/" + Row().headUrl);
		} else {
			EXPECT_EQ(Part(leaderWin, "Label_tips")->text(), c.tip);
			EXPECT_EQ(items->Count(ItemManager::kExp), exp) << "a refusal takes nothing";
			Tap(Part(leaderWin, "Label_tips/confirm"));
			EXPECT_FALSE(TipsOpen());
		}
	}
}

TEST_F(LeaderWinTest, ReachingLevelFiveOffersTheFiftyDiamondPresentOnce)
{
	SetBalance(ItemManager::kDiamond, 3);
	tibi->SetLevel(4);
	SetBalance(ItemManager::kExp, tibi->Exp());
	Tap(Part(leaderWin, "Label_levelInfo/Btn_levelUp"));
	ASSERT_EQ(tibi->Level(), 5);
	ASSERT_EQ(PartController(leaderWin, "", "dialogue")->selectedIndex(), 1);
	EXPECT_EQ(PartController(leaderWin, "Label_leaderDialogue", "state")->selectedIndex(), 1);
	EXPECT_EQ(Part(leaderWin, "Label_leaderDialogue/Label_talk")->text(), LanguageManager::GetString(LeaderWin::kLevelFiveTalk));

	// The dialogue covers the whole screen, the system bar too: any tap takes the present.
	Tap(Part(leaderWin, "Lable_system/Btn_shop"));
	EXPECT_TRUE(ui->IsShowing("LeaderWin"));
	EXPECT_FALSE(ui->IsShowing("ShopWin"));
	EXPECT_EQ(PartController(leaderWin, "", "dialogue")->selectedIndex(), 0);
	EXPECT_EQ(items->Count(ItemManager::kDiamond), 53);
	ASSERT_EQ(PartController(leaderWin, "", "reward")->selectedIndex(), 1);
	ASSERT_EQ(Part<toolkit::List>(leaderWin, "Label_reward/reward")->numItems(), 1);
	toolkit::Component* cell = Part<toolkit::List>(leaderWin, "Label_reward/reward")->itemAt(0);
	EXPECT_EQ(cell->text(), "50");
	EXPECT_EQ(cell->icon(), "ui://01_Public/" + items->itemDic.find(ItemManager::kDiamond)->url);
	Tap(Part(leaderWin, "rewardMask"));
	EXPECT_EQ(PartController(leaderWin, "", "reward")->selectedIndex(), 0);

	// Showing again or going on to level 6 offers nothing more.
	ShowAgain();
	EXPECT_EQ(PartController(leaderWin, "", "dialogue")->selectedIndex(), 0);
	SetBalance(ItemManager::kExp, tibi->Exp());
	Tap(Part(leaderWin, "Label_levelInfo/Btn_levelUp"));
	EXPECT_EQ(tibi->Level(), 6);
	EXPECT_EQ(PartController(leaderWin, "", "dialogue")->selectedIndex(), 0);
	EXPECT_EQ(items->Count(ItemManager::kDiamond), 53);
}

TEST_F(LeaderWinTest, TheReadyBoxOpensIntoItsMergedGiftsAndThenCountsDown)
{
	tibi->SetLevel(12);
	leaderWin->OnRefreshBoxState();
	const LeaderInfo row = Row();
	Tap(Part(leaderWin, "Label_box/Loader_box"));

	// One grant a draw; the list merges the draws of one item.
	ASSERT_EQ(grants.added.size(), static_cast<std::size_t>(row.times));
	std::map<int32_t, int64_t> granted;
	for (const std::vector<int32_t>& gift : grants.added)
		granted[gift[0]] += gift[1];
	ASSERT_EQ(PartController(leaderWin, "", "reward")->selectedIndex(), 1);
	ASSERT_EQ(Part<toolkit::List>(leaderWin, "Label_reward/reward")->numItems(), static_cast<int>(granted.size()));
	for (int i = 0; i < Part<toolkit::List>(leaderWin, "Label_reward/reward")->numItems(); ++i) {
		const std::array<int32_t, 2>& shown = leaderWin->ShownGifts()[static_cast<std::size_t>(i)];
		toolkit::Component* cell = Part<toolkit::List>(leaderWin, "Label_reward/reward")->itemAt(i);
		EXPECT_EQ(cell->text(), std::to_string(granted[shown[0]]));
		EXPECT_EQ(cell->icon(), LeaderWin::RewardIcon(shown[0]));
		EXPECT_FALSE(cell->icon().empty());
		EXPECT_EQ(cell->child("quality")->icon(), LeaderWin::RewardFrame(shown[0]));
	}

	// The box closes, stops breathing, clears its red point and counts the hour down.
	EXPECT_EQ(BoxPage(), 0);
	EXPECT_EQ(Part(leaderWin, "Label_box/Loader_box")->icon(), "ui://07_Talent/" + row.boxUrl);
	EXPECT_FALSE(Part(leaderWin, "Label_box")->transition("breth")->playing());
	EXPECT_EQ(TalentRedPoint(), 0);
	EXPECT_EQ(Part(leaderWin, "Label_box/title")->text(), "60:0");
	Tap(Part(leaderWin, "rewardMask"));
	Seconds(3);
	EXPECT_LT(clock->BoxTime(), 3600);
	EXPECT_EQ(Part(leaderWin, "Label_box/title")->text(), LeaderWin::BoxTimeText(clock->BoxTime())) << "the title follows the clock";

	// The closed box gives nothing.
	grants.added.clear();
	Tap(Part(leaderWin, "Label_box/Loader_box"));
	EXPECT_TRUE(grants.added.empty());
	EXPECT_EQ(PartController(leaderWin, "", "reward")->selectedIndex(), 0);

	// At the end of the hour it is ready again, breathing and lit.
	clock->SetBoxTime(2);
	Seconds(3);
	EXPECT_TRUE(tibi->isBoxReady);
	EXPECT_EQ(BoxPage(), 1);
	EXPECT_TRUE(Part(leaderWin, "Label_box")->transition("breth")->playing());
	EXPECT_EQ(TalentRedPoint(), 1);
}

TEST_F(LeaderWinTest, TheCountdownIsMinutesAndSecondsWithoutLeadingZeros)
{
	const std::pair<int32_t, const char*> cases[] = {
		{125, "2:5"}, {3600, "60:0"}, {59, "0:59"}, {600, "10:0"}, {0, "0:0"}, {-4, "0:0"}};
	for (const auto& [seconds, shown] : cases)
		EXPECT_EQ(LeaderWin::BoxTimeText(seconds), shown) << seconds;
}

TEST_F(LeaderWinTest, TheAdRefillsAClosedBoxAndCoolsDownFiveMinutes)
{
	LocalAdService* ads = AdManager::Existing()->LocalService();
	ASSERT_NE(ads, nullptr);
	OpenTheBox();
	ASSERT_TRUE(Part(leaderWin, "Label_box/Btn_ad")->shown()) << "a closed box offers the ad";
	ASSERT_EQ(PartController(leaderWin, "Label_box/Btn_ad", "ad")->selectedIndex(), 0);

	// A video closed before its end grants nothing.
	Tap(Part(leaderWin, "Label_box/Btn_ad"));
	ASSERT_TRUE(ads->showing());
	ads->close();
	Seconds(2);
	EXPECT_FALSE(tibi->isBoxReady);
	EXPECT_TRUE(tibi->isAdReady);

	// A video watched to its end refills the box and puts the ad on its cool-down.
	Tap(Part(leaderWin, "Label_box/Btn_ad"));
	ASSERT_TRUE(ads->showing());
	Seconds(1.4);
	EXPECT_TRUE(tibi->isBoxReady);
	EXPECT_FALSE(tibi->isAdReady);
	EXPECT_EQ(BoxPage(), 1);
	EXPECT_TRUE(Part(leaderWin, "Label_box")->transition("breth")->playing());
	EXPECT_EQ(TalentRedPoint(), 1);
	EXPECT_EQ(PartController(leaderWin, "Label_box/Btn_ad", "ad")->selectedIndex(), 1);
	EXPECT_EQ(clock->AdTime, 300);
	const int32_t boxTime = clock->BoxTime();
	Seconds(2);
	EXPECT_EQ(clock->BoxTime(), boxTime) << "the hour's countdown stops with the refill";

	// Cooling down, the ad is not offered again even for a closed box.
	OpenTheBox();
	Tap(Part(leaderWin, "Label_box/Btn_ad"));
	EXPECT_FALSE(ads->showing());
	clock->AdTime = 2;
	Seconds(3);
	EXPECT_TRUE(tibi->isAdReady);
	EXPECT_EQ(PartController(leaderWin, "Label_box/Btn_ad", "ad")->selectedIndex(), 0);
}

TEST_F(LeaderWinTest, TappingTibiOrTheBubbleChangesTheLineAndTheBubbleFoldsAndUnfolds)
{
	// With one level's line there is nothing else to say.
	tibi->SetLevel(1);
	ShowAgain();
	const std::string only = Part(leaderWin, "Label_bubble")->text();
	Tap(Part(leaderWin, "Label_bubble"));
	EXPECT_EQ(Part(leaderWin, "Label_bubble")->text(), only);
	EXPECT_EQ(PartController(leaderWin, "", "talkChange")->selectedIndex(), 1);

	tibi->SetLevel(60);
	for (toolkit::Component* target : {Part(leaderWin, "Label_bubble"), Part(leaderWin, "Label_leader")}) {
		SCOPED_TRACE(target->name());
		const std::string before = Part(leaderWin, "Label_bubble")->text();
		for (int i = 0; i < 20 && Part(leaderWin, "Label_bubble")->text() == before; ++i) {
			Frames(20);
			Tap(target);
		}
		ASSERT_NE(Part(leaderWin, "Label_bubble")->text(), before);
		EXPECT_EQ(PartController(leaderWin, "", "talkChange")->selectedIndex(), 0) << "folding while the line changes";
		Frames(20);
		EXPECT_EQ(PartController(leaderWin, "", "talkChange")->selectedIndex(), 1) << "unfolded once the fold ended";
		EXPECT_FLOAT_EQ(Part(leaderWin, "Label_bubble")->width(), 270);
	}
}

// The bag window on the real window tree: the streamer tab in each of its orderings and with
// its working-only switch, the item tab's kind filter and counter, the cards with their bonus
// and skill lines, destroying an item behind its question, the paid bag expansion, and the
// card that opens the training window.

#include "TeamFixture.h"

#include "ui/windows/BagWin.h"

#include "buff/Skill.h"
#include "data/LanguageManager.h"
#include "develop/LeaderManager.h"
#include "hero/HeroAttribute.h"

#include "toolkit/ComboBox.h"
#include "toolkit/Text.h"

#include <string>
#include <vector>

class BagWinTest : public TeamFixture {
protected:
	void SetUp() override
	{
		TeamFixture::SetUp();
		bag = dynamic_cast<BagWin*>(ui->GetWindow("BagWin"));
		ASSERT_TRUE(bag);
	}
	void OpenBag()
	{
		ASSERT_TRUE(PanelManager::Instance()->GoToPanel("BagPanel"));
		Frames(30);
		ASSERT_TRUE(ui->IsShowing("BagWin"));
	}
	void Grant(int32_t id, int32_t nums)
	{
		bus->Send(MessageName::MSG_ADDITEM, MessageData(std::vector<int32_t>{id, nums}));
		Frames(1);
	}
	std::shared_ptr<Hero> Streamer(int32_t id, int32_t level, int32_t quality)
	{
		std::shared_ptr<Hero> hero = Recruit(id);
		if (hero) {
			hero->heroAttribute->SetLevel(level);
			hero->heroAttribute->SetQuality(quality);
		}
		return hero;
	}
	// The records the list's cells carry, in cell order.
	template <class T>
	std::vector<int32_t> Shown(toolkit::List* list)
	{
		Frames(1);
		std::vector<int32_t> ids;
		for (int i = 0; i < list->numItems(); ++i) {
			toolkit::Component* cell = list->itemAt(i);
			const auto* record = cell ? std::any_cast<std::shared_ptr<T>>(&cell->data) : nullptr;
			ids.push_back(record && *record ? (*record)->id : -1);
		}
		return ids;
	}
	toolkit::Component* Cell(toolkit::List* list, int32_t id)
	{
		for (int i = 0; i < list->numItems(); ++i) {
			toolkit::Component* cell = list->itemAt(i);
			if (!cell)
				continue;
			if (const auto* item = std::any_cast<std::shared_ptr<Item>>(&cell->data); item && *item && (*item)->id == id)
				return cell;
			if (const auto* hero = std::any_cast<std::shared_ptr<Hero>>(&cell->data); hero && *hero && (*hero)->id == id)
				return cell;
		}
		return nullptr;
	}
	void Filter(int index)
	{
		Tap(bag->comboItemType);
		ASSERT_TRUE(bag->comboItemType->dropdownOpen());
		// The drop-down is a popup of the root, drawn over the window without being its child.
		toolkit::Component* row = bag->comboItemType->dropdownRow(index);
		ASSERT_TRUE(row);
		const toolkit::Vec2 at = row->localToRoot({row->width() / 2, row->height() / 2});
		engine.input().pushTouch({platform::TouchPhase::Begin, 0, at.x, at.y});
		engine.input().pushTouch({platform::TouchPhase::End, 0, at.x, at.y});
		Frames(1);
		EXPECT_FALSE(bag->comboItemType->dropdownOpen());
		ASSERT_EQ(bag->comboItemType->selectedIndex(), index);
	}
	std::string Counter() { return bag->bagLimit->displayText(); }
	std::string Popup() { return bag->popupTitle->text(); }
	std::string Tips() { return bag->tipsTitle->text(); }

	BagWin* bag = nullptr;
};

TEST_F(BagWinTest, TheStreamerTabListsTheRosterInEachOrderingAndTheWorkingSwitchFilters)
{
	Streamer(1001, 5, 1);
	Streamer(1002, 9, 2);
	Streamer(1003, 5, 3);
	Streamer(1004, 1, 1);
	Streamer(1005, 9, 1);
	ASSERT_EQ(roster->heroDic.size(), 5u);
	OpenBag();
	EXPECT_EQ(bag->bagChange->selectedIndex(), 0);
	EXPECT_EQ(Counter(), "容量 5/50");

	struct Step {
		const char* name;
		toolkit::Component* button; // null: the first showing
		std::vector<int32_t> order;
	};
	const Step steps[] = {
		{"first showing: level, highest first, equal levels by rank", nullptr, {1002, 1005, 1003, 1001, 1004}},
		{"level once: lowest first, equal levels still by rank", bag->btnSort, {1004, 1003, 1001, 1002, 1005}},
		{"level again: highest first", bag->btnSort, {1002, 1005, 1003, 1001, 1004}},
		{"acquisition once: earliest first", bag->btnGotSort, {1001, 1002, 1003, 1004, 1005}},
		{"acquisition again: latest first", bag->btnGotSort, {1005, 1004, 1003, 1002, 1001}},
	};
	for (const Step& step : steps) {
		SCOPED_TRACE(step.name);
		if (step.button)
			Tap(step.button);
		EXPECT_EQ(Shown<Hero>(bag->heroList), step.order);
	}

	// The switch shows the working streamers only, in the order they went to work, and back.
	roster->ChangeHeroState(1003, true);
	roster->ChangeHeroState(1001, true);
	Tap(bag->btnShowWork);
	EXPECT_EQ(Shown<Hero>(bag->heroList), (std::vector<int32_t>{1003, 1001}));
	EXPECT_EQ(bag->select->selectedIndex(), 1);
	Tap(bag->btnShowWork);
	EXPECT_EQ(Shown<Hero>(bag->heroList).size(), 5u);
	EXPECT_EQ(bag->select->selectedIndex(), 0);

	// Showing the window again turns the switch off.
	Tap(bag->btnShowWork);
	ui->CloseWind("BagWin");
	Frames(30);
	ui->ShowWind("BagWin");
	Frames(30);
	EXPECT_FALSE(bag->isShowWorHero);
	EXPECT_EQ(bag->select->selectedIndex(), 0);
	EXPECT_EQ(Shown<Hero>(bag->heroList).size(), 5u);
}

TEST_F(BagWinTest, TheItemTabFiltersByKindAndCountsKinds)
{
	Grant(1101, 2);
	Grant(1102, 1);
	Grant(1300, 1);
	Grant(1350, 1);
	for (int32_t piece : {2001, 2002, 2003})
		Grant(piece, 30);
	OpenBag();
	Tap(bag->btnItemTab);
	EXPECT_EQ(bag->curType, BagType::item);
	EXPECT_EQ(bag->girdType->selectedIndex(), 1);
	// Kinds, not units: three stacks of 30 pieces count 3.
	EXPECT_EQ(Counter(), "容量 7/50");

	struct Case {
		int index;
		std::string caption;
		std::vector<int32_t> ids;
	};
	const Case cases[] = {
		{1, "家具", {1101, 1102}},
		{2, "地板", {1300}},
		{3, "墙纸", {1350}},
		{4, "碎片", {2001, 2002, 2003}},
		{0, "全部", {1101, 1102, 1300, 1350, 2001, 2002, 2003}},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.caption);
		Filter(c.index);
		EXPECT_EQ(bag->comboItemType->text(), c.caption);
		EXPECT_EQ(Shown<Item>(bag->itemList), c.ids);
	}

	// A cell: icon, count as title, quality frame.
	toolkit::Component* cell = Cell(bag->itemList, 1101);
	ASSERT_TRUE(cell);
	EXPECT_EQ(cell->text(), "2");
	EXPECT_EQ(cell->icon(), "ui://Texture_Item/" + items->itemGotDic.find(1101)->get()->info.url);
	EXPECT_EQ(cell->child("quality")->icon(), "ui://03_Bag/Item_Quality1");

	// A grant while a filter is chosen keeps the list to what the filter says.
	Filter(1);
	Grant(2004, 30);
	EXPECT_EQ(Shown<Item>(bag->itemList), (std::vector<int32_t>{1101, 1102}));
	EXPECT_EQ(Counter(), "容量 8/50");

	// Price, highest first after two taps (the first gives lowest first).
	Tap(bag->btnSort);
	EXPECT_EQ(Shown<Item>(bag->itemList), (std::vector<int32_t>{1101, 1102}));
	Tap(bag->btnSort);
	EXPECT_EQ(Shown<Item>(bag->itemList), (std::vector<int32_t>{1102, 1101}));
}

TEST_F(BagWinTest, ACardShowsItsBonusOrSkillLine)
{
	struct Case {
		int32_t id;
		std::string line;
	};
	const Case cases[] = {
		{1101, "办公室在岗主播的生活属性 +2"},
		{1102, "所有主播的直播观看量收益 ×(1+0.04)"},
	};
	for (const Case& c : cases)
		Grant(c.id, 1);
	std::shared_ptr<Hero> hero = Streamer(1001, 3, 2);
	OpenBag();
	Tap(bag->btnItemTab);
	for (const Case& c : cases) {
		SCOPED_TRACE(c.id);
		Tap(Cell(bag->itemList, c.id));
		ASSERT_EQ(bag->girdInfo->selectedIndex(), 1);
		const Item& item = **items->itemGotDic.find(c.id);
		EXPECT_EQ(bag->txtName->text(), item.info.name);
		EXPECT_EQ(bag->labelIntroduce->text(), item.info.des);
		EXPECT_EQ(bag->loaderItem->icon(), "ui://Texture_Item/" + item.info.url);
		EXPECT_EQ(bag->loaderQualityItem->icon(), "ui://03_Bag/Item_Quality" + std::to_string(item.info.quality));
		EXPECT_EQ(bag->labelItemSkill->child("type")->text(), "效果");
		EXPECT_EQ(bag->labelItemSkill->text(), c.line);
		EXPECT_TRUE(bag->btnDelete->onStage());
		Tap(bag->btnConfirm);
		EXPECT_EQ(bag->girdInfo->selectedIndex(), 0);
	}

	Tap(bag->btnHeroTab);
	Tap(Cell(bag->heroList, 1001));
	ASSERT_EQ(bag->girdInfo->selectedIndex(), 1);
	EXPECT_EQ(bag->girdType->selectedIndex(), 0);
	EXPECT_EQ(bag->txtName->text(), hero->info.name);
	EXPECT_EQ(bag->textLv->text(), "3");
	EXPECT_EQ(bag->loaderHero->icon(), "ui://Texture_Head/" + hero->info.url);
	EXPECT_EQ(bag->loaderQualityHero->icon(), "ui://03_Bag/Hero_Quality2");
	// Streamer 1001's passive skill: buff 6001, 500 at skill level 1.
	EXPECT_EQ(bag->labelHeroSkill->text(), "直播间话题每命中吃播、萌宠中的一个，全队最终伤害+0.05倍。");
	EXPECT_EQ(bag->labelHeroSkill->child("type")->text(), hero->skill->SkillInfo.name);
	EXPECT_EQ(bag->labelHeroSkill->child("skillType")->text(), "被动技能");
	EXPECT_FALSE(bag->btnDelete->onStage());
	Tap(bag->btnPopupClose);
	EXPECT_EQ(bag->girdInfo->selectedIndex(), 0);
}

TEST_F(BagWinTest, DestroyingAsksFirstAndRemovesOneUnit)
{
	Grant(1101, 2);
	Grant(1300, 1);
	OpenBag();
	Tap(bag->btnItemTab);
	Tap(Cell(bag->itemList, 1101));
	Tap(bag->btnDelete);
	EXPECT_EQ(bag->expandBag->selectedIndex(), 1);
	EXPECT_EQ(Popup(), "您确定要销毁这个道具吗？");
	// No: nothing changes and the card stays.
	Tap(bag->popupCancel);
	EXPECT_EQ(bag->expandBag->selectedIndex(), 0);
	EXPECT_EQ(items->Count(1101), 2);
	EXPECT_EQ(bag->girdInfo->selectedIndex(), 1);

	Tap(bag->btnDelete);
	Tap(bag->popupConfirm);
	EXPECT_EQ(items->Count(1101), 1);
	EXPECT_EQ(bag->expandBag->selectedIndex(), 0);
	EXPECT_EQ(bag->girdInfo->selectedIndex(), 0);
	EXPECT_EQ(Cell(bag->itemList, 1101)->text(), "1");
	EXPECT_EQ(Counter(), "容量 2/50");

	// The last unit takes its cell with it and lowers the counter.
	Tap(Cell(bag->itemList, 1101));
	Tap(bag->btnDelete);
	Tap(bag->popupConfirm);
	EXPECT_EQ(items->Count(1101), 0);
	EXPECT_EQ(Shown<Item>(bag->itemList), (std::vector<int32_t>{1300}));
	EXPECT_EQ(Counter(), "容量 1/50");
}

TEST_F(BagWinTest, AnExpansionPaysAndRaisesTheLimitOrSaysWhyNot)
{
	OpenBag();
	Tap(bag->btnItemTab);
	const int32_t cost = items->expanInfoDic.find(1)->itemCost;
	struct Case {
		const char* name;
		int32_t times;
		int64_t diamonds;
		std::string question;
		std::string tips;
		int32_t timesAfter;
		int64_t diamondsAfter;
		bool popupOpen;
	};
	const Case cases[] = {
		{"one diamond more than the price", 0, cost + 1, "是否话费" + std::to_string(cost) + "钻石增加10个背包栏", "扩充成功", 1, 1, false},
		{"exactly the price", 0, cost, "是否话费" + std::to_string(cost) + "钻石增加10个背包栏", "钻石不足", 0, cost, true},
		{"all fifteen bought", 15, 100000, "已达到最大容量", "已达到最大容量", 15, 100000, true},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.name);
		items->itemExpanTimes = c.times;
		SetCount(ItemManager::kDiamond, c.diamonds);
		bag->RefreshBagContent();
		const std::string before = Counter();
		Tap(bag->btnBagExpan);
		EXPECT_EQ(bag->expandBag->selectedIndex(), 1);
		EXPECT_EQ(Popup(), c.question);
		Tap(bag->popupConfirm);
		EXPECT_EQ(items->itemExpanTimes, c.timesAfter);
		EXPECT_EQ(items->Count(ItemManager::kDiamond), c.diamondsAfter);
		EXPECT_EQ(bag->tips->selectedIndex(), 1);
		EXPECT_EQ(Tips(), c.tips);
		EXPECT_EQ(bag->expandBag->selectedIndex(), c.popupOpen ? 1 : 0);
		EXPECT_EQ(Counter(), c.timesAfter != c.times ? "容量 0/" + std::to_string(items->Capacity()) : before);
		Tap(bag->tipsConfirm);
		EXPECT_EQ(bag->tips->selectedIndex(), 0);
		if (c.popupOpen)
			Tap(bag->popupCancel);
	}
	items->itemExpanTimes = 0;
	EXPECT_EQ(items->Capacity(), 50);
}

TEST_F(BagWinTest, AStreamerCardOpensTrainingForThatStreamer)
{
	Streamer(1001, 2, 1);
	std::shared_ptr<Hero> hero = Streamer(1002, 4, 1);
	GameManager::Existing()->leaderMgr()->SetLevel(10);
	OpenBag();
	Tap(Cell(bag->heroList, 1002));
	Tap(bag->btnLevelUp);
	Frames(20);
	ASSERT_TRUE(ui->IsShowing("TrainingWin"));
	EXPECT_EQ(training->CurrentHero(), hero);
	EXPECT_EQ(PartController(training, "", "clear")->selectedIndex(), TrainingWin::kPageBag);

	// A level-up there redraws the card that is still open under it.
	SetCount(ItemManager::kViews, 1000000);
	Tap(Part(training, "Btn_levelUp"));
	EXPECT_EQ(hero->heroAttribute->Level(), 5);
	EXPECT_EQ(bag->textLv->text(), "5");
	EXPECT_EQ(bag->girdInfo->selectedIndex(), 1);
}

TEST_F(BagWinTest, LeavingClosesTheCardAndTheQuestionAndComingBackStartsOnTheStreamers)
{
	Grant(1101, 1);
	OpenBag();
	toolkit::Controller* current = bag->systemBar.buttons[SystemBar::kBag]->controller("curSelect");
	EXPECT_EQ(current->selectedIndex(), 1);
	Tap(bag->btnItemTab);
	Tap(Cell(bag->itemList, 1101));
	Tap(bag->btnDelete);
	ASSERT_EQ(bag->expandBag->selectedIndex(), 1);

	ui->CloseWind("BagWin");
	Frames(30);
	EXPECT_EQ(current->selectedIndex(), 0);
	EXPECT_EQ(bag->girdInfo->selectedIndex(), 0);
	EXPECT_EQ(bag->expandBag->selectedIndex(), 0);
	// The question went with the window: confirming nothing destroys nothing.
	bag->Confirm();
	EXPECT_EQ(items->Count(1101), 1);

	ui->ShowWind("BagWin");
	Frames(30);
	EXPECT_EQ(bag->curType, BagType::hero);
	EXPECT_EQ(bag->bagChange->selectedIndex(), 0);
	EXPECT_EQ(current->selectedIndex(), 1);

	Tap(bag->btnMain);
	Frames(30);
	EXPECT_EQ(PanelManager::Instance()->CurrentPanel(), "MainPanel");
	EXPECT_FALSE(ui->IsShowing("BagWin"));
}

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

// Opens the bag through its panel, taps its controls and reads back cells, counters and controller
// pages, checking them against the roster and item managers. Tests normally grant items or recruit
// streamers first and call OpenBag afterwards, so the first drawing already has the data. The list
// helpers identify cells by the record stored in their data, not by their looks, which lets
// orderings be compared as plain id lists. Cards, questions and tips are pages of controllers on
// BagContent, where page 1 is open and page 0 closed. A tap therefore has to close what it opened
// before the next check of the same controller means anything.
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
		// Items arrive as a message on the bus, the pair being id and amount, so an open window
		// has the chance to react to the grant as well as the manager.
		bus->Send(MessageName::MSG_ADDITEM, MessageData(std::vector<int32_t>{id, nums}));
		Frames(1);
	}
	std::shared_ptr<Hero> Streamer(int32_t id, int32_t level, int32_t quality)
	{
		// Recruiting order matters to callers: it is the acquisition order that the bag can sort
		// by. Recruit may give null, which is passed on without setting level or quality.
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
		// A frame runs first so that the list can settle after the last change.
		Frames(1);
		std::vector<int32_t> ids;
		for (int i = 0; i < list->numItems(); ++i) {
			toolkit::Component* cell = list->itemAt(i);
			// The pointer form of any_cast gives null on another type instead of throwing. A cell
			// without a matching record becomes -1, so the result keeps one entry per cell and a
			// mismatch shows up at its position.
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
			// One search serves both tabs: a cell's data holds either an Item or a Hero pointer,
			// and the cast that does not fit yields null and falls through. An id that no cell
			// carries gives null, so callers that go on to use the cell need the record to be
			// listed.
			if (const auto* item = std::any_cast<std::shared_ptr<Item>>(&cell->data); item && *item && (*item)->id == id)
				return cell;
			if (const auto* hero = std::any_cast<std::shared_ptr<Hero>>(&cell->data); hero && *hero && (*hero)->id == id)
				return cell;
		}
		return nullptr;
	}
	void Filter(int index)
	{
		Tap(Part<toolkit::ComboBox>(bag, "BagContent/Combo_itemType"));
		ASSERT_TRUE(Part<toolkit::ComboBox>(bag, "BagContent/Combo_itemType")->dropdownOpen());
		// The drop-down is a popup of the root, drawn over the window without being its child.
		toolkit::Component* row = Part<toolkit::ComboBox>(bag, "BagContent/Combo_itemType")->dropdownRow(index);
		ASSERT_TRUE(row);
		// The touch lands on the row's centre in root coordinates: a row 200 wide and 40 high is
		// hit at local (100, 20), then converted. Begin and End share touch id 0 and the same
		// point, which makes them one tap within the single frame that follows.
		const toolkit::Vec2 at = row->localToRoot({row->width() / 2, row->height() / 2});
		engine.input().pushTouch({platform::TouchPhase::Begin, 0, at.x, at.y});
		engine.input().pushTouch({platform::TouchPhase::End, 0, at.x, at.y});
		Frames(1);
		EXPECT_FALSE(Part<toolkit::ComboBox>(bag, "BagContent/Combo_itemType")->dropdownOpen());
		ASSERT_EQ(Part<toolkit::ComboBox>(bag, "BagContent/Combo_itemType")->selectedIndex(), index);
	}
	std::string Counter() { return Part<toolkit::Text>(bag, "BagContent/Text_bagLimit")->displayText(); }
	std::string Popup() { return Part(bag, "BagContent/publicPopup/title")->text(); }
	std::string Tips() { return Part(bag, "BagContent/tipsInfo/title")->text(); }

	BagWin* bag = nullptr;
};

TEST_F(BagWinTest, TheStreamerTabListsTheRosterInEachOrderingAndTheWorkingSwitchFilters)
{
	Streamer(1001, 5, 1);
	Streamer(1002, 9, 2);
	Streamer(1003, 5, 3);
	Streamer(1004, 1, 1);
	Streamer(1005, 9, 1);
	// The roster must hold just these five, or neither the expected orders nor the counter of 5
	// would fit.
	ASSERT_EQ(roster->heroDic.size(), 5u);
	OpenBag();
	EXPECT_EQ(PartController(bag, "BagContent", "BagChange")->selectedIndex(), 0);
	EXPECT_EQ(Counter(), "容量 5/50");

	struct Step {
		const char* name;
		toolkit::Component* button; // null: the first showing
		std::vector<int32_t> order;
	};
	// The steps build on each other, since a tap on the same button turns the direction round and
	// a tap on the other one starts it at lowest or earliest first. Ties do not turn with it: 1003
	// (quality 3) and 1001 (quality 1) are both level 5, and 1003 leads in both directions. Simply
	// reversing the list would give 1004, 1001, 1003, 1005, 1002 and fail the second step.
	const Step steps[] = {
		{"first showing: level, highest first, equal levels by rank", nullptr, {1002, 1005, 1003, 1001, 1004}},
		{"level once: lowest first, equal levels still by rank", Part<toolkit::List>(bag, "BagContent/List_bagSort")->itemAt(0), {1004, 1003, 1001, 1002, 1005}},
		{"level again: highest first", Part<toolkit::List>(bag, "BagContent/List_bagSort")->itemAt(0), {1002, 1005, 1003, 1001, 1004}},
		{"acquisition once: earliest first", Part<toolkit::List>(bag, "BagContent/List_bagSort")->itemAt(1), {1001, 1002, 1003, 1004, 1005}},
		{"acquisition again: latest first", Part<toolkit::List>(bag, "BagContent/List_bagSort")->itemAt(1), {1005, 1004, 1003, 1002, 1001}},
	};
	for (const Step& step : steps) {
		SCOPED_TRACE(step.name);
		if (step.button)
			Tap(step.button);
		EXPECT_EQ(Shown<Hero>(Part<toolkit::List>(bag, "BagContent/List_hero")), step.order);
	}

	// The switch shows the working streamers only, in the order they went to work, and back.
	roster->ChangeHeroState(1003, true);
	roster->ChangeHeroState(1001, true);
	Tap(Part(bag, "BagContent/Btn_showWork"));
	EXPECT_EQ(Shown<Hero>(Part<toolkit::List>(bag, "BagContent/List_hero")), (std::vector<int32_t>{1003, 1001}));
	EXPECT_EQ(PartController(bag, "BagContent/Btn_showWork", "Select")->selectedIndex(), 1);
	Tap(Part(bag, "BagContent/Btn_showWork"));
	EXPECT_EQ(Shown<Hero>(Part<toolkit::List>(bag, "BagContent/List_hero")).size(), 5u);
	EXPECT_EQ(PartController(bag, "BagContent/Btn_showWork", "Select")->selectedIndex(), 0);

	// Showing the window again turns the switch off.
	Tap(Part(bag, "BagContent/Btn_showWork"));
	// The switch is on when the window closes, so the checks below see it being reset by the close
	// and new showing, not merely left alone.
	ui->CloseWind("BagWin");
	Frames(30);
	ui->ShowWind("BagWin");
	Frames(30);
	EXPECT_FALSE(bag->ShowsWorking());
	EXPECT_EQ(PartController(bag, "BagContent/Btn_showWork", "Select")->selectedIndex(), 0);
	EXPECT_EQ(Shown<Hero>(Part<toolkit::List>(bag, "BagContent/List_hero")).size(), 5u);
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
	Tap(Part(bag, "BagContent/Btn_itemTab"));
	EXPECT_EQ(bag->CurrentType(), BagType::item);
	EXPECT_EQ(PartController(bag, "BagContent/GirdWin", "GirdType")->selectedIndex(), 1);
	// Kinds, not units: three stacks of 30 pieces count 3.
	EXPECT_EQ(Counter(), "容量 7/50");

	// The index is the row in the drop-down. Row 0, which filters nothing, comes last so that it
	// has to bring back what the narrower filters before it had hidden. Item 1101 is held twice
	// but has one cell, as the list shows kinds.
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
		EXPECT_EQ(Part<toolkit::ComboBox>(bag, "BagContent/Combo_itemType")->text(), c.caption);
		EXPECT_EQ(Shown<Item>(Part<toolkit::List>(bag, "BagContent/List_item")), c.ids);
	}

	// A cell: icon, count as title, quality frame.
	toolkit::Component* cell = Cell(Part<toolkit::List>(bag, "BagContent/List_item"), 1101);
	ASSERT_TRUE(cell);
	EXPECT_EQ(cell->text(), "2");
	EXPECT_EQ(cell->icon(), "ui://Texture_Item/" + items->itemGotDic.find(1101)->get()->info.url);
	EXPECT_EQ(cell->child("quality")->icon(), "ui://03_Bag/Item_Quality1");

	// A grant while a filter is chosen keeps the list to what the filter says.
	Filter(1);
	// The new piece belongs to row 4, so it must stay out of the list under filter 1, while the
	// counter still rises from 7 to 8 because it ignores the filter.
	Grant(2004, 30);
	EXPECT_EQ(Shown<Item>(Part<toolkit::List>(bag, "BagContent/List_item")), (std::vector<int32_t>{1101, 1102}));
	EXPECT_EQ(Counter(), "容量 8/50");

	// Price, highest first after two taps (the first gives lowest first).
	Tap(Part<toolkit::List>(bag, "BagContent/List_bagSort")->itemAt(0));
	EXPECT_EQ(Shown<Item>(Part<toolkit::List>(bag, "BagContent/List_item")), (std::vector<int32_t>{1101, 1102}));
	// The second tap is the telling one: lowest first happens to equal the order before sorting,
	// and only now do the two cells change places.
	Tap(Part<toolkit::List>(bag, "BagContent/List_bagSort")->itemAt(0));
	EXPECT_EQ(Shown<Item>(Part<toolkit::List>(bag, "BagContent/List_item")), (std::vector<int32_t>{1102, 1101}));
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
	// Level 3 and quality 2 differ on purpose of the check: the card must show the level as text
	// and the quality in its frame's name, and equal values would hide a mix-up.
	std::shared_ptr<Hero> hero = Streamer(1001, 3, 2);
	OpenBag();
	Tap(Part(bag, "BagContent/Btn_itemTab"));
	for (const Case& c : cases) {
		SCOPED_TRACE(c.id);
		Tap(Cell(Part<toolkit::List>(bag, "BagContent/List_item"), c.id));
		ASSERT_EQ(PartController(bag, "BagContent", "GirdInfo")->selectedIndex(), 1);
		// The first dereference takes the dictionary's entry and the second the shared pointer in
		// it. Neither is checked, so the id must have been granted, as it was above.
		const Item& item = **items->itemGotDic.find(c.id);
		EXPECT_EQ(Part(bag, "BagContent/GirdWin/Txt_name")->text(), item.info.name);
		EXPECT_EQ(Part(bag, "BagContent/GirdWin/Label_introduce")->text(), item.info.des);
		EXPECT_EQ(Part(bag, "BagContent/GirdWin/Loader_item")->icon(), "ui://Texture_Item/" + item.info.url);
		EXPECT_EQ(Part(bag, "BagContent/GirdWin/Loader_qualityItem")->icon(), "ui://03_Bag/Item_Quality" + std::to_string(item.info.quality));
		EXPECT_EQ(Part(bag, "BagContent/GirdWin/Label_itemSkill")->child("type")->text(), "效果");
		EXPECT_EQ(Part(bag, "BagContent/GirdWin/Label_itemSkill")->text(), c.line);
		EXPECT_TRUE(Part(bag, "BagContent/GirdWin/Btn_delete")->onStage());
		// Closing the card here lets the next round's check for page 1 prove that its own tap
		// opened it.
		Tap(Part(bag, "BagContent/GirdWin/Btn_confirm"));
		EXPECT_EQ(PartController(bag, "BagContent", "GirdInfo")->selectedIndex(), 0);
	}

	Tap(Part(bag, "BagContent/Btn_heroTab"));
	Tap(Cell(Part<toolkit::List>(bag, "BagContent/List_hero"), 1001));
	ASSERT_EQ(PartController(bag, "BagContent", "GirdInfo")->selectedIndex(), 1);
	// The card has two faces: GirdType 0 for a streamer and 1 for an item. The delete button is on
	// stage for items alone, as checked further down.
	EXPECT_EQ(PartController(bag, "BagContent/GirdWin", "GirdType")->selectedIndex(), 0);
	EXPECT_EQ(Part(bag, "BagContent/GirdWin/Txt_name")->text(), hero->info.name);
	EXPECT_EQ(Part(bag, "BagContent/GirdWin/Text_lv")->text(), "3");
	EXPECT_EQ(Part(bag, "BagContent/GirdWin/Loader_hero")->icon(), "ui://Texture_Head/" + hero->info.url);
	EXPECT_EQ(Part(bag, "BagContent/GirdWin/Loader_qualityHero")->icon(), "ui://03_Bag/Hero_Quality2");
	// Streamer 1001's passive skill: buff 6001, 500 at skill level 1.
	EXPECT_EQ(Part(bag, "BagContent/GirdWin/Label_heroSkill")->text(), "直播间话题每命中吃播、萌宠中的一个，全队最终伤害+0.05倍。");
	EXPECT_EQ(Part(bag, "BagContent/GirdWin/Label_heroSkill")->child("type")->text(), hero->skill->SkillInfo.name);
	EXPECT_EQ(Part(bag, "BagContent/GirdWin/Label_heroSkill")->child("skillType")->text(), "被动技能");
	EXPECT_FALSE(Part(bag, "BagContent/GirdWin/Btn_delete")->onStage());
	Tap(Part(bag, "BagContent/GirdWin/Btn_popupClose"));
	EXPECT_EQ(PartController(bag, "BagContent", "GirdInfo")->selectedIndex(), 0);
}

TEST_F(BagWinTest, DestroyingAsksFirstAndRemovesOneUnit)
{
	Grant(1101, 2);
	Grant(1300, 1);
	OpenBag();
	Tap(Part(bag, "BagContent/Btn_itemTab"));
	Tap(Cell(Part<toolkit::List>(bag, "BagContent/List_item"), 1101));
	Tap(Part(bag, "BagContent/GirdWin/Btn_delete"));
	// The ExpandBag controller opens the one popup used for both destroying and expanding, so the
	// page alone does not tell which question is asked; the popup's text does.
	EXPECT_EQ(PartController(bag, "BagContent", "ExpandBag")->selectedIndex(), 1);
	EXPECT_EQ(Popup(), "您确定要销毁这个道具吗？");
	// No: nothing changes and the card stays.
	Tap(Part(bag, "BagContent/publicPopup/Btn_cancel"));
	EXPECT_EQ(PartController(bag, "BagContent", "ExpandBag")->selectedIndex(), 0);
	EXPECT_EQ(items->Count(1101), 2);
	EXPECT_EQ(PartController(bag, "BagContent", "GirdInfo")->selectedIndex(), 1);

	Tap(Part(bag, "BagContent/GirdWin/Btn_delete"));
	// Confirming takes one unit, not the stack, and closes both question and card. The count falls
	// from 2 to 1, yet the counter stays at 2 because 1101 and 1300 are still two kinds.
	Tap(Part(bag, "BagContent/publicPopup/Btn_confirm"));
	EXPECT_EQ(items->Count(1101), 1);
	EXPECT_EQ(PartController(bag, "BagContent", "ExpandBag")->selectedIndex(), 0);
	EXPECT_EQ(PartController(bag, "BagContent", "GirdInfo")->selectedIndex(), 0);
	EXPECT_EQ(Cell(Part<toolkit::List>(bag, "BagContent/List_item"), 1101)->text(), "1");
	EXPECT_EQ(Counter(), "容量 2/50");

	// The last unit takes its cell with it and lowers the counter.
	Tap(Cell(Part<toolkit::List>(bag, "BagContent/List_item"), 1101));
	// The card was closed by the first destruction, so it has to be opened again from the cell
	// before its delete button can be used.
	Tap(Part(bag, "BagContent/GirdWin/Btn_delete"));
	Tap(Part(bag, "BagContent/publicPopup/Btn_confirm"));
	EXPECT_EQ(items->Count(1101), 0);
	EXPECT_EQ(Shown<Item>(Part<toolkit::List>(bag, "BagContent/List_item")), (std::vector<int32_t>{1300}));
	EXPECT_EQ(Counter(), "容量 1/50");
}

TEST_F(BagWinTest, AnExpansionPaysAndRaisesTheLimitOrSaysWhyNot)
{
	OpenBag();
	Tap(Part(bag, "BagContent/Btn_itemTab"));
	// Row 1 holds the price of the first expansion, the one on offer while none has been bought.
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
	// The balance must exceed the price, not just meet it. With a price of 100, holding 101 pays
	// and leaves 1, while holding 100 is refused and stays 100. A refusal leaves the popup open
	// under the tip; at fifteen expansions the question itself already says the limit is reached,
	// and confirming repeats it as the tip.
	const Case cases[] = {
		{"one diamond more than the price", 0, cost + 1, "是否话费" + std::to_string(cost) + "钻石增加10个背包栏", "扩充成功", 1, 1, false},
		{"exactly the price", 0, cost, "是否话费" + std::to_string(cost) + "钻石增加10个背包栏", "钻石不足", 0, cost, true},
		{"all fifteen bought", 15, 100000, "已达到最大容量", "已达到最大容量", 15, 100000, true},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.name);
		// The number of expansions is written straight into the manager, so the window is
		// refreshed before its counter is read; the text kept in before then belongs to this case
		// and not to the one before.
		items->itemExpanTimes = c.times;
		SetCount(ItemManager::kDiamond, c.diamonds);
		bag->RefreshBagContent();
		const std::string before = Counter();
		Tap(Part(bag, "BagContent/Btn_bagExpan"));
		EXPECT_EQ(PartController(bag, "BagContent", "ExpandBag")->selectedIndex(), 1);
		EXPECT_EQ(Popup(), c.question);
		Tap(Part(bag, "BagContent/publicPopup/Btn_confirm"));
		EXPECT_EQ(items->itemExpanTimes, c.timesAfter);
		EXPECT_EQ(items->Count(ItemManager::kDiamond), c.diamondsAfter);
		EXPECT_EQ(PartController(bag, "BagContent", "tips")->selectedIndex(), 1);
		EXPECT_EQ(Tips(), c.tips);
		EXPECT_EQ(PartController(bag, "BagContent", "ExpandBag")->selectedIndex(), c.popupOpen ? 1 : 0);
		// Capacity is 50 with no expansion and the question promises 10 more, so a purchase must
		// change the limit. The used part stays 0 although diamonds are held: they take up no
		// slot.
		EXPECT_EQ(Counter(), c.timesAfter != c.times ? "容量 0/" + std::to_string(items->Capacity()) : before);
		Tap(Part(bag, "BagContent/tipsInfo/confirm"));
		EXPECT_EQ(PartController(bag, "BagContent", "tips")->selectedIndex(), 0);
		// A popup left open by a refusal is cancelled here, so that the next case starts from page
		// 0.
		if (c.popupOpen)
			Tap(Part(bag, "BagContent/publicPopup/Btn_cancel"));
	}
	// Capacity is worked out from the number of expansions, so setting that back to 0 gives 50
	// again at once.
	items->itemExpanTimes = 0;
	EXPECT_EQ(items->Capacity(), 50);
}

TEST_F(BagWinTest, AStreamerCardOpensTrainingForThatStreamer)
{
	// A second streamer is there so that opening training for the wrong one, such as the first
	// recruited, would be noticed.
	Streamer(1001, 2, 1);
	std::shared_ptr<Hero> hero = Streamer(1002, 4, 1);
	GameManager::Existing()->leaderMgr()->SetLevel(10);
	OpenBag();
	Tap(Cell(Part<toolkit::List>(bag, "BagContent/List_hero"), 1002));
	Tap(Part(bag, "BagContent/GirdWin/Btn_levelUp"));
	Frames(20);
	ASSERT_TRUE(ui->IsShowing("TrainingWin"));
	// Compared by pointer: training must work on the very Hero object the roster handed out, which
	// is why the level read through hero below changes with the level-up.
	EXPECT_EQ(training->CurrentHero(), hero);
	EXPECT_EQ(PartController(training, "", "clear")->selectedIndex(), TrainingWin::kPageBag);

	// A level-up there redraws the card that is still open under it.
	SetCount(ItemManager::kViews, 1000000);
	Tap(Part(training, "Btn_levelUp"));
	EXPECT_EQ(hero->heroAttribute->Level(), 5);
	EXPECT_EQ(Part(bag, "BagContent/GirdWin/Text_lv")->text(), "5");
	EXPECT_EQ(PartController(bag, "BagContent", "GirdInfo")->selectedIndex(), 1);
}

TEST_F(BagWinTest, LeavingClosesTheCardAndTheQuestionAndComingBackStartsOnTheStreamers)
{
	Grant(1101, 1);
	OpenBag();
	// Fetched once and read again after closing and after the new showing, which relies on the
	// window keeping its components while closed.
	toolkit::Controller* current = PartController(bag, "Lable_system/Btn_bag", "curSelect");
	EXPECT_EQ(current->selectedIndex(), 1);
	Tap(Part(bag, "BagContent/Btn_itemTab"));
	Tap(Cell(Part<toolkit::List>(bag, "BagContent/List_item"), 1101));
	Tap(Part(bag, "BagContent/GirdWin/Btn_delete"));
	ASSERT_EQ(PartController(bag, "BagContent", "ExpandBag")->selectedIndex(), 1);

	// Closed with the item tab chosen and both card and question open, so that each of the three
	// has something to reset.
	ui->CloseWind("BagWin");
	Frames(30);
	EXPECT_EQ(current->selectedIndex(), 0);
	EXPECT_EQ(PartController(bag, "BagContent", "GirdInfo")->selectedIndex(), 0);
	EXPECT_EQ(PartController(bag, "BagContent", "ExpandBag")->selectedIndex(), 0);
	// The question went with the window: confirming nothing destroys nothing.
	bag->Confirm();
	EXPECT_EQ(items->Count(1101), 1);

	ui->ShowWind("BagWin");
	Frames(30);
	EXPECT_EQ(bag->CurrentType(), BagType::hero);
	EXPECT_EQ(PartController(bag, "BagContent", "BagChange")->selectedIndex(), 0);
	EXPECT_EQ(current->selectedIndex(), 1);

	// Going back to the main panel must also take the bag window off the screen, without a
	// separate close.
	Tap(Part(bag, "Btn_main"));
	Frames(30);
	EXPECT_EQ(PanelManager::Instance()->CurrentPanel(), "MainPanel");
	EXPECT_FALSE(ui->IsShowing("BagWin"));
}

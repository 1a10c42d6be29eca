// The office's menus and cards on the main screen, tapped as a player taps them: the long press
// with its ring to the tile menu, placing a streamer through the training window, placing
// furniture, a floor and a wall from the three tabs, the cards of placed contents and the
// combination list, and the refusals of records that vanished or cells that are taken.

#include "MainScreenFixture.h"

#include "goals/ArchiveManager.h"
#include "hero/Hero.h"
#include "hero/HeroAttribute.h"
#include "ui/framework/RefusalText.h"
#include "ui/windows/TrainingWin.h"

#include "toolkit/Button.h"
#include "toolkit/Controller.h"
#include "toolkit/List.h"
#include "toolkit/Text.h"

#include <algorithm>

namespace {

constexpr int32_t kHero = 1001;
constexpr int32_t kOtherHero = 1002;
constexpr int32_t kChair = 1101;
constexpr int32_t kSetPartner = 1104;
constexpr int32_t kFloor = 1301;
constexpr int32_t kWall = 1351;

} // namespace

class OfficeMenusTest : public MainScreenFixture {
protected:
	void SetUp() override { ASSERT_NO_FATAL_FAILURE(StartMain("officemenus")); }
	TileMenu& Menu() { return win->tileMenu; }
	ContentCard& Card() { return win->contentCard; }
	int Page(toolkit::Controller* c) { return c ? c->selectedIndex() : -1; }
	// The cell of the list that carries `record`.
	template <class T>
	toolkit::Component* CellOf(toolkit::List* list, const std::shared_ptr<T>& record)
	{
		for (int i = 0; i < list->numItems(); ++i) {
			list->scrollToView(i);
			Frames(1);
			toolkit::Component* cell = list->itemAt(i);
			const auto* held = cell ? std::any_cast<std::shared_ptr<T>>(&cell->data) : nullptr;
			if (held && *held == record)
				return cell;
		}
		return nullptr;
	}
	TrainingWin* Training() { return dynamic_cast<TrainingWin*>(ui->GetWindow("TrainingWin")); }
	void OpenFurnitureTab(const Cell& cell, int tab)
	{
		LongPress(cell);
		ASSERT_TRUE(Menu().MenuOpen());
		Press(Part(win, "Label_tileMenu/item"));
		Frames(15);
		ASSERT_TRUE(Menu().SelectOpen());
		ASSERT_EQ(Page(PartController(win, "Com_tileSelect", "type")), 1);
		if (tab != TileMenu::kFurnitureTab) {
			Press(Part<toolkit::List>(win, "Com_tileSelect/List_type")->itemAt(tab));
			ASSERT_EQ(Menu().CurrentTab(), tab);
		}
	}
};

TEST_F(OfficeMenusTest, ALongPressShowsTheRingOpensTheMenuAndAStreamerIsPlacedThroughTraining)
{
	std::shared_ptr<Hero> first = Streamer(kHero);
	std::shared_ptr<Hero> second = Streamer(kOtherHero);
	const Cell cell{-1, 3, 0};

	// The ring follows the press from 0.2 s on and goes when the menu opens at 1 s.
	Hold(cell, 0.1);
	EXPECT_FALSE(win->tilePro.Shown());
	Frames(20);
	EXPECT_TRUE(win->tilePro.Shown());
	EXPECT_NEAR(win->tilePro.Fill(), 0.5f, 0.05f);
	Frames(27);
	EXPECT_FALSE(win->tilePro.Shown());
	ASSERT_TRUE(Menu().MenuOpen());
	EXPECT_EQ(Page(PartController(win, "Label_tileMenu", "Open")), 1);
	Release(cell);
	Frames(15);

	Press(Part(win, "Label_tileMenu/hero"));
	Frames(15);
	ASSERT_TRUE(Menu().SelectOpen());
	EXPECT_EQ(Page(PartController(win, "Com_tileSelect", "type")), 0);
	EXPECT_FALSE(Menu().MenuOpen()) << "the menu closes once its close button has shrunk";
	const std::vector<std::shared_ptr<Hero>>& listed = Menu().ShownHeroes();
	ASSERT_EQ(listed.size(), roster->heroList.size());
	EXPECT_TRUE(std::is_sorted(listed.begin(), listed.end(), [](const auto& a, const auto& b) {
		return OfficeCardFields::HeroLevel(*a) > OfficeCardFields::HeroLevel(*b);
	}));

	Press(CellOf(Part<toolkit::List>(win, "Com_tileSelect/List_hero"), first));
	Frames(20);
	ASSERT_TRUE(ui->IsShowing("TrainingWin"));
	EXPECT_EQ(Page(PartController(Training(), "", "clear")), TrainingWin::kPageMain);
	Press(Part(Training(), "Btn_set"));
	Frames(20);
	EXPECT_EQ(IdAt(cell), kHero);
	EXPECT_TRUE(first->isLiving);
	EXPECT_FALSE(ui->IsShowing("TrainingWin"));
	EXPECT_FALSE(Menu().SelectOpen()) << "the placement closes the selection window";
	EXPECT_TRUE(office->Running());

	// The working streamer is marked in the list; picked again it is not placed twice.
	LongPress(Cell{1, 1, 0});
	Press(Part(win, "Label_tileMenu/hero"));
	Frames(15);
	toolkit::Component* working = CellOf(Part<toolkit::List>(win, "Com_tileSelect/List_hero"), first);
	ASSERT_NE(working, nullptr);
	EXPECT_EQ(working->controller("isWorking")->selectedIndex(), 1);
	EXPECT_EQ(CellOf(Part<toolkit::List>(win, "Com_tileSelect/List_hero"), second)->controller("isWorking")->selectedIndex(), 0);
	Press(working);
	Frames(20);
	Press(Part(Training(), "Btn_set"));
	EXPECT_EQ(Part(Training(), "Lable_tipsPopu/title")->text(), LanguageManager::GetString(5006));
	EXPECT_EQ(IdAt(Cell{1, 1, 0}), 0);
	EXPECT_EQ(map->GetHeroCell(kHero), cell);
}

// Furniture goes on the pressed cell; a floor or a wall replaces the decoration and the old one
// goes back to the bag. The card's button acts once, and the last unit leaves the list.
TEST_F(OfficeMenusTest, FurnitureAFloorAndAWallArePlacedFromTheirTabs)
{
	// An empty furniture tab lists nothing.
	OpenFurnitureTab(Cell{0, 0, 0}, TileMenu::kFurnitureTab);
	EXPECT_TRUE(Menu().ShownItems().empty());
	EXPECT_EQ(Part<toolkit::List>(win, "Com_tileSelect/List_item")->numItems(), 0);
	Press(Part(win, "Com_tileSelect/Btn_popupClose"));
	EXPECT_FALSE(Menu().SelectOpen());

	std::shared_ptr<Item> chair = Bagged(kChair);
	OpenFurnitureTab(Cell{0, 0, 0}, TileMenu::kFurnitureTab);
	Press(CellOf(Part<toolkit::List>(win, "Com_tileSelect/List_item"), chair));
	EXPECT_EQ(Page(PartController(win, "Com_tileSelect", "info")), 1);
	EXPECT_EQ(Page(PartController(win, "Com_tileSelect/Com_itemInfo", "GirdType")), 3);
	EXPECT_EQ(Part(win, "Com_tileSelect/Com_itemInfo/Txt_name")->text(), chair->info.name);
	EXPECT_EQ(Part(win, "Com_tileSelect/Com_itemInfo/Label_itemSkill")->child("type")->text(), LanguageManager::GetString(5007));
	Press(Part(win, "Com_tileSelect/Com_itemInfo/Btn_set"));
	EXPECT_EQ(IdAt(Cell{0, 0, 0}), kChair);
	EXPECT_EQ(items->Count(kChair), 0);
	EXPECT_FALSE(Menu().SelectOpen());
	EXPECT_FALSE(Menu().SetItem()) << "a card's button acts once";
	EXPECT_EQ(map->TileDic.size(), 1u);

	struct Decoration {
		int tab;
		int32_t id;
		std::size_t slot;
	};
	for (const Decoration& d : {Decoration{TileMenu::kFloorTab, kFloor, 0}, Decoration{TileMenu::kWallTab, kWall, 1}}) {
		SCOPED_TRACE(d.id);
		const int32_t old = map->curDecorate[d.slot];
		std::shared_ptr<Item> decoration = Bagged(d.id);
		OpenFurnitureTab(Cell{1, 2, 0}, d.tab);
		Press(CellOf(Part<toolkit::List>(win, "Com_tileSelect/List_item"), decoration));
		Press(Part(win, "Com_tileSelect/Com_itemInfo/Btn_set"));
		EXPECT_EQ(map->curDecorate[d.slot], d.id);
		EXPECT_EQ(items->Count(d.id), 0);
		EXPECT_EQ(items->Count(old), 1) << "the old decoration is back in the bag";
		EXPECT_EQ(IdAt(Cell{1, 2, 0}), 0) << "a decoration takes no cell";
	}
}

// A record that vanished between drawing the list and the tap, or a cell taken meanwhile:
// refused, logged, nothing changes.
TEST_F(OfficeMenusTest, APlacementOfAVanishedRecordOrOnATakenCellIsRefused)
{
	std::shared_ptr<Item> chair = Bagged(kChair);
	OpenFurnitureTab(Cell{0, 0, 0}, TileMenu::kFurnitureTab);
	Press(CellOf(Part<toolkit::List>(win, "Com_tileSelect/List_item"), chair));
	items->RemoveItem(kChair, 1);
	ASSERT_EQ(items->Count(kChair), 0);
	lines.clear();
	Press(Part(win, "Com_tileSelect/Com_itemInfo/Btn_set"));
	EXPECT_TRUE(map->TileDic.empty());
	EXPECT_TRUE(Logged("no longer in the bag"));
	EXPECT_EQ(Page(PartController(win, "Com_tileSelect", "info")), 0);
	EXPECT_TRUE(Menu().ShownItems().empty()) << "the list is drawn again without it";
	Press(Part(win, "Com_tileSelect/Btn_popupClose"));

	// The pressed cell was filled meanwhile (by the bot, say).
	chair = Bagged(kChair);
	OpenFurnitureTab(Cell{0, 0, 0}, TileMenu::kFurnitureTab);
	ASSERT_TRUE(map->AddHero(Streamer(kHero), Cell{0, 0, 0}));
	Press(CellOf(Part<toolkit::List>(win, "Com_tileSelect/List_item"), chair));
	Press(Part(win, "Com_tileSelect/Com_itemInfo/Btn_set"));
	EXPECT_EQ(IdAt(Cell{0, 0, 0}), kHero);
	EXPECT_EQ(items->Count(kChair), 1);

	// "CloseHeroTileWin" closes the selection window as its close button does.
	Bus().Send(MessageName::MSG_CLOSEHEROTILEWIN);
	EXPECT_FALSE(Menu().SelectOpen());
	EXPECT_TRUE(office->Running());
}

TEST_F(OfficeMenusTest, CardsOfAPlacedStreamerAndItemAndTheCombinationList)
{
	std::shared_ptr<Hero> hero = Streamer(kHero);
	ASSERT_TRUE(map->AddHero(hero, Cell{0, 0, 0}));
	ASSERT_TRUE(map->AddItem(Bagged(kChair), Cell{1, 0, 0}));
	Frames(2);

	TapCell(Cell{1, 0, 0});
	ASSERT_TRUE(Card().IsOpen());
	EXPECT_EQ(Page(PartController(win, "Com_heroInfo", "GirdType")), 5);
	EXPECT_EQ(Card().CurItem(), *items->itemOnUse.find(kChair));
	EXPECT_EQ(Part(win, "Com_heroInfo/Txt_name")->text(), Card().CurItem()->info.name);
	Press(Part(win, "Com_heroInfo/Btn_comfirm"));
	EXPECT_FALSE(Card().IsOpen());

	TapCell(Cell{0, 0, 0});
	ASSERT_TRUE(Card().IsOpen());
	EXPECT_EQ(Page(PartController(win, "Com_heroInfo", "GirdType")), 4);
	EXPECT_EQ(Part(win, "Com_heroInfo/Txt_name")->text(), hero->info.name);
	EXPECT_EQ(Part(win, "Com_heroInfo/Text_lv")->text(), std::to_string(OfficeCardFields::HeroLevel(*hero)));
	EXPECT_EQ(Part(win, "Com_heroInfo/Loader_hero")->icon(), "ui://Texture_Head/" + hero->info.url);
	// The codex is locked: the button is grey and says so.
	EXPECT_TRUE(Part(win, "Com_heroInfo/Btn_archive")->grayed());
	Press(Part(win, "Com_heroInfo/Btn_archive"));
	EXPECT_TRUE(win->NoticeOpen());
	EXPECT_EQ(Part(win, "popupInfo")->text(), LanguageManager::GetString(6102));
	Press(Part(win, "popupInfo/confirm"));
	EXPECT_FALSE(Card().CombinationsOpen());
	Press(Part(win, "Com_heroInfo/Btn_popupClose"));

	// Unlocked, and with the set's partner next to the streamer, the list shows the set.
	game->archiveMgr()->UnLockArchiveSystem();
	ASSERT_TRUE(map->AddItem(Bagged(kSetPartner), Cell{-1, 0, 0}));
	ASSERT_FALSE(hero->activeArchives.empty());
	TapCell(Cell{0, 0, 0});
	EXPECT_FALSE(Part(win, "Com_heroInfo/Btn_archive")->grayed());
	Press(Part(win, "Com_heroInfo/Btn_archive"));
	ASSERT_TRUE(Card().CombinationsOpen());
	EXPECT_EQ(Page(PartController(win, "Label_archiveInfo", "hasArchive")), 0);
	ASSERT_EQ(Part<toolkit::List>(win, "Label_archiveInfo/List_archive")->numItems(), static_cast<int>(hero->activeArchives.size()));
	toolkit::Component* cell = Part<toolkit::List>(win, "Label_archiveInfo/List_archive")->itemAt(0);
	const Archive& set = *hero->activeArchives[0];
	EXPECT_EQ(cell->text(), set.info.name);
	EXPECT_EQ(cell->get<toolkit::List>("List_item")->numItems(), static_cast<int>(set.info.targetItem.size()));
	// Bonus 3001 is a relative views bonus of 0.1.
	EXPECT_EQ(cell->get<toolkit::Text>("Text_effect")->displayText(), "+10.00%");
	EXPECT_EQ(cell->controller("type")->selectedIndex(), 0);
	EXPECT_EQ(cell->child("unit")->text(), "/min");
	for (int i = 0; i < 8; ++i)
		EXPECT_EQ(cell->find("Label_pos/" + std::to_string(i))->visible(), (set.combine & (1 << i)) != 0) << i;
	Press(Part(win, "Label_archiveInfo/Btn_tips"));
	EXPECT_EQ(Page(PartController(win, "Label_archiveInfo", "tips")), 1);
	EXPECT_EQ(Part(win, "Label_archiveInfo/Label_tips")->text(), LanguageManager::GetString(6107));
	Press(Part(win, "Label_archiveInfo/Label_tips/confirm"));
	Press(Part(win, "Label_archiveInfo/Btn_close"));
	EXPECT_FALSE(Card().CombinationsOpen());

	// Training from the card opens the training window on the bag's page.
	Press(Part(win, "Com_heroInfo/Btn_training"));
	Frames(20);
	ASSERT_TRUE(ui->IsShowing("TrainingWin"));
	EXPECT_EQ(Page(PartController(Training(), "", "clear")), TrainingWin::kPageBag);
	EXPECT_EQ(roster->selectHero, hero);
}

TEST_F(OfficeMenusTest, ACardOfAVanishedRecordOpensNothing)
{
	lines.clear();
	Bus().Send(MessageName::MSG_OPENHEROINFO, MessageData(kOtherHero));
	Bus().Send(MessageName::MSG_OPENITEMINFO, MessageData(kChair));
	EXPECT_FALSE(Card().IsOpen());
	EXPECT_TRUE(Logged("streamer 1002 is not in the roster"));
	EXPECT_TRUE(Logged("no item 1101 is in use"));
}

// The offer at a balance equal to the price is refused (the office wants more than the price);
// at the largest office the confirm button is disabled.
TEST_F(OfficeMenusTest, TheExpansionOfferRefusesABalanceEqualToThePriceAndEndsAtTheLimit)
{
	const int32_t cost = map->itemDic.find(1)->cost;
	SetBalance(ItemManager::kDiamond, cost);
	Bus().Send(MessageName::MSG_EXPANDOFFICE);
	ASSERT_TRUE(win->AskOpen());
	EXPECT_EQ(Part(win, "PublicPopup")->text(), UIBase::FillText(LanguageManager::GetString(OfficeOffer::kAskText), {std::to_string(cost)}));
	Press(Part(win, "PublicPopup/Btn_confirm"));
	EXPECT_EQ(map->expanTimes, 0);
	EXPECT_EQ(items->Count(ItemManager::kDiamond), cost);
	EXPECT_EQ(Part(win, "popupInfo")->text(), RefusalText::Of(ExpanTileReason::TooFewDiamonds));
	Press(Part(win, "popupInfo/confirm"));

	map->expanTimes = OfficeOffer::kMaxExpansions;
	Bus().Send(MessageName::MSG_EXPANDOFFICE);
	ASSERT_TRUE(win->AskOpen());
	EXPECT_EQ(Part(win, "PublicPopup")->text(), LanguageManager::GetString(OfficeOffer::kMaxText));
	EXPECT_FALSE(dynamic_cast<toolkit::Button*>(Part(win, "PublicPopup/Btn_confirm"))->enabled());
	Press(Part(win, "PublicPopup/Btn_cancel"));
	EXPECT_FALSE(win->AskOpen());
	EXPECT_EQ(map->expanTimes, OfficeOffer::kMaxExpansions);
}

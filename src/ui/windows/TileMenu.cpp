/*
 * Drives the pop-up that starts a placement in the office, with the two lists and the item card
 * behind it. Bind looks the parts up; Wire then hooks the taps and bus messages and shuts
 * everything, so both must run, in that order, before the menu is used. What is open lives in the
 * controllers, where page 0 means shut. Opening a list copies the records to show, and the cell
 * renderers put each record on its cell, where a tap finds it again. A streamer leaves through the
 * roster's selectHero and the training window, an item through curItem, the card and the map
 * manager.
 */
#include "ui/windows/TileMenu.h"

#include "ui/framework/UIManager.h"
#include "ui/framework/WindowAccess.h"
#include "ui/framework/WindowParts.h"
#include "ui/office/GameMap.h"
#include "ui/office/OfficeView.h"

#include "core/MessageManager.h"
#include "core/MessageName.h"
#include "data/LanguageManager.h"
#include "economy/Item.h"
#include "economy/ItemManager.h"
#include "economy/ItemType.h"
#include "hero/Hero.h"
#include "hero/HeroManager.h"
#include "office/MapManager.h"

#include "toolkit/Controller.h"
#include "toolkit/List.h"

#include "platform/Log.h"

#include <algorithm>
#include <any>

namespace {

constexpr std::string_view kTag = "Map";
// The menu's two choices spread this far from the finger; it stays that far inside the screen.
constexpr float kMenuMarginX = 180.0f;
// More room is kept below the finger than above it: on a parent 1136 high the menu's y stays
// between 200 and 876.
constexpr float kMenuMarginTop = 200.0f;
constexpr float kMenuMarginBottom = 260.0f;

// The action moves into the click handler, which then owns it; the event itself is not passed on.
void Tap(toolkit::Component* button, std::function<void()> action)
{
	button->onClick.add([action = std::move(action)](toolkit::Event&) { action(); });
}

} // namespace

// Wire sets listening only when it found the bus, so a menu that was bound but never wired has
// nothing to remove.
TileMenu::~TileMenu()
{
	if (MessageManager* bus = listening ? MessageManager::Bus() : nullptr) {
		bus->Remove(MessageName::MSG_OPENTILEMENU, this, &TileMenu::OnOpenTileMenu);
		bus->Remove(MessageName::MSG_CLOSEHEROTILEWIN, this, &TileMenu::OnCloseHeroTileWin);
	}
}

// Nested parts are looked up inside a part found just before, so the order matters: menu before
// its buttons, select before its lists, itemInfo before the card.
void TileMenu::Bind(toolkit::Component* pane, WindowParts& parts)
{
	tileMenu = parts.NeedController(pane, "tileMenu");
	tileSelect = parts.NeedController(pane, "tileSelect");
	menu = parts.Need(pane, "Label_tileMenu");
	menuMask = parts.Need(pane, "menuMask");
	open = parts.NeedController(menu, "Open");
	btnClose = parts.Need(menu, "close");
	btnItem = parts.Need(menu, "item");
	btnHero = parts.Need(menu, "hero");

	select = parts.Need(pane, "Com_tileSelect");
	mask1 = parts.Need(pane, "mask1");
	type = parts.NeedController(select, "type");
	info = parts.NeedController(select, "info");
	tips = parts.NeedController(select, "tips");
	listHero = parts.Need<toolkit::List>(select, "List_hero", "list");
	listItem = parts.Need<toolkit::List>(select, "List_item", "list");
	listType = parts.Need<toolkit::List>(select, "List_type", "list");
	caption = parts.Need(select, "caption");
	empty = parts.Need(select, "empty");
	btnSelectClose = parts.Need(select, "Btn_popupClose");
	labelTips = parts.Need(select, "Label_tips");
	tipsConfirm = parts.Need(labelTips, "confirm");
	// Wire names and captions the three tabs without a check, so their entries must be there
	// already.
	if (listType) {
		for (int tab = 0; tab < 3; ++tab)
			parts.NeedItem(listType, tab, "List_type");
	}

	itemInfo = parts.Need(select, "Com_itemInfo");
	girdType = parts.NeedController(itemInfo, "GirdType");
	card.Bind(itemInfo, parts, false);
	btnSet = parts.Need(itemInfo, "Btn_set");
	btnSetCancel = parts.Need(itemInfo, "Btn_setCancel");
	btnCardClose = parts.Need(itemInfo, "Btn_popupClose");
}

// Handlers are added, not replaced, so a second call would make each tap act twice. Both callbacks
// may be empty; they are tested before use.
void TileMenu::Wire(std::function<void(int)> guide, std::function<void(const std::string&)> tip)
{
	onGuide = std::move(guide);
	showTip = std::move(tip);
	Tap(btnClose, [this] { CloseMenu(); });
	Tap(menuMask, [this] { CloseMenu(); });
	Tap(btnHero, [this] { OpenHeroes(); });
	Tap(btnItem, [this] { OpenItems(); });
	Tap(btnSelectClose, [this] { CloseSelect(); });
	Tap(mask1, [this] { CloseSelect(); });
	Tap(tipsConfirm, [this] { tips->setSelectedIndex(0); });
	Tap(btnSet, [this] { SetItem(); });
	Tap(btnSetCancel, [this] { CloseCard(); });
	Tap(btnCardClose, [this] { CloseCard(); });

	// Each tab is named by its index; a tap that leaves it selected shows its list.
	for (int tab = 0; tab < 3; ++tab) {
		toolkit::Component* cell = listType->itemAt(tab);
		cell->setName(std::to_string(tab));
		cell->setTextId(kTabTexts[tab]);
	}
	listType->onClickItem.add([this](toolkit::Event& e) {
		if (listType->selectedIndex() == e.index)
			SelectTab(e.index);
	});
	btnHero->setTextId(6124);
	btnItem->setTextId(6125);
	btnSet->setTextId(6126);
	btnSetCancel->setTextId(6119);
	tipsConfirm->setTextId(6118);

	// A virtual list reuses a few cells for many entries, so a cell says nothing lasting about its
	// index; the record travels in cell.data instead.
	listHero->setVirtual(true);
	listItem->setVirtual(true);
	listHero->itemRenderer = [this](int index, toolkit::Component& cell) { RenderHero(index, cell); };
	listItem->itemRenderer = [this](int index, toolkit::Component& cell) { RenderItem(index, cell); };
	listHero->onClickItem.add([this](toolkit::Event& e) {
		// With no cell at the index, or a cell whose data was reset, the cast gives null and the
		// tap does nothing.
		toolkit::Component* cell = listHero->itemAt(e.index);
		if (const auto* hero = cell ? std::any_cast<std::shared_ptr<Hero>>(&cell->data) : nullptr)
			PickHero(*hero);
	});
	listItem->onClickItem.add([this](toolkit::Event& e) {
		toolkit::Component* cell = listItem->itemAt(e.index);
		if (const auto* item = cell ? std::any_cast<std::shared_ptr<Item>>(&cell->data) : nullptr)
			PickItem(*item);
	});
	if (MessageManager* bus = MessageManager::Bus()) {
		bus->Register(MessageName::MSG_OPENTILEMENU, this, &TileMenu::OnOpenTileMenu);
		bus->Register(MessageName::MSG_CLOSEHEROTILEWIN, this, &TileMenu::OnCloseHeroTileWin);
		listening = true;
	}
	CloseAll();
}

// ---- the menu ----

void TileMenu::OnOpenTileMenu(const MessageData*)
{
	// Used as it stands when no map view is attached, so the menu still opens.
	toolkit::Vec2 at{320.0f, 560.0f};
	if (GameMap* game = OfficeView::Attach())
		at = game->PointerAt();
	Open(at);
}

void TileMenu::Open(toolkit::Vec2 at)
{
	if (toolkit::Component* parent = menu->parent()) {
		at = parent->rootToLocal(at);
		// The inner max keeps the upper bound from falling below the lower one, which std::clamp
		// does not allow. On a parent 640 wide a local x of 600 becomes 460; on one 300 wide the
		// upper bound would be 120, so both bounds are 180.
		at.x = std::clamp(at.x, kMenuMarginX, std::max(kMenuMarginX, parent->width() - kMenuMarginX));
		at.y = std::clamp(at.y, kMenuMarginTop, std::max(kMenuMarginTop, parent->height() - kMenuMarginBottom));
	}
	menu->setPosition(at.x, at.y);
	// A close still waiting for its shrink would otherwise turn the page back to 0 and shut the
	// menu just opened.
	DropCloseListener();
	tileMenu->setSelectedIndex(1);
	open->setSelectedIndex(1);
	if (onGuide)
		onGuide(1);
}

// The page stays at 1 until the close button has shrunk, so a closing menu still counts as open.
bool TileMenu::MenuOpen() const
{
	return tileMenu && tileMenu->selectedIndex() == 1;
}

void TileMenu::CloseMenu()
{
	if (!MenuOpen())
		return;
	WhenMenuClosed({});
	OfficeTouches();
}

// The menu's page goes once the close button has shrunk; when it is already small (nothing to
// animate), at once.
void TileMenu::WhenMenuClosed(std::function<void()> then)
{
	// One close waits at a time: a new one replaces the old, whose follow-up then never runs.
	DropCloseListener();
	open->setSelectedIndex(0);
	// The half unit allows for rounding: a width of 10.4 counts as shrunk, 10.6 waits for the gear
	// to stop.
	if (btnClose->width() <= kClosedSize + 0.5f) {
		tileMenu->setSelectedIndex(0);
		if (then)
			then();
		return;
	}
	// The id is kept so that Open, CloseAll or another close can call off the wait.
	closeListener = btnClose->onGearStop.add([this, then = std::move(then)](toolkit::Event&) {
		tileMenu->setSelectedIndex(0);
		DropCloseListener();
		if (then)
			then();
	});
}

void TileMenu::DropCloseListener()
{
	if (closeListener != 0)
		btnClose->onGearStop.remove(closeListener);
	closeListener = 0;
}

void TileMenu::OfficeTouches()
{
	if (MapManager* map = WindowAccess::Map())
		map->ReadyToMapEditor();
}

// ---- the selection window ----

void TileMenu::OpenHeroes()
{
	heroes.clear();
	if (HeroManager* roster = WindowAccess::Roster()) {
		// The roster picks and sorts its list before it is copied, so later sorting does not
		// disturb the one on show. The copied pointers keep a record alive even after the roster
		// drops it, which is why PickHero checks again.
		roster->ChangeBagHeroShowList(false);
		roster->HeroSortLevel(true);
		for (const std::shared_ptr<Hero>& hero : roster->heroList)
			if (hero)
				heroes.push_back(hero);
	}
	caption->setTextId(6132);
	listHero->setNumItems(static_cast<int>(heroes.size()));
	// The same count can stand for other records, so the cells are redrawn explicitly.
	listHero->refreshVirtualList();
	empty->setText(heroes.empty() ? LanguageManager::GetString(6134) : std::string());
	OpenSelect(0);
}

void TileMenu::OpenItems()
{
	caption->setTextId(6133);
	listType->setSelectedIndex(kFurnitureTab);
	SelectTab(kFurnitureTab);
	OpenSelect(1);
}

// Page 0 shows streamers and page 1 items. The menu closes here without OfficeTouches, because the
// office gets its touches back only when CloseSelect runs.
void TileMenu::OpenSelect(int page)
{
	type->setSelectedIndex(page);
	info->setSelectedIndex(0);
	tips->setSelectedIndex(0);
	WhenMenuClosed({});
	tileSelect->setSelectedIndex(1);
}

bool TileMenu::SelectOpen() const
{
	return tileSelect && tileSelect->selectedIndex() == 1;
}

void TileMenu::SelectTab(int tab)
{
	if (tab < kFurnitureTab || tab > kWallTab)
		return;
	curTab = tab;
	// The tab on show takes no tap, as a screen's own button on the system bar.
	for (int other = 0; other < 3; ++other)
		if (toolkit::Component* cell = listType->itemAt(other))
			cell->setTouchable(other != tab);
	DrawItems();
}

void TileMenu::DrawItems()
{
	items.clear();
	if (ItemManager* bag = WindowAccess::Items()) {
		ItemManager::ItemList* list = curTab == kFloorTab ? &bag->itemFloorList
			: curTab == kWallTab                          ? &bag->itemWallList
														  : &bag->itemOrnamentList;
		// The bag is pointed at the list on show here; units with a count of 0 stay in it but are
		// left out of the copy.
		bag->bagShowItemList = list;
		for (const std::shared_ptr<Item>& item : *list)
			if (item && item->nums > 0)
				items.push_back(item);
	}
	listItem->setNumItems(static_cast<int>(items.size()));
	listItem->refreshVirtualList();
	// The hero list shares this text, so it is written only while the item page is up or the
	// window is still shut, as when OpenItems fills the list before OpenSelect.
	if (type->selectedIndex() == 1 || !SelectOpen())
		empty->setText(items.empty() ? LanguageManager::GetString(6134) : std::string());
}

void TileMenu::RenderHero(int index, toolkit::Component& cell)
{
	// Cleared first, so a reused cell that gets no record cannot answer a tap with its former one.
	cell.data.reset();
	if (index < 0 || index >= static_cast<int>(heroes.size()))
		return;
	const std::shared_ptr<Hero>& hero = heroes[static_cast<std::size_t>(index)];
	cell.data = hero;
	cell.setIcon(WindowAccess::HeroPicture(*hero));
	cell.setText(std::to_string(OfficeCardFields::HeroLevel(*hero)));
	if (toolkit::Component* quality = cell.child("quality"))
		quality->setIcon(WindowAccess::HeroFrame(*hero));
	if (toolkit::Controller* working = cell.controller("isWorking"))
		working->setSelectedIndex(hero->isLiving ? 1 : 0);
	if (toolkit::Component* label = cell.child("working"))
		label->setTextId(6136);
}

void TileMenu::RenderItem(int index, toolkit::Component& cell)
{
	cell.data.reset();
	if (index < 0 || index >= static_cast<int>(items.size()))
		return;
	const std::shared_ptr<Item>& item = items[static_cast<std::size_t>(index)];
	cell.data = item;
	cell.setIcon(WindowAccess::ItemPicture(item->info));
	cell.setText(std::to_string(item->nums));
	if (toolkit::Component* quality = cell.child("quality"))
		quality->setIcon(WindowAccess::ItemFrame(item->info.quality));
}

// The training window places the streamer on the pressed cell, or says it already works.
void TileMenu::PickHero(const std::shared_ptr<Hero>& hero)
{
	HeroManager* roster = WindowAccess::Roster();
	UIManager* ui = UIManager::Instance();
	if (!hero || !roster || !ui)
		return;
	// The very same object is required, not just an equal id; otherwise the list is built again
	// from the roster.
	if (roster->GetHeroRecord(hero->id) != hero) {
		platform::Log::warning(kTag, "streamer {0} of the list is no longer in the roster; nothing opens", hero->id);
		OpenHeroes();
		return;
	}
	// The training window reads both when shown: selectHero is the streamer it displays and
	// "MainWin" chooses its office buttons. Both must be set before ShowWind.
	roster->selectHero = hero;
	ui->lastWin = "MainWin";
	ui->ShowWind(UIManager::TRAININGWIN);
}

void TileMenu::PickItem(const std::shared_ptr<Item>& item)
{
	if (!item)
		return;
	curItem = item;
	setArmed = true;
	card.FillItem(*item);
	girdType->setSelectedIndex(3);
	info->setSelectedIndex(1);
}

bool TileMenu::SetItem()
{
	if (!setArmed || !curItem)
		return false;
	// Disarmed before any work, so a second tap stops at the test above.
	setArmed = false;
	// This copy keeps the record alive for the steps after CloseCard has reset curItem.
	std::shared_ptr<Item> item = curItem;
	ItemManager* bag = WindowAccess::Items();
	MapManager* map = WindowAccess::Map();
	const std::shared_ptr<Item>* held = bag ? bag->itemGotDic.find(item->id) : nullptr;
	// The bag must hold this same record under its id, and at least one unit of it must be left.
	if (!map || !held || *held != item || item->nums <= 0) {
		platform::Log::warning(kTag, "item {0} of the card is no longer in the bag; nothing placed", item->id);
		CloseCard();
		DrawItems();
		return false;
	}
	// A refusal closes only the card, so another item can be picked from the redrawn list; success
	// closes the whole window.
	if (!map->AddItem(item)) {
		platform::Log::warning(kTag, "the office refused item {0} at the pressed cell", item->id);
		if (!map->lastTips.empty() && showTip)
			showTip(map->lastTips);
		CloseCard();
		DrawItems();
		return false;
	}
	CloseCard();
	CloseSelect();
	return true;
}

void TileMenu::CloseCard()
{
	setArmed = false;
	curItem.reset();
	info->setSelectedIndex(0);
}

// The guard matters because the bus can ask for this while the window is shut, and the office must
// not get its touches back for that.
void TileMenu::CloseSelect()
{
	if (!SelectOpen())
		return;
	CloseCard();
	tips->setSelectedIndex(0);
	tileSelect->setSelectedIndex(0);
	OfficeTouches();
}

// The training window sends this once the office has taken the streamer.
void TileMenu::OnCloseHeroTileWin(const MessageData*)
{
	CloseSelect();
}

// Skips the shrink and does not call OfficeTouches. The waiting listener goes first, so that it
// cannot fire after the pages are reset.
void TileMenu::CloseAll()
{
	DropCloseListener();
	setArmed = false;
	curItem.reset();
	open->setSelectedIndex(0);
	tileMenu->setSelectedIndex(0);
	info->setSelectedIndex(0);
	tips->setSelectedIndex(0);
	tileSelect->setSelectedIndex(0);
}

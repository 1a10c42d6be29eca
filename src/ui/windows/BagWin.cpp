/*
 * Shows the bag's two tabs, streamers and items, with filtering, sorting, a detail card and one
 * popup shared by deleting and expanding. The item and hero managers own the lists: the window
 * picks or sorts one through them, then redraws from the list they expose. Bus messages land in
 * the Refresh methods, which do nothing while the window is not shown. A tapped cell carries its
 * record to OpenItem or OpenHero, and the card's buttons act on curItem or curHero, of which at
 * most one is set. The answer to a question waits in onConfirm until Confirm runs it.
 */
#include "ui/windows/BagWin.h"

#include "ui/framework/UIManager.h"
#include "ui/framework/WindowAccess.h"
#include "ui/framework/WindowChrome.h"
#include "ui/framework/WindowParts.h"
#include "ui/framework/RefusalText.h"
#include "ui/windows/TrainingWin.h"

#include "buff/Skill.h"
#include "buff/SkillType.h"
#include "buff/ValueType.h"
#include "core/Global.h"
#include "core/MessageManager.h"
#include "core/MessageName.h"
#include "data/LanguageManager.h"
#include "develop/LeaderManager.h"
#include "economy/Item.h"
#include "economy/ItemManager.h"
#include "goals/AchivementManager.h"
#include "hero/Hero.h"
#include "hero/HeroAttribute.h"
#include "hero/HeroManager.h"

#include "toolkit/ScrollPane.h"

#include "platform/Log.h"

#include <fmt/format.h>

#include <algorithm>

namespace {

constexpr std::string_view kTag = "BagWin";
constexpr int32_t kEffectText = 5007;
constexpr int32_t kActiveText = 104;
constexpr int32_t kPassiveText = 105;
// The sort captions' arrows: down for highest (or latest) first, up for lowest first.
constexpr std::string_view kDown = "↓";
constexpr std::string_view kUp = "↑";

// A streamer without attributes counts as level 1.
int32_t HeroLevel(const Hero& hero)
{
	return hero.heroAttribute ? hero.heroAttribute->Level() : 1;
}

} // namespace

// The flag is set only after OnInit has registered the four handlers, so a window whose build
// failed leaves the bus alone.
BagWin::~BagWin()
{
	if (!listening)
		return;
	if (MessageManager* bus = MessageManager::Bus()) {
		bus->Remove(MessageName::MSG_REFRESHBAG, this, &BagWin::RefreshBag);
		bus->Remove(MessageName::MSG_REFRESHHERO, this, &BagWin::RefreshHero);
		bus->Remove(MessageName::MSG_REFRESHBAGCONTENT, this, &BagWin::RefreshBagContent);
		bus->Remove(MessageName::MSG_REFRESHATTRIBUTE, this, &BagWin::RefreshAttribute);
	}
}

std::string_view BagWin::WinName() const
{
	return "BagWin";
}

std::string_view BagWin::PanelName() const
{
	return "03_Bag";
}

std::string_view BagWin::Panel() const
{
	return "BagPanel";
}

void BagWin::OnInit()
{
	if (!BeginBuild())
		return;
	toolkit::Component* pane = contentPane();
	WindowParts parts{std::string(WinName())};

	WindowChrome::BindTips(pane, parts, tipAni, topInfo);
	WindowChrome::BindSystemBar(pane, parts, systemBar, SystemBar::kBag, *this);
	btnMain = parts.Need(pane, "Btn_main");

	content = parts.Need(pane, "BagContent");
	// Four independent controllers: bagChange picks the tab (0 streamers, 1 items), girdInfo opens
	// the card, expandBag the question and tips the answer. Page 0 of the last three means closed,
	// and more than one of them can be open at once.
	bagChange = parts.NeedController(content, "BagChange");
	girdInfo = parts.NeedController(content, "GirdInfo");
	expandBag = parts.NeedController(content, "ExpandBag");
	tips = parts.NeedController(content, "tips");
	btnHeroTab = parts.Need(content, "Btn_heroTab");
	btnItemTab = parts.Need(content, "Btn_itemTab");
	heroList = parts.Need<toolkit::List>(content, "List_hero", "list");
	itemList = parts.Need<toolkit::List>(content, "List_item", "list");
	sortList = parts.Need<toolkit::List>(content, "List_bagSort", "list");
	// The sort buttons are the list's first two entries and are found by position, so swapping
	// them in the layout would swap what they sort by.
	btnSort = parts.NeedItem(sortList, 0, "List_bagSort");
	btnGotSort = parts.NeedItem(sortList, 1, "List_bagSort");
	btnShowWork = parts.Need(content, "Btn_showWork");
	select = parts.NeedController(btnShowWork, "Select");
	comboItemType = parts.Need<toolkit::ComboBox>(content, "Combo_itemType", "combo box");
	btnBagExpan = parts.Need(content, "Btn_bagExpan");
	bagLimit = parts.Need<toolkit::Text>(content, "Text_bagLimit", "text");

	girdWin = parts.Need(content, "GirdWin");
	girdType = parts.NeedController(girdWin, "GirdType");
	btnPopupClose = parts.Need(girdWin, "Btn_popupClose");
	btnConfirm = parts.Need(girdWin, "Btn_confirm");
	btnLevelUp = parts.Need(girdWin, "Btn_levelUp");
	btnDelete = parts.Need(girdWin, "Btn_delete");
	txtName = parts.Need(girdWin, "Txt_name");
	labelIntroduce = parts.Need(girdWin, "Label_introduce");
	loaderItem = parts.Need(girdWin, "Loader_item");
	loaderQualityItem = parts.Need(girdWin, "Loader_qualityItem");
	labelItemSkill = parts.Need(girdWin, "Label_itemSkill");
	// Looked up only to prove it exists: OpenItem fetches this child again and uses it without a
	// null check.
	parts.Need(labelItemSkill, "type");
	loaderHero = parts.Need(girdWin, "Loader_hero");
	textLv = parts.Need(girdWin, "Text_lv");
	loaderQualityHero = parts.Need(girdWin, "Loader_qualityHero");
	labelHeroSkill = parts.Need(girdWin, "Label_heroSkill");
	parts.Need(labelHeroSkill, "type");
	parts.Need(labelHeroSkill, "skillType");

	publicPopup = parts.Need(content, "publicPopup");
	popupTitle = parts.Need(publicPopup, "title");
	popupConfirm = parts.Need(publicPopup, "Btn_confirm");
	popupCancel = parts.Need(publicPopup, "Btn_cancel");
	tipsInfo = parts.Need(content, "tipsInfo");
	tipsTitle = parts.Need(tipsInfo, "title");
	tipsConfirm = parts.Need(tipsInfo, "confirm");

	// Everything past this point uses the parts unchecked, so a failed build must leave without
	// registering handlers.
	if (!FinishBuild(parts))
		return;

	topInfo.Listen();
	systemBar.Listen();
	if (MessageManager* bus = MessageManager::Bus()) {
		bus->Register(MessageName::MSG_REFRESHBAG, this, &BagWin::RefreshBag);
		bus->Register(MessageName::MSG_REFRESHHERO, this, &BagWin::RefreshHero);
		bus->Register(MessageName::MSG_REFRESHBAGCONTENT, this, &BagWin::RefreshBagContent);
		bus->Register(MessageName::MSG_REFRESHATTRIBUTE, this, &BagWin::RefreshAttribute);
		listening = true;
	}

	auto tap = [](toolkit::Component* button, std::function<void()> action) {
		button->onClick.add([action = std::move(action)](toolkit::Event&) { action(); });
	};
	WindowChrome::BackToMain(btnMain, *this);
	tap(btnHeroTab, [this] { ChangeTab(BagType::hero); });
	tap(btnItemTab, [this] { ChangeTab(BagType::item); });
	tap(btnSort, [this] { SortByLevel(); });
	tap(btnGotSort, [this] { SortByGotOrder(); });
	tap(btnShowWork, [this] { ShowWork(); });
	tap(btnBagExpan, [this] { OpenExpan(); });
	tap(btnPopupClose, [this] { CloseCard(); });
	tap(btnConfirm, [this] { CloseCard(); });
	tap(btnLevelUp, [this] { OpenTraining(); });
	tap(btnDelete, [this] { AskDelete(); });
	tap(popupConfirm, [this] { Confirm(); });
	tap(popupCancel, [this] { ClosePopup(); });
	tap(tipsConfirm, [this] { tips->setSelectedIndex(0); });
	comboItemType->onChanged.add([this](toolkit::Event&) { OnItemTypeChanged(); });

	itemList->setVirtual(true);
	heroList->setVirtual(true);
	itemList->itemRenderer = [this](int index, toolkit::Component& cell) { RenderItem(index, cell); };
	heroList->itemRenderer = [this](int index, toolkit::Component& cell) { RenderHero(index, cell); };
	// The record is read from the tapped cell instead of from the list by index, so the card opens
	// what the player saw even if the manager's list has changed. The cast gives null unless the
	// data holds exactly this shared pointer type, so a cell without a record opens nothing.
	itemList->onClickItem.add([this](toolkit::Event& e) {
		toolkit::Component* cell = itemList->itemAt(e.index);
		if (const auto* item = cell ? std::any_cast<std::shared_ptr<Item>>(&cell->data) : nullptr)
			OpenItem(*item);
	});
	heroList->onClickItem.add([this](toolkit::Event& e) {
		toolkit::Component* cell = heroList->itemAt(e.index);
		if (const auto* hero = cell ? std::any_cast<std::shared_ptr<Hero>>(&cell->data) : nullptr)
			OpenHero(*hero);
	});

	FillFilterCaptions();
	comboItemType->setSelectedIndex(0);

	// Both lists start whole, the streamers sorted by level, highest first.
	if (ItemManager* items = WindowAccess::Items())
		items->ChangeSelectType(ItemType::none);
	if (HeroManager* roster = WindowAccess::Roster()) {
		roster->ChangeBagHeroShowList(false);
		roster->HeroSortLevel(curLevelSort);
	}
	isShowWorHero = false;
	select->setSelectedIndex(0);
	for (toolkit::Controller* page : {bagChange, girdInfo, expandBag, tips})
		page->setSelectedIndex(0);
	girdType->setSelectedIndex(0);
	DrawSortCaptions();
}

void BagWin::OnShown()
{
	if (IsPreLoading())
		return;
	UIBase::OnShown();
	// Set before the refreshes below, which return at once while this is false and would leave the
	// lists undrawn.
	shown = true;
	// The bar takes taps again when the show animation has ended.
	WindowChrome::Shown(topInfo, systemBar);
	HeroManager* roster = WindowAccess::Roster();
	if (roster)
		roster->ChangeBagHeroShowList(false);
	// The roster is rebuilt between the start-up build and the first showing (the office puts
	// its streamers back to work), so the first showing is where the level order first holds.
	if (!sortedOnce) {
		sortedOnce = true;
		if (roster)
			roster->HeroSortLevel(curLevelSort);
		LightRedPoints();
	}
	// The working-only choice does not outlast a hiding: the whole roster was chosen above, so
	// flag and button go back with it.
	isShowWorHero = false;
	select->setSelectedIndex(0);
	// Both lists are drawn: this call fills the items, and ChangeTab then fills the streamers
	// along with the captions and the capacity figure.
	RefreshBag();
	ChangeTab(BagType::hero);
	topInfo.Refresh();
	MarkBagButton(true);
}

void BagWin::FillFilterCaptions()
{
	std::vector<std::string> captions;
	std::vector<std::string> values;
	// The two tables run in parallel, text id and filter value at the same index, so an added
	// filter needs an entry in both.
	for (std::size_t i = 0; i < std::size(kFilterTexts); ++i) {
		captions.push_back(LanguageManager::GetString(kFilterTexts[i]));
		values.emplace_back(kFilterValues[i]);
	}
	// Remembered because new items may reset the choice, and a language change must not alter the
	// player's filter. A negative index means no choice and is not restored.
	const int selected = comboItemType->selectedIndex();
	comboItemType->setItems(std::move(captions), std::move(values));
	if (selected >= 0)
		comboItemType->setSelectedIndex(selected);
}

// The figures and names this window puts together, in the new language or number style.
void BagWin::OnLanguageChanged()
{
	// Done even while hidden, since OnShown does not fill the filter captions; the rest is redrawn
	// at the next showing.
	FillFilterCaptions();
	if (!isShowing())
		return;
	RefreshBag();
	DrawSortCaptions();
	topInfo.Refresh();
}

void BagWin::OnHide()
{
	UIBase::OnHide();
	// From here on bus messages no longer redraw the lists; OnShown catches up on what was missed.
	shown = false;
	WindowChrome::Hidden(topInfo, systemBar);
	MarkBagButton(false);
	CloseCard();
	// Closing the question also drops its stored answer, so a delete asked for earlier cannot be
	// confirmed after the window returns.
	ClosePopup();
	tips->setSelectedIndex(0);
	comboItemType->closeDropdown();
}

void BagWin::OnShowComplete()
{
	systemBar.SetTouchable(true);
}

void BagWin::MarkBagButton(bool current)
{
	WindowChrome::MarkCurrent(systemBar, SystemBar::kBag, current);
}

void BagWin::LightRedPoints()
{
	WindowChrome::LightRedPoints(systemBar);
}

// ---- tabs and lists ----

void BagWin::ChangeTab(BagType type)
{
	// Set first, because the capacity figure and the captions drawn below are chosen by it.
	curType = type;
	const int page = type == BagType::hero ? 0 : 1;
	bagChange->setSelectedIndex(page);
	girdType->setSelectedIndex(page);
	comboItemType->closeDropdown();
	if (type == BagType::hero)
		RefreshHero();
	else
		RefreshBag();
	DrawSortCaptions();
	RefreshBagContent();
}

void BagWin::DrawList(toolkit::List* list, int count)
{
	list->setNumItems(count);
	// A virtual list keeps its cells; a redraw must show the records now at their indexes.
	list->refreshVirtualList();
	if (count > 0)
		if (toolkit::ScrollPane* scroll = list->scrollPane())
			scroll->scrollTop();
}

ItemType BagWin::ParseItemType(std::string_view value)
{
	if (value == "ornament")
		return ItemType::ornament;
	if (value == "floor")
		return ItemType::floor;
	if (value == "wall")
		return ItemType::wall;
	if (value == "pice")
		return ItemType::pice;
	// Any other value, an empty one included, means no filter, which FollowFilter turns into the
	// whole bag.
	return ItemType::none;
}

void BagWin::FollowFilter()
{
	ItemManager* items = WindowAccess::Items();
	if (!items)
		return;
	// A pointer to the manager's own list, not a copy: RenderItem reads through the same pointer,
	// so the count set by RefreshBag and the records drawn come from one list.
	ItemManager::ItemList* wanted = &items->itemGotList;
	switch (ParseItemType(comboItemType->value())) {
	case ItemType::ornament: wanted = &items->itemOrnamentList; break;
	case ItemType::floor: wanted = &items->itemFloorList; break;
	case ItemType::wall: wanted = &items->itemWallList; break;
	case ItemType::pice: wanted = &items->itemPiceList; break;
	default: break;
	}
	items->bagShowItemList = wanted;
}

void BagWin::RefreshBag(const MessageData*)
{
	if (!shown)
		return;
	// Every grant or payment points the manager back at the whole bag (and the office's
	// selector points it at its own list); the list follows the filter the player sees.
	FollowFilter();
	ItemManager* items = WindowAccess::Items();
	const ItemManager::ItemList* list = items ? items->bagShowItemList : nullptr;
	DrawList(itemList, list ? static_cast<int>(list->size()) : 0);
	// A destroyed last unit takes its card with it.
	if (curItem && items && !items->itemGotDic.contains(curItem->id) && curType == BagType::item)
		CloseCard();
}

void BagWin::RefreshHero(const MessageData*)
{
	if (!shown)
		return;
	HeroManager* roster = WindowAccess::Roster();
	// Whichever list the roster currently exposes, the whole roster or the one ShowWork picked;
	// without a roster the count is 0 and the list is empty.
	const HeroManager::HeroList* list = roster ? roster->bagShowHeroList : nullptr;
	DrawList(heroList, list ? static_cast<int>(list->size()) : 0);
}

void BagWin::RefreshBagContent(const MessageData*)
{
	if (!shown)
		return;
	// The counts belong to the current tab: 12 records with room for 50 set cur to 12 and limit to
	// 50. Without the manager both stay 0.
	int32_t cur = 0;
	int32_t limit = 0;
	if (curType == BagType::item) {
		if (const ItemManager* items = WindowAccess::Items()) {
			cur = items->ItemCount();
			limit = items->Capacity();
		}
	} else if (const HeroManager* roster = WindowAccess::Roster()) {
		cur = roster->HeroCount();
		limit = roster->Capacity();
	}
	bagLimit->setVar("cur", std::to_string(cur));
	bagLimit->setVar("limit", std::to_string(limit));
}

void BagWin::RefreshAttribute(const MessageData*)
{
	// Only an open streamer card on its own tab has anything to update; the frame and the level
	// are redrawn and the other texts stay.
	if (!shown || !curHero || girdInfo->selectedIndex() != 1 || curType != BagType::hero)
		return;
	loaderQualityHero->setIcon(WindowAccess::HeroFrame(*curHero));
	textLv->setText(std::to_string(HeroLevel(*curHero)));
}

void BagWin::RenderItem(int index, toolkit::Component& cell)
{
	ItemManager* items = WindowAccess::Items();
	const ItemManager::ItemList* list = items ? items->bagShowItemList : nullptr;
	// Emptied before the checks, so a cell whose index has no record cannot open the one it held
	// earlier.
	cell.data.reset();
	if (!list || index < 0 || index >= static_cast<int>(list->size()) || !(*list)[static_cast<std::size_t>(index)])
		return;
	const std::shared_ptr<Item>& item = (*list)[static_cast<std::size_t>(index)];
	cell.data = item;
	cell.setIcon(WindowAccess::ItemPicture(item->info));
	cell.setText(std::to_string(item->nums));
	if (toolkit::Component* quality = cell.child("quality"))
		quality->setIcon(WindowAccess::ItemFrame(item->info.quality));
}

void BagWin::RenderHero(int index, toolkit::Component& cell)
{
	HeroManager* roster = WindowAccess::Roster();
	const HeroManager::HeroList* list = roster ? roster->bagShowHeroList : nullptr;
	cell.data.reset();
	if (!list || index < 0 || index >= static_cast<int>(list->size()) || !(*list)[static_cast<std::size_t>(index)])
		return;
	const std::shared_ptr<Hero>& hero = (*list)[static_cast<std::size_t>(index)];
	cell.data = hero;
	cell.setIcon(WindowAccess::HeroPicture(*hero));
	cell.setText(std::to_string(HeroLevel(*hero)));
	if (toolkit::Component* quality = cell.child("quality"))
		quality->setIcon(WindowAccess::HeroFrame(*hero));
	if (toolkit::Controller* has = cell.controller("IshasHero"))
		has->setSelectedIndex(0);
}

void BagWin::DrawSortCaptions()
{
	// The flags are shared by both tabs, so the arrows follow the flags, not the list on screen.
	const std::string first = LanguageManager::GetString(curType == BagType::hero ? kLevelCaption : kPriceCaption);
	// With the flag set on the streamers' tab this gives the level caption and "↓"; on the items'
	// tab the price caption takes its place.
	btnSort->setText(first + std::string(curLevelSort ? kDown : kUp));
	btnGotSort->setText(LanguageManager::GetString(kGotCaption) + std::string(curGotOrderSort ? kDown : kUp));
}

void BagWin::SortByLevel()
{
	// Flipped before it is used, so the first tap after the window starts reverses the order
	// OnInit asked for.
	curLevelSort = !curLevelSort;
	// The flag names the direction: set, highest (or latest) first; clear, lowest first.
	if (curType == BagType::item) {
		if (ItemManager* items = WindowAccess::Items()) {
			// The manager may be pointing at another list by now, so it is set back to the
			// filtered one before the sort is asked for.
			FollowFilter();
			items->ItemSortByPrice(curLevelSort);
		}
		RefreshBag();
	} else {
		if (HeroManager* roster = WindowAccess::Roster())
			roster->HeroSortLevel(curLevelSort);
		RefreshHero();
	}
	DrawSortCaptions();
}

void BagWin::SortByGotOrder()
{
	curGotOrderSort = !curGotOrderSort;
	if (curType == BagType::item) {
		if (ItemManager* items = WindowAccess::Items()) {
			FollowFilter();
			items->ItemSortByGotOrder(curGotOrderSort);
		}
		RefreshBag();
	} else {
		if (HeroManager* roster = WindowAccess::Roster())
			roster->HeroSortByGotOrder(curGotOrderSort);
		RefreshHero();
	}
	DrawSortCaptions();
}

void BagWin::ShowWork()
{
	isShowWorHero = !isShowWorHero;
	// The roster switches its list before the redraw, as RefreshHero only reads what the roster
	// points at.
	if (HeroManager* roster = WindowAccess::Roster())
		roster->ChangeBagHeroShowList(isShowWorHero);
	select->setSelectedIndex(isShowWorHero ? 1 : 0);
	RefreshHero();
}

void BagWin::OnItemTypeChanged()
{
	ItemManager* items = WindowAccess::Items();
	if (!items)
		return;
	// The manager redraws the list through "RefreshBag".
	items->ChangeSelectType(ParseItemType(comboItemType->value()));
}

// ---- the card ----

std::string BagWin::ItemSkillText(const Item& item)
{
	if (!item.HasBuff())
		return item.info.skillDes;
	const ItemBuffInfo& bonus = item.buffInfo;
	// An absolute bonus is written as a whole number, any other as a decimal: an intValue of 20
	// gives "20", a floatValue of 0.15 gives "0.15".
	const std::string value = bonus.ValueType == static_cast<int32_t>(ValueType::Absolute)
		? std::to_string(bonus.intValue)
		: fmt::format("{}", bonus.floatValue);
	return FillText(item.info.skillDes, {value});
}

void BagWin::OpenItem(const std::shared_ptr<Item>& item)
{
	if (!item)
		return;
	curItem = item;
	// Item and streamer exclude each other: the delete button needs curItem and the training
	// button curHero, so a leftover could act on the wrong record.
	curHero.reset();
	txtName->setText(item->info.name);
	labelIntroduce->setText(item->info.des);
	loaderItem->setIcon(WindowAccess::ItemPicture(item->info));
	loaderQualityItem->setIcon(WindowAccess::ItemFrame(item->info.quality));
	labelItemSkill->child("type")->setText(LanguageManager::GetString(kEffectText));
	labelItemSkill->setText(ItemSkillText(*item));
	girdType->setSelectedIndex(1);
	girdInfo->setSelectedIndex(1);
}

void BagWin::OpenHero(const std::shared_ptr<Hero>& hero)
{
	if (!hero)
		return;
	curHero = hero;
	curItem.reset();
	if (HeroManager* roster = WindowAccess::Roster())
		roster->selectHero = hero;
	DrawHeroCard();
	girdType->setSelectedIndex(0);
	girdInfo->setSelectedIndex(1);
}

void BagWin::DrawHeroCard()
{
	// curHero must be set, as it is dereferenced unchecked; OpenHero assigns it just before
	// calling.
	const Hero& hero = *curHero;
	txtName->setText(hero.info.name);
	labelIntroduce->setText(hero.info.des);
	loaderHero->setIcon(WindowAccess::HeroPicture(hero));
	textLv->setText(std::to_string(HeroLevel(hero)));
	loaderQualityHero->setIcon(WindowAccess::HeroFrame(hero));
	const bool active = hero.skill && hero.skill->SkillInfo.type == static_cast<int32_t>(SkillType::Active);
	labelHeroSkill->child("type")->setText(hero.skill ? hero.skill->SkillInfo.name : std::string());
	labelHeroSkill->child("skillType")->setText(hero.skill ? LanguageManager::GetString(active ? kActiveText : kPassiveText) : std::string());
	labelHeroSkill->setText(TrainingWin::SkillText(hero));
}

void BagWin::CloseCard()
{
	// With both records gone, AskDelete and OpenTraining return at once, and RefreshAttribute has
	// no card to update.
	curItem.reset();
	curHero.reset();
	girdInfo->setSelectedIndex(0);
}

void BagWin::OpenTraining()
{
	if (!curHero)
		return;
	if (HeroManager* roster = WindowAccess::Roster())
		roster->selectHero = curHero;
	UIManager* ui = UIManager::Instance();
	if (!ui)
		return;
	ui->lastWin = std::string(WinName());
	ui->ShowWind(UIManager::TRAININGWIN);
}

void BagWin::AskDelete()
{
	if (!curItem)
		return;
	// The question holds the record it was asked about, not whatever the card shows later.
	std::shared_ptr<Item> item = curItem;
	// The answer asks for one unit to be removed and then closes the card, also when units are
	// left.
	Ask(LanguageManager::GetString(kDeleteQuestion), [this, item] {
		if (ItemManager* items = WindowAccess::Items())
			items->RemoveItemMessage(item->id, 1);
		CloseCard();
	});
}

// ---- expansion and the popups ----

void BagWin::OpenExpan()
{
	ItemManager* items = WindowAccess::Items();
	if (!items)
		return;
	std::string title(LanguageManager::GetString(kMaxText));
	// The question names the price of the next expansion; with none left, the title stays the
	// kMaxText message. A row cost of 500 is filled in as "500", a missing row as "0".
	if (items->ExpansionsLeft()) {
		const BagExpanInfo* row = items->NextExpan();
		if (!row)
			platform::Log::warning(kTag, "no bag expansion row {0}; the question shows no price", items->itemExpanTimes + 1);
		title = FillText(LanguageManager::GetString(kExpanQuestion), {std::to_string(row ? row->itemCost : 0)});
	}
	Ask(title, [this] { BuyExpan(); });
}

void BagWin::BuyExpan()
{
	if (curType == BagType::hero) {
		// The roster sells no expansion; the question closes and nothing is paid.
		if (HeroManager* roster = WindowAccess::Roster())
			roster->CapacityExpan();
		return;
	}
	ItemManager* items = WindowAccess::Items();
	if (!items)
		return;
	// The manager gets this to fill in, and it is turned into the tip's text for both outcomes;
	// Done is only the starting value.
	CapacityExpanReason reason = CapacityExpanReason::Done;
	if (items->CapacityExpan(reason)) {
		RefreshBagContent();
		ShowTips(RefusalText::Of(reason));
		return;
	}
	// A refusal leaves the question open over its answer.
	onConfirm = [this] { BuyExpan(); };
	// Confirm had already cleared the answer and closed the page before calling this, so both are
	// set again; the title was not touched and still shows the question.
	expandBag->setSelectedIndex(1);
	ShowTips(RefusalText::Of(reason));
}

void BagWin::Ask(const std::string& title, std::function<void()> yes)
{
	// There is one slot for an answer, so a new question replaces one still waiting.
	onConfirm = std::move(yes);
	popupTitle->setText(title);
	expandBag->setSelectedIndex(1);
}

void BagWin::ClosePopup()
{
	onConfirm = {};
	expandBag->setSelectedIndex(0);
}

void BagWin::Confirm()
{
	// Taken before closing, so a second tap finds no question and the answer runs once.
	std::function<void()> yes = std::move(onConfirm);
	// Closing comes before the answer runs, because BuyExpan may open the question again on a
	// refusal; closing afterwards would wipe that out.
	ClosePopup();
	if (yes)
		yes();
}

void BagWin::ShowTips(std::string_view text)
{
	// This page is separate from the question's, so a tip can lie over it and be closed with
	// tipsConfirm alone.
	tipsTitle->setText(std::string(text));
	tips->setSelectedIndex(1);
}

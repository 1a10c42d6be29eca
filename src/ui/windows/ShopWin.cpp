/*
 * Runs the shop window on widget pointers that OnInit looks up and checks before it wires a
 * handler. Goods flow from the shop manager's slots through RenderSlot into each button's data,
 * from there into shownGoods when a card opens, and back to the manager in BuyGoods. A draw goes
 * from Raffle into rewardInfos, waits there while awaitingAni is set, and reaches the screen when
 * the animation's end message calls OnShowReward. OnHide puts these states back, so an old card or
 * a late message does not carry over to the next showing.
 */
#include "ui/windows/ShopWin.h"

#include "ui/framework/GuideSteps.h"
#include "ui/framework/UIManager.h"
#include "ui/audio/VoiceManager.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/WindowAccess.h"
#include "ui/framework/WindowChrome.h"
#include "ui/framework/WindowParts.h"
#include "ui/framework/RefusalText.h"

#include "buff/ItemBuffManager.h"
#include "buff/ValueType.h"
#include "core/Global.h"
#include "core/MathUtil.h"
#include "core/MessageManager.h"
#include "core/MessageName.h"
#include "data/LanguageManager.h"
#include "develop/LeaderManager.h"
#include "economy/ItemManager.h"
#include "economy/ItemType.h"
#include "economy/RaffleManager.h"
#include "economy/RewardType.h"
#include "economy/ShopManager.h"
#include "goals/AchivementManager.h"
#include "goals/GuideManager.h"
#include "hero/HeroManager.h"
#include "time/TimeClock.h"

#include "platform/Log.h"

#include <fmt/format.h>

#include <algorithm>

namespace {

constexpr std::string_view kTag = "ShopWin";
constexpr int32_t kEffectText = 5007;

// A slot of the piece pack sells five of its row at five times the row's price.
int64_t SlotPrice(const ItemInfo& row, int32_t slot)
{
	// The price is widened before the multiplication, so the pack's product is worked out in 64
	// bits; a row priced 300 costs 1500 in the pack slot.
	return slot >= ShopManager::kPiceSlot ? static_cast<int64_t>(row.price) * ShopManager::kPicePack : row.price;
}

} // namespace

ShopWin::~ShopWin()
{
	// Only a window that got as far as registering has anything to remove. The three removals
	// mirror the three registrations in OnInit and must stay in step with them, or the bus would
	// keep a handler of a destroyed window.
	if (!listening)
		return;
	if (MessageManager* bus = MessageManager::Bus()) {
		bus->Remove(MessageName::MSG_REFRESHTIME, this, &ShopWin::RefreshTimeColck);
		bus->Remove(MessageName::MSG_REFRESHSHOP, this, &ShopWin::ShopListInit);
		bus->Remove(MessageName::MSG_ANIPLAYEND, this, &ShopWin::OnShowReward);
	}
}

std::string_view ShopWin::WinName() const
{
	return "ShopWin";
}

std::string_view ShopWin::PanelName() const
{
	return "05_Shop";
}

std::string_view ShopWin::Panel() const
{
	return "ShopPanel";
}

std::vector<std::string> ShopWin::TionNameArray() const
{
	return {"tipsAni"};
}

// The order matters: look up the parts, let FinishBuild judge them, then register listeners and
// click handlers, and draw last, because the first ShopListInit already relies on the lists and
// their parts.
void ShopWin::OnInit()
{
	if (!BeginBuild())
		return;
	toolkit::Component* pane = contentPane();
	WindowParts parts{std::string(WinName())};

	itemInfo = parts.NeedController(pane, "ItemInfo");
	tipsPopup = parts.NeedController(pane, "tipsPopup");
	playAni = parts.NeedController(pane, "playAni");
	getReward = parts.NeedController(pane, "GetReward");
	tipsAni = pane->transition("tipsAni");

	WindowChrome::BindTips(pane, parts, tipAni, topInfo);
	WindowChrome::BindSystemBar(pane, parts, systemBar, SystemBar::kShop, *this);
	btnMain = parts.Need(pane, "Btn_main");
	btnOnce = parts.Need(pane, "Btn_once");
	btnTenTimes = parts.Need(pane, "Btn_tenTimes");
	parts.Need(btnOnce, "cost");
	parts.Need(btnOnce, "icon");
	parts.Need(btnTenTimes, "cost");
	refreshLabel = parts.Need(pane, "Lable_refresh");
	refreshTitle = parts.Need<toolkit::Text>(refreshLabel, "title", "text");
	btnRefresh = parts.Need(refreshLabel, "Btn_refresh");
	btnRefresh->find("cost")->setText(std::to_string(ShopManager::kRefreshCost));
	goodsList = parts.Need<toolkit::List>(pane, "List_goods", "list");

	girdWin = parts.Need(pane, "GirdWin");
	girdType = parts.NeedController(girdWin, "GirdType");
	btnPopupClose = parts.Need(girdWin, "Btn_popupClose");
	btnBuyGoods = parts.Need(girdWin, "Btn_buyGoods");
	txtName = parts.Need(girdWin, "Txt_name");
	txtPrice = parts.Need(girdWin, "Txt_price");
	labelIntroduce = parts.Need(girdWin, "Label_introduce");
	loaderItem = parts.Need(girdWin, "Loader_item");
	loaderQuality = parts.Need(girdWin, "Loader_qualityItem");
	labelItemSkill = parts.Need(girdWin, "Label_itemSkill");
	skillType = parts.Need(labelItemSkill, "type");

	tips = parts.Need(pane, "Label_tips");
	tipsPage = parts.NeedController(tips, "page");
	tipsConfirm = parts.Need(tips, "confirm");
	tipsCancel = parts.Need(tips, "cancel");
	tipsSure = parts.Need(tips, "sure");

	rewardLabel = parts.Need(pane, "Label_reward");
	rewardList = parts.Need<toolkit::List>(rewardLabel, "reward", "list");
	rewardMask = parts.Need(pane, "mask");
	aniContainer = parts.Need(pane, "ani_container");

	// The list is filled to its full size for a moment so that each slot's inner parts can be
	// checked too; RenderSlot later uses them without a null test.
	if (goodsList) {
		goodsList->setNumItems(ShopManager::kPiceSlot + 1);
		for (int i = 0; i <= ShopManager::kPiceSlot; ++i) {
			toolkit::Component* slot = parts.NeedItem(goodsList, i, "List_goods");
			parts.Need(slot, "button");
			parts.NeedController(slot, "state");
			parts.Need(slot, "button/quality");
		}
	}
	// One trial cell is enough to check the parts RenderResult uses, and the list is emptied again
	// so no blank result stays behind.
	if (rewardList) {
		rewardList->setNumItems(1);
		toolkit::Component* cell = parts.NeedItem(rewardList, 0, "reward");
		parts.NeedController(cell, "rewardType");
		parts.Need(cell, "head/quality");
		parts.Need(cell, "item/quality");
		rewardList->setNumItems(0);
	}

	// A failed build leaves here, before the window has registered on the bus or taken a single
	// click handler.
	if (!FinishBuild(parts))
		return;
	GuideSteps::Listen(onGuide, WinName(), {{1, GuideType::Recruit, ""}});

	topInfo.Listen();
	systemBar.Listen();
	if (MessageManager* bus = MessageManager::Bus()) {
		bus->Register(MessageName::MSG_REFRESHTIME, this, &ShopWin::RefreshTimeColck);
		bus->Register(MessageName::MSG_REFRESHSHOP, this, &ShopWin::ShopListInit);
		bus->Register(MessageName::MSG_ANIPLAYEND, this, &ShopWin::OnShowReward);
		// Tells the destructor that there are registrations to undo; it stays false when no bus
		// existed.
		listening = true;
	}

	WindowChrome::BackToMain(btnMain, *this);
	btnOnce->onClick.add([this](toolkit::Event&) { Raffle(RaffleType::once); });
	btnTenTimes->onClick.add([this](toolkit::Event&) { Raffle(RaffleType::tence); });
	btnRefresh->onClick.add([this](toolkit::Event&) { RefreshByDiamond(); });
	btnPopupClose->onClick.add([this](toolkit::Event&) { CloseGoods(); });
	btnBuyGoods->onClick.add([this](toolkit::Event&) { BuyGoods(); });
	tipsConfirm->onClick.add([this](toolkit::Event&) { ClosePopup(); });
	tipsCancel->onClick.add([this](toolkit::Event&) { ClosePopup(); });
	tipsSure->onClick.add([this](toolkit::Event&) { Sure(); });
	// A tap anywhere on the results (their cells bubble up to the panel) closes them.
	rewardMask->onClick.add([this](toolkit::Event&) { CloseReward(); });
	rewardLabel->onClick.add([this](toolkit::Event&) { CloseReward(); });

	goodsList->itemRenderer = [this](int index, toolkit::Component& item) { RenderSlot(index, item); };
	rewardList->itemRenderer = [this](int index, toolkit::Component& item) { RenderResult(index, item); };
	ShopListInit();
	RefreshRaffleCost();
}

void ShopWin::OnShown()
{
	// A preload only builds the window, so the music, the tutorial step and the manager flags
	// below wait for a real showing.
	if (IsPreLoading())
		return;
	UIBase::OnShown();
	// The bar takes taps again when the show animation has ended.
	WindowChrome::Shown(topInfo, systemBar);
	// The canvas is made once, on the first real showing. The container owns it from then on, and
	// the window keeps a plain pointer for Play and Stop.
	if (!canvasShown) {
		canvasShown = true;
		auto made = std::make_unique<ShopCanvas>();
		canvas = aniContainer->add(std::move(made));
		LightRedPoints();
	}
	if (TimeClock* clock = WindowAccess::Clock())
		ShowRefreshTime(clock->LeftTime());
	topInfo.Refresh();
	if (ShopManager* shop = WindowAccess::Shop())
		shop->isShowShop = true;
	// A yes to the full bag question from an earlier visit must not answer for the draws of this
	// one.
	if (RaffleManager* raffle = WindowAccess::Raffles())
		raffle->SetIsConfirmRaffle(false);
	if (VoiceManager* voice = VoiceManager::Existing())
		voice->PlayBgAudio(Global::ShopBGM);
	Guide(kGuideOpened);
	MarkShopButton(true);
	// A loaded save or a redraw while the shop was away replaced the goods without a word here.
	ShopListInit();
	RefreshRaffleCost();
}

// The figures and names this window puts together, in the new language or number style.
void ShopWin::OnLanguageChanged()
{
	if (!isShowing())
		return;
	ShopListInit();
	RefreshRaffleCost();
	topInfo.Refresh();
}

void ShopWin::OnHide()
{
	UIBase::OnHide();
	topInfo.FollowSettings(false);
	if (ShopManager* shop = WindowAccess::Shop())
		shop->isShowShop = false;
	systemBar.SetTouchable(false);
	MarkShopButton(false);
	// The draws are paid and granted already; leaving only takes them off the screen.
	if (canvas)
		canvas->Stop();
	// With the flag down, an end message that still arrives is ignored by OnShowReward. The pages
	// are also set back by hand rather than through CloseReward, so leaving does not dispatch the
	// tutorial step for closed results.
	awaitingAni = false;
	rewardInfos.clear();
	playAni->setSelectedIndex(0);
	getReward->setSelectedIndex(0);
	CloseGoods();
	ClosePopup();
}

void ShopWin::OnShowComplete()
{
	systemBar.SetTouchable(true);
}

void ShopWin::MarkShopButton(bool current)
{
	WindowChrome::MarkCurrent(systemBar, SystemBar::kShop, current);
}

void ShopWin::Guide(int step)
{
	// Steps are dispatched only while the tutorial is unfinished.
	if (!WindowAccess::GuideFinished())
		onGuide.dispatch(step);
}

void ShopWin::LightRedPoints()
{
	WindowChrome::LightRedPoints(systemBar);
}

// ---- the goods ----

std::string ShopWin::TwoDigits(int value)
{
	// Negative values count as zero and longer ones are not cut: -3 gives "00", 7 gives "07" and
	// 125 gives "125".
	value = std::max(value, 0);
	return value < 10 ? "0" + std::to_string(value) : std::to_string(value);
}

void ShopWin::RefreshTimeColck(const MessageData* data)
{
	if (!data) {
		platform::Log::warning(kTag, "refreshTime without its seconds");
		return;
	}
	ShowRefreshTime(data->intValue);
}

void ShopWin::ShowRefreshTime(int seconds)
{
	// A countdown that has run below zero shows as 00 and 00; 125 seconds give "02" minutes and
	// "05" seconds.
	seconds = std::max(seconds, 0);
	refreshTitle->setVar("min", TwoDigits(seconds / 60));
	refreshTitle->setVar("sec", TwoDigits(seconds % 60));
}

void ShopWin::ShopListInit(const MessageData*)
{
	ShopManager* shop = WindowAccess::Shop();
	// The clamp keeps the list within the slots OnInit checked, whatever count the manager
	// reports; without a manager the list is empty.
	const int count = shop ? std::clamp(shop->shopGridNums, 0, ShopManager::kPiceSlot + 1) : 0;
	goodsList->setNumItems(count);
	// Each row is drawn here directly, so a refresh that leaves the count unchanged still shows
	// the new goods.
	for (int i = 0; i < goodsList->numItems(); ++i)
		if (toolkit::Component* item = goodsList->itemAt(i))
			RenderSlot(i, *item);
	// The card shows a row that a redraw may have taken off the shelf.
	if (shownGoods.slot >= 0) {
		// The card closes when its slot is empty, holds another item or has been sold. A non-null
		// row implies a shop, which is why goodsState can be read last in the condition.
		const ItemInfo* row = shop ? shop->SlotRow(shownGoods.slot) : nullptr;
		if (!row || row->id != shownGoods.row.id || shop->goodsState[static_cast<std::size_t>(shownGoods.slot)])
			CloseGoods();
	}
}

void ShopWin::RenderSlot(int index, toolkit::Component& item)
{
	toolkit::Component* button = item.child("button");
	// Rows are redrawn many times but must get their click handler once, or one tap would open the
	// card repeatedly. The handler reads the button's data at the time of the tap, so it follows
	// later redraws without being wired again.
	if (wiredSlots.insert(&item).second) {
		button->onClick.add([this, button](toolkit::Event&) {
			if (const auto* goods = std::any_cast<SlotGoods>(&button->data))
				OpenGoods(goods->slot);
		});
	}
	ShopManager* shop = WindowAccess::Shop();
	const ItemInfo* row = shop ? shop->SlotRow(index) : nullptr;
	toolkit::Controller* state = item.controller("state");
	// Cleared before the row test, so a tap on an empty slot finds no SlotGoods and does nothing.
	button->data.reset();
	if (!row) {
		item.setText({});
		button->setIcon({});
		button->setText({});
		button->child("quality")->setIcon({});
		state->setSelectedIndex(1);
		return;
	}
	button->data = SlotGoods{index, *row};
	const bool pack = index >= ShopManager::kPiceSlot;
	button->setText(pack ? std::to_string(ShopManager::kPicePack) : "1");
	button->setIcon(WindowAccess::ItemPicture(*row));
	button->child("quality")->setIcon(WindowAccess::ItemFrame(row->quality));
	item.setText(MathUtil::GetCurrencyDisplay(SlotPrice(*row, index)));
	// A sold slot shares state page 1 with an empty one but keeps its picture and price.
	state->setSelectedIndex(shop->goodsState[static_cast<std::size_t>(index)] ? 1 : 0);
}

std::string ShopWin::SkillText(const ItemInfo& row)
{
	const ItemBuffManager* buffs = WindowAccess::ItemBuffs();
	// Id 0 means the item has no bonus row; then, as with an unknown id, the text goes out as it
	// stands, with its placeholder unfilled.
	const ItemBuffInfo* buff = buffs && row.buffId != 0 ? buffs->itemDic.find(row.buffId) : nullptr;
	if (!buff)
		return row.skillDes;
	// Absolute bonuses are printed from the whole number field, the others from the decimal one,
	// where 0.5 is written as "0.5" without padding zeros.
	const std::string value = buff->ValueType == static_cast<int32_t>(ValueType::Absolute)
		? std::to_string(buff->intValue)
		: fmt::format("{}", buff->floatValue);
	return FillText(row.skillDes, {value});
}

void ShopWin::OpenGoods(int32_t slot)
{
	ShopManager* shop = WindowAccess::Shop();
	const ItemInfo* row = shop ? shop->SlotRow(slot) : nullptr;
	// Sold slots keep their data and can still be tapped, so the sale state is tested here.
	if (!row || shop->goodsState[static_cast<std::size_t>(slot)])
		return;
	// The card keeps its own copy of the row, which ShopListInit compares with the shelf and
	// BuyGoods hands to the manager.
	shownGoods = SlotGoods{slot, *row};
	txtName->setText(row->name);
	txtPrice->setText(MathUtil::GetCurrencyDisplay(SlotPrice(*row, slot)));
	labelIntroduce->setText(row->des);
	loaderItem->setIcon(WindowAccess::ItemPicture(*row));
	loaderQuality->setIcon(WindowAccess::ItemFrame(row->quality));
	skillType->setText(LanguageManager::GetString(kEffectText));
	labelItemSkill->setText(SkillText(*row));
	girdType->setSelectedIndex(2);
	itemInfo->setSelectedIndex(1);
}

void ShopWin::CloseGoods()
{
	// Slot -1 is what BuyGoods and ShopListInit read as no open card, so hiding the card without
	// this reset would leave it buyable.
	shownGoods = SlotGoods{};
	itemInfo->setSelectedIndex(0);
}

void ShopWin::BuyGoods()
{
	ShopManager* shop = WindowAccess::Shop();
	if (!shop || shownGoods.slot < 0)
		return;
	BuyGoodsReason reason = BuyGoodsReason::Done;
	if (shop->BuyGoods(shownGoods.row, shownGoods.slot, reason)) {
		CloseGoods();
		ShopListInit();
		return;
	}
	// A refusal that has a text leaves the card open behind the notice, so the player can try
	// again.
	if (const std::string text = RefusalText::Of(reason); !text.empty()) {
		ShowNotice(text);
		return;
	}
	// The slot is no longer on offer as the card showed it.
	CloseGoods();
	ShopListInit();
}

void ShopWin::RefreshByDiamond()
{
	ShopManager* shop = WindowAccess::Shop();
	if (!shop || !shop->RefreshByDiamond()) {
		ShowNotice(LanguageManager::GetString(kDiamondNotice));
		return;
	}
	// The manager's "refreshShop" has redrawn the list already; the card goes with the old goods.
	CloseGoods();
}

// ---- the draws ----

void ShopWin::RefreshRaffleCost()
{
	RaffleManager* raffle = WindowAccess::Raffles();
	const int32_t cost = raffle ? raffle->cost : RaffleManager::kCost;
	// While the first draw is free, the price gives way to a text and the currency icon is hidden.
	// The ten draw price is still computed from the single cost.
	const bool free = raffle && raffle->isFirst;
	btnOnce->find("cost")->setText(free ? LanguageManager::GetString(kFreeText) : std::to_string(cost));
	btnOnce->find("icon")->setVisible(!free);
	btnTenTimes->find("cost")->setText(std::to_string(RaffleManager::TenthCost(cost)));
}

void ShopWin::Raffle(RaffleType type)
{
	RaffleManager* raffle = WindowAccess::Raffles();
	// No new draw starts while one is being animated or its results are open, since it would
	// overwrite rewardInfos or the panel being read.
	if (!raffle || Drawing() || getReward->selectedIndex() == 1)
		return;
	std::vector<RaffleInfo> reward;
	bool tip = false;
	RaffleReason reason = RaffleReason::Done;
	const bool drawn = type == RaffleType::once ? raffle->RaffleOnce(reward, tip, reason)
											   : raffle->RaffleTenth(reward, tip, reason);
	// Done before the outcome is looked at, because a successful draw may have used up the free
	// one.
	RefreshRaffleCost();
	if (drawn) {
		rewardInfos = std::move(reward);
		isTip = tip;
		playAni->setSelectedIndex(1);
		// Must be set before the results can be shown: OnShowReward returns at once without it,
		// and the fallback below calls it directly.
		awaitingAni = true;
		if (!canvas || !canvas->Play()) {
			platform::Log::warning(kTag, "the recruit animation cannot play; the results show at once");
			OnShowReward();
		}
		return;
	}
	const std::string text = RefusalText::Of(reason);
	if (reason == RaffleReason::BagFull) {
		// The answer comes later, so the manager is looked up again then. A yes sets the confirm
		// flag and repeats the draw with the type the manager noted as refused.
		Ask(text, [this] {
			RaffleManager* again = WindowAccess::Raffles();
			if (!again)
				return;
			again->SetIsConfirmRaffle(true);
			Raffle(again->faileType);
		});
	} else if (!text.empty()) {
		ShowNotice(text);
	} else {
		platform::Log::warning(kTag, "the raffle refused a draw (reason {0})", static_cast<int32_t>(reason));
	}
}

void ShopWin::OnShowReward(const MessageData*)
{
	// Another animation's end, or one that ended after the window left, shows nothing.
	if (!awaitingAni)
		return;
	// Lowered first, so a second end message for the same draw changes nothing.
	awaitingAni = false;
	playAni->setSelectedIndex(0);
	// The rows move to shownRewards, the only place RenderResult reads from, and must be there
	// before the list is given its size.
	shownRewards = std::move(rewardInfos);
	rewardInfos.clear();
	rewardList->setNumItems(static_cast<int>(shownRewards.size()));
	CenterResults();
	for (int i = 0; i < rewardList->numItems(); ++i)
		if (toolkit::Component* item = rewardList->itemAt(i))
			RenderResult(i, *item);
	getReward->setSelectedIndex(1);
	if (isTip && tipsAni)
		tipsAni->play();
	isTip = false;
	// From here on RenderResult finds no row for an index and leaves the cells as they were drawn.
	shownRewards.clear();
}

std::string ShopWin::ResultIcon(const RaffleInfo& row)
{
	// The same reward number is looked up among heroes or items depending on the row's type.
	// Currency pictures come from the public package and other items from the item textures; a
	// missing row or picture name gives an empty string.
	if (row.type == static_cast<int32_t>(RewardType::hero)) {
		const HeroInfo* hero = WindowAccess::HeroRow(row.reward);
		return hero && !hero->url.empty() ? std::string(Global::TEXTURHEAD) + hero->url : std::string();
	}
	const ItemInfo* item = WindowAccess::ItemRow(row.reward);
	if (!item || item->url.empty())
		return {};
	const bool currency = item->type == static_cast<int32_t>(ItemType::currency);
	return std::string(currency ? Global::PUBLICPACKAGE : Global::TEXTUREITEM) + item->url;
}

std::string ShopWin::ResultFrame(const RaffleInfo& row)
{
	// Heroes have one fixed frame; an item's frame follows its quality.
	if (row.type == static_cast<int32_t>(RewardType::hero))
		return std::string(Global::HEROQUALITY) + "1";
	const ItemInfo* item = WindowAccess::ItemRow(row.reward);
	return item ? WindowAccess::ItemFrame(item->quality) : std::string();
}

void ShopWin::RenderResult(int index, toolkit::Component& item)
{
	if (index < 0 || index >= static_cast<int>(shownRewards.size()))
		return;
	const RaffleInfo& row = shownRewards[static_cast<std::size_t>(index)];
	const bool hero = row.type == static_cast<int32_t>(RewardType::hero);
	// The page and the button go together: page 1 with "head" for a hero, page 0 with "item" for
	// the rest.
	item.controller("rewardType")->setSelectedIndex(hero ? 1 : 0);
	toolkit::Component* button = item.child(hero ? "head" : "item");
	button->setIcon(ResultIcon(row));
	button->child("quality")->setIcon(ResultFrame(row));
	button->setText(std::to_string(row.nums));
	std::string name;
	if (hero) {
		if (const HeroInfo* info = WindowAccess::HeroRow(row.reward))
			name = info->name;
	} else if (const ItemInfo* info = WindowAccess::ItemRow(row.reward)) {
		name = info->name;
	}
	if (toolkit::Component* label = item.child("name"))
		label->setText(name);
}

// A single result in the corner of a panel made for ten looks lost: the list keeps the size of
// its rows and columns and stands in the middle of the space the layout gave it.
void ShopWin::CenterResults()
{
	const int count = rewardList->numItems();
	toolkit::Component* first = count > 0 ? rewardList->itemAt(0) : nullptr;
	if (!first)
		return;
	// The layout's area is stored once, before the first resize. Measured later, it would be the
	// shrunken list, and a ten draw after a single one would have no room.
	if (resultArea.width <= 0)
		resultArea = {rewardList->x(), rewardList->y(), rewardList->width(), rewardList->height()};
	const int columns = std::max(1, std::min(count, kResultColumns));
	// Rounds up to whole rows: 7 results take 5 columns and (7 + 4) / 5 = 2 rows, while a single
	// result takes 1 by 1.
	const int rows = (count + columns - 1) / columns;
	const float width = columns * first->width() + (columns - 1) * rewardList->columnGap;
	const float height = rows * first->height() + (rows - 1) * rewardList->lineGap;
	// The list never grows past its area. Three cells 100 wide with gaps of 10 need 320, so in an
	// area 560 wide they start 120 from its left edge.
	const float w = std::min(width, resultArea.width);
	const float h = std::min(height, resultArea.height);
	rewardList->setSize(w, h);
	rewardList->setPosition(resultArea.x + (resultArea.width - w) / 2, resultArea.y + (resultArea.height - h) / 2);
}

void ShopWin::CloseReward()
{
	// Both the mask and the panel call this, so the test keeps the tutorial step to one dispatch
	// per closing.
	if (getReward->selectedIndex() != 1)
		return;
	getReward->setSelectedIndex(0);
	Guide(kGuideRecruitClosed);
}

// ---- the popup ----

void ShopWin::OpenPopup(int page, const std::string& text)
{
	tipsPage->setSelectedIndex(page);
	tips->setText(text);
	tipsPopup->setSelectedIndex(1);
}

void ShopWin::ShowNotice(const std::string& text)
{
	// Drops the answer of a question the notice replaces, so the sure button cannot run it.
	onSure = {};
	OpenPopup(kNoticePage, text);
}

void ShopWin::Ask(const std::string& text, std::function<void()> yes)
{
	onSure = std::move(yes);
	OpenPopup(kQuestionPage, text);
}

void ShopWin::ClosePopup()
{
	onSure = {};
	tipsPopup->setSelectedIndex(0);
}

void ShopWin::Sure()
{
	// Taken before closing, so a second tap finds no question and the answer runs once.
	std::function<void()> yes = std::move(onSure);
	// Closing comes before the answer runs, because the answer may open a popup of its own, as a
	// repeated draw that is refused does, and that one must stay open.
	ClosePopup();
	if (yes)
		yes();
}

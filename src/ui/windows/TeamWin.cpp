/*
 * Runs the team window: hero slots, attribute totals, a hero picker and a popup for typed danmaku.
 * Tapping an open slot opens the picker, and a picked hero or an occupied slot leads to the
 * training window. That window's answer comes back as a message, handled with the remembered
 * curSlot and curHero, so both must be set before it opens. Changes go through the battle manager,
 * and the slots and totals are then redrawn from it. Danmaku text goes to its own manager, with an
 * ad as the second way to get it made.
 */
#include "ui/windows/TeamWin.h"

#include "data/LanguageManager.h"
#include "ui/framework/RefusalText.h"

#include "ui/framework/GuideSteps.h"
#include "ui/live/RoomAttributes.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/WindowAccess.h"
#include "ui/framework/WindowParts.h"
#include "ui/live/RoomAttributes.h"

#include "ads/AdEvent.h"
#include "ads/AdManager.h"
#include "battle/BattleManager.h"
#include "battle/BattleType.h"
#include "battle/DanmakuManager.h"
#include "battle/HeroSlot.h"
#include "core/MathUtil.h"
#include "core/MessageManager.h"
#include "core/MessageName.h"
#include "hero/Hero.h"
#include "hero/HeroAttribute.h"
#include "hero/HeroManager.h"
#include "hero/Idiosyncrasy.h"
#include "time/TimeClock.h"

#include "platform/Log.h"

#include <algorithm>

namespace {

constexpr std::string_view kTag = "TeamWin";

} // namespace

TeamWin::~TeamWin()
{
	// The removals below mirror the registrations in OnInit one for one, and a new message needs a
	// line in both places. The flag is set only after those registrations ran.
	if (!listening)
		return;
	if (MessageManager* bus = MessageManager::Bus()) {
		bus->Remove(MessageName::MSG_SELECTHERO, this, &TeamWin::OnSelectHero);
		bus->Remove(MessageName::MSG_CHANGEHERO, this, &TeamWin::OnChangeHero);
		bus->Remove(MessageName::MSG_UNLOADHERO, this, &TeamWin::OnUnloadHero);
		bus->Remove(MessageName::MSG_OPENHEROSELECT, this, &TeamWin::OnOpenHeroSelect);
		bus->Remove(MessageName::MSG_ADDDANMAKUBYAD, this, &TeamWin::OnAddDanmakuByAd);
		bus->Remove(MessageName::MSG_REFRESHATTRIBUTE, this, &TeamWin::OnRefreshAttribute);
		bus->Remove(MessageName::MSG_REFRESHBATTLEHERO, this, &TeamWin::OnRefreshBattleHero);
	}
}

std::string_view TeamWin::WinName() const
{
	return "TeamWin";
}

std::string_view TeamWin::PanelName() const
{
	return "06_Battle";
}

std::string_view TeamWin::Panel() const
{
	return "BattlePanel";
}

void TeamWin::OnInit()
{
	if (!BeginBuild())
		return;
	toolkit::Component* pane = contentPane();
	WindowParts parts{std::string(WinName())};

	heroInfo = parts.NeedController(pane, "heroInfo");
	makeDanmaku = parts.NeedController(pane, "makeDanmaku");
	popupInfo = parts.NeedController(pane, "popupInfo");
	heroList = parts.Need<toolkit::List>(pane, "List_hero", "list");
	for (int k = 0; k < kSlots; ++k) {
		SlotView& view = slots[k];
		// Position k in the list is also the HeroSlot value used with the battle manager, so the
		// order of the list's items matters.
		view.item = parts.NeedItem(heroList, k, "List_hero");
		view.state = parts.NeedController(view.item, "state");
		view.icon = parts.Need(view.item, "icon");
		view.quality = parts.Need(view.item, "quality");
	}
	picker = parts.Need(pane, "Com_heroList");
	pickerClose = parts.Need(picker, "Btn_popupClose");
	hasHead = parts.Need<toolkit::List>(picker, "List_hasHead", "list");
	attack = parts.Need(pane, "attack");
	attributeList = parts.Need<toolkit::List>(pane, "List_attribute", "list");
	// Row i stands for Idiosyncrasy value i + 1, as RefreshTotals reads it.
	for (int i = 0; i < kAttributes; ++i) {
		AttributeView& view = attributes[i];
		view.item = parts.NeedItem(attributeList, i, "List_attribute");
		view.icon = parts.Need(view.item, "icon");
		view.bar = parts.Need<toolkit::ProgressBar>(view.item, "attributeBar", "progress bar");
	}
	custom = parts.Need(pane, "custom");
	danmakuPop = parts.Need(pane, "Label_makeDanmaku");
	input = parts.Need<toolkit::TextInput>(danmakuPop, "input", "text input");
	btnMake = parts.Need(danmakuPop, "Btn_make");
	danmakuClose = parts.Need(danmakuPop, "Btn_popupClose");
	popup = parts.Need(pane, "popupInfo");
	popupPage = parts.NeedController(popup, "page");
	popupTitle = parts.Need(popup, "title");
	popupConfirm = parts.Need(popup, "confirm");
	popupCancel = parts.Need(popup, "cancel");
	popupSure = parts.Need(popup, "sure");
	tipAni.Bind(parts.Need(pane, "Label_waveTips"), parts);

	// The code below uses the parts without null checks, so nothing may be wired before this
	// succeeds.
	if (!FinishBuild(parts))
		return;
	GuideSteps::Listen(onGuide, WinName());

	if (MessageManager* bus = MessageManager::Bus()) {
		bus->Register(MessageName::MSG_SELECTHERO, this, &TeamWin::OnSelectHero);
		bus->Register(MessageName::MSG_CHANGEHERO, this, &TeamWin::OnChangeHero);
		bus->Register(MessageName::MSG_UNLOADHERO, this, &TeamWin::OnUnloadHero);
		bus->Register(MessageName::MSG_OPENHEROSELECT, this, &TeamWin::OnOpenHeroSelect);
		bus->Register(MessageName::MSG_ADDDANMAKUBYAD, this, &TeamWin::OnAddDanmakuByAd);
		bus->Register(MessageName::MSG_REFRESHATTRIBUTE, this, &TeamWin::OnRefreshAttribute);
		bus->Register(MessageName::MSG_REFRESHBATTLEHERO, this, &TeamWin::OnRefreshBattleHero);
		listening = true;
	}

	for (int k = 0; k < kSlots; ++k)
		slots[k].item->onClick.add([this, k](toolkit::Event&) { OnSlotTapped(k); });
	pickerClose->onClick.add([this](toolkit::Event&) { ClosePicker(); });
	hasHead->itemRenderer = [this](int index, toolkit::Component& item) { RenderPickerItem(index, item); };
	hasHead->onClickItem.add([this](toolkit::Event& e) { OnPickerTapped(e.index); });
	custom->onClick.add([this](toolkit::Event&) { OpenMakeDanmaku(); });
	btnMake->onClick.add([this](toolkit::Event&) { MakeDanmaku(); });
	danmakuClose->onClick.add([this](toolkit::Event&) {
		input->setFocused(false);
		makeDanmaku->setSelectedIndex(0);
	});
	// Confirm and cancel only close the popup. The sure button has its own handler because it also
	// starts an ad.
	for (toolkit::Component* close : {popupConfirm, popupCancel})
		close->onClick.add([this](toolkit::Event&) { popupInfo->setSelectedIndex(0); });
	popupSure->onClick.add([this](toolkit::Event&) { WatchDanmakuAd(); });

	input->setMaxLength(maxInput);
	SetPrompt();
	heroInfo->setSelectedIndex(0);
	makeDanmaku->setSelectedIndex(0);
	popupInfo->setSelectedIndex(0);
}

// Puts the current price into the input's prompt text, or 0 when there is no danmaku manager. It
// is called at build time and again each time the input popup opens.
void TeamWin::SetPrompt()
{
	DanmakuManager* danmaku = WindowAccess::Danmaku();
	const int64_t price = danmaku ? danmaku->GetDanmakuCost() : 0;
	input->setPrompt(FillText(LanguageManager::GetString(kPrompt), {MathUtil::GetCurrencyDisplay(price)}));
}

void TeamWin::OnShown()
{
	if (IsPreLoading())
		return;
	UIBase::OnShown();
	RefreshTotals();
	RefreshSlots();
	onGuide.dispatch(0);
}

// The figures and names this window puts together, in the new language or number style.
void TeamWin::OnLanguageChanged()
{
	if (!isShowing())
		return;
	RefreshTotals();
	RefreshSlots();
}

// Closes the picker, takes the focus off the input and switches the clock's challenge pause off,
// whichever way the window was closed.
void TeamWin::OnHide()
{
	UIBase::OnHide();
	ClosePicker();
	input->setFocused(false);
	if (TimeClock* clock = WindowAccess::Clock())
		clock->ChallengePause(false);
}

// In a level or boss fight the window comes and goes at once, with no fade over the paused fight.
bool TeamWin::ComesAtOnce() const
{
	return WindowAccess::InFight();
}

// ---- the slots and the totals ----

void TeamWin::RefreshSlots()
{
	BattleManager* battle = WindowAccess::Battle();
	for (int k = 0; k < kSlots; ++k) {
		SlotView& view = slots[k];
		const HeroSlot slot = static_cast<HeroSlot>(k);
		const int32_t* state = battle ? battle->slotStateDic.find(slot) : nullptr;
		Hero* const* occupant = battle ? battle->slotHeroDic.find(slot) : nullptr;
		// Page 0 is locked, 1 open and 2 occupied. A missing state counts as locked, and larger
		// values are clamped: 5 becomes 2, then drops to 1 if the slot has no hero.
		int page = state ? std::clamp(*state, 0, 2) : 0;
		// An occupied state without its streamer (a damaged save) is drawn, and tapped, as open.
		if (page == 2 && !(occupant && *occupant))
			page = 1;
		view.state->setSelectedIndex(page);
		if (page != 2) {
			// Cleared explicitly, otherwise a slot that was just emptied would still show its
			// former hero.
			view.icon->setIcon({});
			view.quality->setIcon({});
			continue;
		}
		// Page 2 is reached only with a non-null occupant, which is what makes the double
		// dereference valid.
		view.icon->setIcon(WindowAccess::HeroPicture(**occupant));
		view.quality->setIcon(WindowAccess::HeroFrame(**occupant));
	}
}

void TeamWin::RefreshTotals()
{
	BattleManager* battle = WindowAccess::Battle();
	// The totals are recalculated first, because totalAttack is read straight afterwards and could
	// be out of date.
	if (battle)
		battle->RefreshAttributeTotal();
	attack->setText(std::to_string(battle ? battle->totalAttack : 0));
	for (int i = 0; i < kAttributes; ++i) {
		// Rows count from 0 and the enum values used here from 1, so row 0 shows value 1.
		// AttributeName below takes the same one-based number.
		const auto type = static_cast<Idiosyncrasy>(i + 1);
		const int32_t total = battle ? battle->GetBattleMAXAttribute(type) : 0;
		AttributeView& view = attributes[i];
		view.item->setText(std::to_string(total));
		view.bar->setMax(battle ? battle->GetMax(type) : 0);
		view.bar->setValue(total);
		const std::string name = RoomAttributes::AttributeName(i + 1);
		// The attribute's name doubles as the picture's name in the shared package. An empty name
		// clears the icon instead of building a broken path.
		view.icon->setIcon(name.empty() ? std::string() : "ui://01_Public/" + name);
	}
}

void TeamWin::OnSlotTapped(int k)
{
	if (k < 0 || k >= kSlots)
		return;
	// The tap follows the page drawn by RefreshSlots, not the manager's raw state, so the slot
	// behaves as it looks. A locked slot, page 0, falls to the default and does nothing.
	switch (slots[k].state->selectedIndex()) {
	case 1:
		OpenPicker(k);
		break;
	case 2: {
		BattleManager* battle = WindowAccess::Battle();
		HeroManager* roster = WindowAccess::Roster();
		Hero* const* occupant = battle ? battle->slotHeroDic.find(static_cast<HeroSlot>(k)) : nullptr;
		// The slot holds a bare pointer, while the training window's selection needs a shared one,
		// so the hero is looked up again in the roster by id.
		std::shared_ptr<Hero> hero = occupant && *occupant && roster ? roster->GetHeroRecord((*occupant)->id) : nullptr;
		if (!hero) {
			platform::Log::warning(kTag, "slot {0} holds a streamer the roster does not; nothing opens", k);
			return;
		}
		// Remembered because the later change and unload messages do not say which slot they mean.
		curSlot = k;
		OpenTraining(hero, "TeamWin2");
		break;
	}
	default:
		break;
	}
}

// Records the hero here and in the roster, then opens the training window. The mode, "TeamWin1"
// from the picker or "TeamWin2" from an occupied slot, is stored in lastWin before ShowWind, so it
// is already in place while that window opens.
void TeamWin::OpenTraining(const std::shared_ptr<Hero>& hero, std::string_view mode)
{
	curHero = hero;
	if (HeroManager* roster = WindowAccess::Roster())
		roster->selectHero = hero;
	UIManager* ui = UIManager::Instance();
	if (!ui)
		return;
	ui->lastWin = std::string(mode);
	ui->ShowWind(UIManager::TRAININGWIN);
}

// ---- the picker ----

void TeamWin::OpenPicker(int slot)
{
	// Catches slots from outside as well, such as the -1 that OnOpenHeroSelect passes for a
	// message without data. A refused slot leaves curSlot unchanged.
	if (slot < 0 || slot >= kSlots) {
		platform::Log::warning(kTag, "no team slot {0}; the picker stays closed", slot);
		return;
	}
	curSlot = slot;
	RefreshPicker();
	heroInfo->setSelectedIndex(1);
}

// Only the page changes; curSlot and curHero are kept for an answer that may still come.
void TeamWin::ClosePicker()
{
	heroInfo->setSelectedIndex(0);
}

void TeamWin::RefreshPicker()
{
	HeroManager* roster = WindowAccess::Roster();
	// Nothing is drawn here directly: the items are filled by the itemRenderer set in OnInit.
	// Without a roster the list is empty.
	hasHead->setNumItems(roster ? static_cast<int>(roster->heroDic.size()) : 0);
}

void TeamWin::RenderPickerItem(int index, toolkit::Component& item)
{
	HeroManager* roster = WindowAccess::Roster();
	if (!roster || index < 0 || index >= static_cast<int>(roster->heroDic.size()))
		return;
	// The index is a position in the dictionary's iteration order, not a hero id: index 2 is the
	// third entry.
	auto it = roster->heroDic.begin();
	std::advance(it, index);
	const std::shared_ptr<Hero>& hero = it->second;
	// Stored even when the hero is null, so an item used again does not keep its former hero.
	// OnPickerTapped tests for both missing data and a null pointer.
	item.data = hero;
	if (!hero)
		return;
	BattleManager* battle = WindowAccess::Battle();
	const bool living = battle && battle->IsHeroInBattle(hero->id);
	item.setIcon(WindowAccess::HeroPicture(*hero));
	if (toolkit::Component* quality = item.child("quality"))
		quality->setIcon(WindowAccess::HeroFrame(*hero));
	if (toolkit::Component* label = item.child("label_living"))
		label->setText(LanguageManager::GetString(kLivingText));
	if (toolkit::Controller* page = item.controller("living"))
		page->setSelectedIndex(living ? 1 : 0);
	// Heroes already in battle stay visible with the living mark but take no taps.
	item.setTouchable(!living);
}

void TeamWin::OnPickerTapped(int index)
{
	toolkit::Component* item = hasHead->itemAt(index);
	const auto* hero = item ? std::any_cast<std::shared_ptr<Hero>>(&item->data) : nullptr;
	if (!hero || !*hero)
		return;
	// A streamer already on the team cannot be put in a second slot, whatever let the tap through.
	BattleManager* battle = WindowAccess::Battle();
	if (battle && battle->IsHeroInBattle((*hero)->id))
		return;
	// Nothing is placed yet. The hero enters the slot only when MSG_SELECTHERO reaches
	// OnSelectHero.
	OpenTraining(*hero, "TeamWin1");
}

// ---- answers from the training window ----

void TeamWin::OnSelectHero(const MessageData*)
{
	BattleManager* battle = WindowAccess::Battle();
	// Without a hero chosen through OpenTraining there is nobody to place, so the message is
	// ignored.
	if (!battle || !curHero)
		return;
	const HeroSlot slot = static_cast<HeroSlot>(curSlot);
	const int32_t* state = battle->slotStateDic.find(slot);
	if (!state || *state == 0) {
		platform::Log::warning(kTag, "slot {0} is locked; no streamer goes in", curSlot);
		return;
	}
	// The picker greys the team, but an answer can come from anywhere: one streamer, one slot.
	for (int k = 0; k < kSlots; ++k) {
		Hero* const* occupant = battle->slotHeroDic.find(static_cast<HeroSlot>(k));
		// The current slot is left out of the comparison, so putting a hero back where it already
		// stands is allowed. With hero 7 in slot 1 and curSlot 3, the change is refused.
		if (k != curSlot && occupant && *occupant && (*occupant)->id == curHero->id) {
			platform::Log::warning(kTag, "streamer {0} is already in slot {1}; not put in twice", curHero->id, k);
			return;
		}
	}
	// The battle manager receives a bare pointer, so this call does not hand over a share of the
	// ownership. The redraws come after it because they read the new team from the manager.
	battle->ChangeHero(slot, curHero.get());
	RefreshSlots();
	ClosePicker();
	RefreshTotals();
}

// Reopens the picker for the remembered slot. The present hero stays until another one is
// selected.
void TeamWin::OnChangeHero(const MessageData*)
{
	OpenPicker(curSlot);
}

void TeamWin::OnUnloadHero(const MessageData*)
{
	BattleManager* battle = WindowAccess::Battle();
	if (!battle)
		return;
	const int32_t* state = battle->slotStateDic.find(static_cast<HeroSlot>(curSlot));
	// Only an occupied slot can be emptied; a locked, open or unknown one is left alone.
	if (!state || *state != 2)
		return;
	battle->UnloadHero(static_cast<HeroSlot>(curSlot));
	RefreshSlots();
	ClosePicker();
	RefreshTotals();
}

void TeamWin::OnOpenHeroSelect(const MessageData* data)
{
	OpenPicker(data ? data->intValue : -1);
}

void TeamWin::OnRefreshAttribute(const MessageData*)
{
	// While hidden the message can be skipped, since OnShown redraws the totals and the slots
	// anyway.
	if (isShowing())
		RefreshTotals();
}

void TeamWin::OnRefreshBattleHero(const MessageData*)
{
	if (isShowing())
		RefreshSlots();
}

// ---- the made danmaku ----

void TeamWin::OpenMakeDanmaku()
{
	// The price follows the leader's level, which may have risen since the window was built.
	SetPrompt();
	// Each opening starts with an empty input, so text from an earlier attempt is not kept.
	input->setText({});
	makeDanmaku->setSelectedIndex(1);
}

void TeamWin::MakeDanmaku()
{
	DanmakuManager* danmaku = WindowAccess::Danmaku();
	if (!danmaku) {
		platform::Log::warning(kTag, "no danmaku manager; nothing is made");
		return;
	}
	// Passed by reference and filled in by the manager. The popup appears for each outcome,
	// success included, with the text that belongs to the reason.
	MakeDanmakuReason reson = MakeDanmakuReason::Done;
	danmaku->MakeDanmaku(input->text(), reson, false);
	// Too few views offers the text for an ad.
	ShowPopup(RefusalText::Of(reson), reson == MakeDanmakuReason::TooFewViews ? 1 : 0);
}

void TeamWin::WatchDanmakuAd()
{
	popupInfo->setSelectedIndex(0);
	// ShowRewardAd takes no arguments, so the kind of reward has to be put into the static AdEvent
	// fields before the call.
	AdEvent::type = RwardAdType::AddDanmaku;
	AdEvent::adEvent = 0;
	AdManager* ads = WindowAccess::Ads();
	// A missing ad manager is treated like an unavailable ad, so the player still gets the tip.
	const RewardAdFlow::ShowResult result = ads ? ads->ShowRewardAd() : RewardAdFlow::ShowResult::Unavailable;
	// Granted and Showing stay silent here. The danmaku itself is made in OnAddDanmakuByAd, when
	// the message arrives.
	if (result != RewardAdFlow::ShowResult::Granted && result != RewardAdFlow::ShowResult::Showing)
		tipAni.Show(LanguageManager::GetString(kAdNotReady));
}

void TeamWin::OnAddDanmakuByAd(const MessageData*)
{
	DanmakuManager* danmaku = WindowAccess::Danmaku();
	if (!danmaku)
		return;
	// The free text is the one still typed; an input emptied meanwhile is refused, not reported as made.
	MakeDanmakuReason reson = MakeDanmakuReason::Done;
	// The last argument is the only difference from the ordinary call in MakeDanmaku: true marks
	// the text as earned by an ad.
	danmaku->MakeDanmaku(input->text(), reson, true);
	// Page 0 is used even for a refusal, so a text that already had its ad does not lead to
	// another offer.
	ShowPopup(RefusalText::Of(reson), 0);
}

// Title and page are set before the popup is switched on, so it never opens with the previous
// message. Page 1 is the one that offers an ad.
void TeamWin::ShowPopup(std::string_view title, int page)
{
	popupTitle->setText(std::string(title));
	popupPage->setSelectedIndex(page);
	popupInfo->setSelectedIndex(1);
}

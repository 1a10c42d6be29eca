/*
 * Shows one card for either an item in use or a hero of the roster, opened by bus messages that
 * carry the record's id. Bind finds the parts, then Wire attaches the taps, registers on the bus
 * and leaves the card closed. OpenItem and OpenHero look the id up, keep a shared pointer to the
 * record and turn the pages; the buttons then act on that held record. At most one of `curHero`
 * and `curItem` is set, and Close clears both.
 */
#include "ui/windows/ContentCard.h"

#include "ui/framework/UIManager.h"
#include "ui/framework/WindowAccess.h"
#include "ui/framework/WindowParts.h"

#include "core/GameManager.h"
#include "core/MessageManager.h"
#include "core/MessageName.h"
#include "data/LanguageManager.h"
#include "economy/Item.h"
#include "economy/ItemManager.h"
#include "goals/ArchiveManager.h"
#include "hero/Hero.h"
#include "hero/HeroManager.h"

#include "toolkit/Controller.h"

#include "platform/Log.h"

namespace {

constexpr std::string_view kTag = "Map";

void Tap(toolkit::Component* button, std::function<void()> action)
{
	button->onClick.add([action = std::move(action)](toolkit::Event&) { action(); });
}

} // namespace

// The registrations name this object, so they must be taken off before it goes. The two flags
// record what was really registered, since Wire may have found no bus and Follow may never have
// been switched on.
ContentCard::~ContentCard()
{
	MessageManager* bus = WindowAccess::Bus();
	if (!bus)
		return;
	if (listening) {
		bus->Remove(MessageName::MSG_OPENITEMINFO, this, &ContentCard::OnOpenItemInfo);
		bus->Remove(MessageName::MSG_OPENHEROINFO, this, &ContentCard::OnOpenHeroInfo);
	}
	if (following)
		bus->Remove(MessageName::MSG_REFRESHATTRIBUTE, this, &ContentCard::OnRefreshAttribute);
}

void ContentCard::Bind(toolkit::Component* pane, WindowParts& parts)
{
	heroInfoPage = parts.NeedController(pane, "HeroInfo");
	heroInfo = parts.Need(pane, "Com_heroInfo");
	mask2 = parts.Need(pane, "mask2");
	girdType = parts.NeedController(heroInfo, "GirdType");
	card.Bind(heroInfo, parts, true);
	btnArchive = parts.Need(heroInfo, "Btn_archive");
	btnTraining = parts.Need(heroInfo, "Btn_training");
	btnComfirm = parts.Need(heroInfo, "Btn_comfirm");
	btnPopupClose = parts.Need(heroInfo, "Btn_popupClose");
	// The popup is looked up from the pane, not from `heroInfo`, because it lies beside the card
	// and has a page controller of its own.
	combinations.Bind(pane, parts);
}

void ContentCard::Wire(std::function<void(const std::string&)> notice)
{
	showNotice = std::move(notice);
	combinations.Wire();
	Tap(btnArchive, [this] { OpenArchive(); });
	Tap(btnTraining, [this] { OpenTraining(); });
	Tap(btnComfirm, [this] { Close(); });
	Tap(btnPopupClose, [this] { Close(); });
	Tap(mask2, [this] { Close(); });
	btnArchive->setTextId(6128);
	btnTraining->setTextId(6127);
	btnComfirm->setTextId(6118);
	// `listening` becomes true only when a bus was there, so the destructor removes exactly what
	// was added.
	if (MessageManager* bus = WindowAccess::Bus()) {
		bus->Register(MessageName::MSG_OPENITEMINFO, this, &ContentCard::OnOpenItemInfo);
		bus->Register(MessageName::MSG_OPENHEROINFO, this, &ContentCard::OnOpenHeroInfo);
		listening = true;
	}
	Close();
}

// Repeating the same value does nothing, which prevents a double registration. Without a bus
// `following` stays unchanged, so a later call can still take effect.
void ContentCard::Follow(bool on)
{
	MessageManager* bus = WindowAccess::Bus();
	if (!bus || on == following)
		return;
	if (on)
		bus->Register(MessageName::MSG_REFRESHATTRIBUTE, this, &ContentCard::OnRefreshAttribute);
	else
		bus->Remove(MessageName::MSG_REFRESHATTRIBUTE, this, &ContentCard::OnRefreshAttribute);
	following = on;
}

// A missing game or archive manager counts as locked.
bool ContentCard::ArchiveUnlocked()
{
	GameManager* game = WindowAccess::Game();
	ArchiveManager* archive = game ? game->archiveMgr() : nullptr;
	return archive && archive->IsUnLockArchive;
}

void ContentCard::OnOpenItemInfo(const MessageData* data)
{
	if (data)
		OpenItem(data->intValue);
}

void ContentCard::OnOpenHeroInfo(const MessageData* data)
{
	if (data)
		OpenHero(data->intValue);
}

// The lookup comes before any change, so an unknown id returns false and leaves a card that is
// already open as it was.
bool ContentCard::OpenItem(int32_t id)
{
	ItemManager* items = WindowAccess::Items();
	const std::shared_ptr<Item>* used = items ? items->itemOnUse.find(id) : nullptr;
	if (!used || !*used) {
		platform::Log::warning(kTag, "no item {0} is in use; no card opens", id);
		return false;
	}
	curItem = *used;
	// Dropping the hero keeps OnRefreshAttribute, OpenArchive and OpenTraining from acting on the
	// card shown before.
	curHero.reset();
	card.FillItem(*curItem);
	girdType->setSelectedIndex(5);
	heroInfoPage->setSelectedIndex(1);
	return true;
}

bool ContentCard::OpenHero(int32_t id)
{
	HeroManager* roster = WindowAccess::Roster();
	std::shared_ptr<Hero> hero = roster ? roster->GetHeroRecord(id) : nullptr;
	if (!hero) {
		platform::Log::warning(kTag, "streamer {0} is not in the roster; no card opens", id);
		return false;
	}
	curHero = hero;
	curItem.reset();
	card.FillHero(*hero);
	// The look is set once, as the card opens; OpenArchive asks ArchiveUnlocked again at the tap,
	// so an unlock in between already counts there.
	const bool locked = !ArchiveUnlocked();
	btnArchive->setGrayed(locked);
	// The button's own look has no grey page; it fades while it leads nowhere.
	btnArchive->setAlpha(locked ? 0.5f : 1.0f);
	girdType->setSelectedIndex(4);
	heroInfoPage->setSelectedIndex(1);
	return true;
}

void ContentCard::OnRefreshAttribute(const MessageData*)
{
	// An item card has no hero, so the message passes it by.
	if (IsOpen() && curHero)
		card.RefreshHeroLevel(*curHero);
}

void ContentCard::OpenArchive()
{
	if (!curHero)
		return;
	if (!ArchiveUnlocked()) {
		if (showNotice)
			showNotice(LanguageManager::GetString(kLockedText));
		return;
	}
	combinations.Open(*curHero);
}

void ContentCard::OpenTraining()
{
	HeroManager* roster = WindowAccess::Roster();
	UIManager* ui = UIManager::Instance();
	if (!curHero || !roster || !ui)
		return;
	// Pointers are compared, not ids: a roster that now holds another object under the same id
	// also counts as no longer having this hero.
	if (roster->GetHeroRecord(curHero->id) != curHero) {
		platform::Log::warning(kTag, "streamer {0} of the card is no longer in the roster", curHero->id);
		// Close resets `curHero`, so the id has to be logged before it.
		Close();
		return;
	}
	// The window to return to and the selected hero are set before ShowWind, so they are in place
	// by the time the training window opens.
	ui->lastWin = std::string(UIManager::BAGWIN);
	roster->selectHero = curHero;
	ui->ShowWind(UIManager::TRAININGWIN);
}

// The combinations popup is not touched here; CloseCombinations does that.
void ContentCard::Close()
{
	curHero.reset();
	curItem.reset();
	heroInfoPage->setSelectedIndex(0);
}

bool ContentCard::IsOpen() const
{
	return heroInfoPage && heroInfoPage->selectedIndex() == 1;
}

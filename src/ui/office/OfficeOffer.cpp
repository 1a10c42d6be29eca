/*
 * Turns the expand-office message into a popup question, and the popup's confirm into a purchase.
 * Listen registers at most once and the destructor unregisters. The confirm callback captures this
 * object, so it must outlive the popup that holds it.
 */
#include "ui/office/OfficeOffer.h"

#include "ui/framework/RefusalText.h"
#include "ui/framework/UIBase.h"
#include "ui/framework/WindowAccess.h"

#include "core/MessageManager.h"
#include "core/MessageName.h"
#include "data/LanguageManager.h"
#include "office/MapManager.h"

#include <utility>

OfficeOffer::OfficeOffer(Popup popup) : popup(std::move(popup))
{
}

OfficeOffer::~OfficeOffer()
{
	if (MessageManager* bus = listening ? MessageManager::Bus() : nullptr)
		bus->Remove(MessageName::MSG_EXPANDOFFICE, this, &OfficeOffer::OnExpandOffice);
}

void OfficeOffer::Listen()
{
	if (listening)
		return;
	if (MessageManager* bus = MessageManager::Bus()) {
		bus->Register(MessageName::MSG_EXPANDOFFICE, this, &OfficeOffer::OnExpandOffice);
		listening = true;
	}
}

void OfficeOffer::OnExpandOffice(const MessageData*)
{
	MapManager* map = WindowAccess::Map();
	if (!map || !popup.ask)
		return;
	// Entries are keyed by expansion number: with expanTimes at 10, entry 11 is offered; at 11, or
	// with no entry, the maximum text shows.
	const TileExpanInfo* next = map->itemDic.find(map->expanTimes + 1);
	if (map->expanTimes >= kMaxExpansions || !next)
		popup.ask(LanguageManager::GetString(kMaxText), false, {});
	else
		popup.ask(UIBase::FillText(LanguageManager::GetString(kAskText), {std::to_string(next->cost)}), true, [this] { Buy(); });
	map->ReadyToMapEditor();
}

bool OfficeOffer::Buy()
{
	MapManager* map = WindowAccess::Map();
	if (!map)
		return false;
	ExpanTileReason reason = ExpanTileReason::Done;
	const bool bought = map->ExpanTile(reason);
	// The notice shows after a refusal as well as a purchase.
	if (popup.notice)
		popup.notice(RefusalText::Of(reason));
	return bought;
}

#include "ui/office/OfficeOffer.h"

#include "ui/framework/WindowAccess.h"

#include "core/GameManager.h"
#include "core/MessageManager.h"
#include "core/MessageName.h"
#include "data/LanguageManager.h"
#include "office/MapManager.h"

#include "platform/Engine.h"

#include <fmt/format.h>

#include <utility>

namespace {

double Now()
{
	platform::Engine* engine = platform::Engine::current();
	return engine ? engine->unscaledTime() : 0.0;
}

} // namespace

OfficeOffer::OfficeOffer(std::function<void(const std::string&)> tip) : tip(std::move(tip))
{
}

OfficeOffer::~OfficeOffer()
{
	if (MessageManager* bus = listening ? WindowAccess::Bus() : nullptr)
		bus->Remove(MessageName::MSG_EXPANDOFFICE, this, &OfficeOffer::OnExpandOffice);
}

void OfficeOffer::Listen()
{
	if (listening)
		return;
	if (MessageManager* bus = WindowAccess::Bus()) {
		bus->Register(MessageName::MSG_EXPANDOFFICE, this, &OfficeOffer::OnExpandOffice);
		listening = true;
	}
}

bool OfficeOffer::Asking() const
{
	return askedAt >= 0.0 && Now() - askedAt <= kConfirmSeconds;
}

void OfficeOffer::OnExpandOffice(const MessageData*)
{
	MapManager* map = MapManager::Existing();
	if (!map)
		return;
	const TileExpanInfo* next = map->itemDic.find(map->expanTimes + 1);
	if (map->expanTimes >= kMaxExpansions || !next) {
		askedAt = -1.0;
		tip(LanguageManager::GetString(kLargestText));
	} else if (!Asking()) {
		askedAt = Now();
		tip(fmt::format(fmt::runtime(LanguageManager::GetString(kOfferText)), next->cost));
	} else {
		askedAt = -1.0;
		int32_t reason = MapManager::kReasonDone;
		if (map->ExpanTile(reason))
			tip(LanguageManager::GetString(kDoneText));
		else
			tip(LanguageManager::GetString(kNoDiamondsText));
	}
	map->ReadyToMapEditor();
}

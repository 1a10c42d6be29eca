#include "ui/office/OfficeOffer.h"

#include "ui/framework/WindowAccess.h"

#include "core/MessageManager.h"
#include "core/MessageName.h"
#include "data/LanguageManager.h"
#include "office/MapManager.h"

#include "platform/Engine.h"

#include <fmt/format.h>

#include <utility>

namespace {

bool English()
{
	return LanguageManager::CurrentLanguage() == "en";
}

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
		tip(English() ? "The office is as large as it gets" : "已扩建到最大");
	} else if (!Asking()) {
		askedAt = Now();
		tip(English() ? fmt::format("Spend {0} diamonds to unlock a new office row? Tap the strip again to confirm", next->cost)
					  : fmt::format("是否花费{0}个钻石解锁新的办公室工位\n再点一次确认", next->cost));
	} else {
		askedAt = -1.0;
		int32_t reason = MapManager::kReasonDone;
		if (map->ExpanTile(reason))
			tip(English() ? "The office is larger now" : "扩建成功");
		else
			tip(English() ? "Not enough diamonds for the new row" : "钻石不够，扩建失败");
	}
	map->ReadyToMapEditor();
}

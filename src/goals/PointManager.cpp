/*
 * Turns red-point requests into bus messages and checks such messages for their receivers. Both
 * directions use HasButton, so a system refused on sending is refused on reading too.
 */
#include "goals/PointManager.h"

#include "core/LogUtil.h"
#include "core/MessageManager.h"
#include "core/MessageName.h"
#include "develop/DevelopLinks.h"

#include <algorithm>
#include <vector>

namespace {

constexpr std::string_view kTag = "PointManager";

} // namespace

void PointManager::InitLater()
{
	DevelopLinks::Get().points = this;
}

PointManager::~PointManager()
{
	// Clears the link only while it still points here, so a manager registered later keeps its
	// place.
	if (DevelopLinks::Get().points == this)
		DevelopLinks::Get().points = nullptr;
}

void PointManager::PointShow(int32_t systemType, bool show)
{
	OnPointShow(static_cast<SystemType>(systemType), !show);
}

bool PointManager::HasButton(SystemType type)
{
	int32_t value = static_cast<int32_t>(type);
	// Accepts values 1 to 6, which leaves out None (0) and Task (7).
	return value >= static_cast<int32_t>(SystemType::Battle) && value <= static_cast<int32_t>(SystemType::Tile);
}

void PointManager::OnPointShow(SystemType type, bool hide)
{
	if (!HasButton(type)) {
		LogUtil::Warning(kTag, "a red point for a system without a button; ignored");
		return;
	}
	MessageManager* bus = MessageManager::Bus();
	if (!bus)
		return;
	std::string_view key = type == SystemType::Tile ? MessageName::MSG_ARCHIVEPOINT : MessageName::MSG_SYSTEMPOINT;
	bus->Send(key, MessageData(std::vector<int32_t>{static_cast<int32_t>(type), hide ? 0 : 1}));
}

bool PointManager::ReadPoint(const MessageData* data, SystemType& type, int32_t& page)
{
	if (!data || data->intArray.size() < 2) {
		LogUtil::Warning(kTag, "a red point without (system, page); ignored");
		return false;
	}
	SystemType read = static_cast<SystemType>(data->intArray[0]);
	if (!HasButton(read)) {
		LogUtil::Warning(kTag, "a red point for a system without a button; ignored");
		return false;
	}
	// Written only after both checks, so the caller's values survive a failed read. A page of 5
	// becomes 1, and -3 becomes 0.
	type = read;
	page = std::clamp(data->intArray[1], 0, 1);
	return true;
}

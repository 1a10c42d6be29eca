#include "ui/windows/SettingManager.h"

#include "core/MessageManager.h"
#include "core/MessageName.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"

void SettingManager::OnSingletonCreate()
{
	liveReward = {kViews, kSubscribers, kSkillPoints, kDiamonds};
	type = TakeNextType();
}

// Looked for once: the office floor is made with the scene, before any
// manager's first frame.
void SettingManager::onFirstFrame()
{
	gridFound = engine().find(kGridName) != nullptr;
	if (!gridFound)
		platform::Log::info("Setting", "no office floor \"{0}\" in the scene", kGridName);
}

int SettingManager::TakeNextType()
{
	int next = liveReward.front();
	liveReward.pop_front();
	liveReward.push_back(next);
	return next;
}

void SettingManager::ChangeHead(int id)
{
	curHead = id;
	if (MessageManager* bus = MessageManager::Bus())
		bus->Send(MessageName::MSG_CHANGEHEAD);
}

void SettingManager::ChangeLiveRewardType()
{
	type = TakeNextType();
	onChangeToInfo.dispatch();
}

// Found again by name each time, so a floor that was destroyed meanwhile is
// never touched through a stale pointer.
void SettingManager::ControlGridShow(bool show)
{
	if (!gridFound)
		return;
	if (platform::SceneObject* grid = engine().find(kGridName))
		grid->setActive(show);
}

#include "ui/framework/AniEndEvent.h"

#include "core/GameManager.h"
#include "core/MessageManager.h"
#include "core/MessageName.h"

#include "platform/Log.h"
#include "platform/SceneObject.h"

void AniEndEvent::OnAniEnd()
{
	GameManager* game = GameManager::Existing();
	if (MessageManager* messages = game ? game->MessageMgr() : nullptr)
		messages->Send(MessageName::MSG_ANIPLAYEND);
	else
		platform::Log::warning("UI", "[AniEndEvent]no message bus for {0}", MessageName::MSG_ANIPLAYEND);
	if (platform::SceneObject* parent = object()->parent())
		parent->setActive(false);
}

/*
 * Sends the animation-end message, or logs a warning when there is no bus, and in both cases then
 * switches off the parent object.
 */
#include "ui/framework/AniEndEvent.h"

#include "core/MessageManager.h"
#include "core/MessageName.h"

#include "platform/Log.h"
#include "platform/SceneObject.h"

void AniEndEvent::OnAniEnd()
{
	if (MessageManager* messages = MessageManager::Bus())
		messages->Send(MessageName::MSG_ANIPLAYEND);
	else
		platform::Log::warning("UI", "[AniEndEvent]no message bus for {0}", MessageName::MSG_ANIPLAYEND);
	if (platform::SceneObject* parent = object()->parent())
		parent->setActive(false);
}

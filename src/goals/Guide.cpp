/*
 * Ends a tutorial step once, marking it ended before GoTo starts the next, so a repeated call
 * returns early.
 */
#include "goals/Guide.h"

#include "goals/GuideManager.h"

Guide::Guide(GuideManager& owner, const GuideInfo& info) : id(info.id), info(info), owner(&owner) {}

void Guide::OnForceEnd()
{
	if (!owner || owner->guideFinished || GuideState == kEnded)
		return;
	GuideState = kEnded;
	owner->GoTo(info.nextId);
}

bool Guide::Ended() const
{
	return GuideState == kEnded;
}

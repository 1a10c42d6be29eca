/*
 * Adds to an angle each frame and shows its cosine as the target's horizontal scale, multiplied by
 * the scale the target had at first.
 */
#include "ui/framework/Rotate.h"

#include "platform/Engine.h"

#include "toolkit/Component.h"

#include <cmath>
#include <numbers>

void Rotate::onFirstFrame()
{
	if (target)
		baseScaleX = target->scale().x;
	Apply();
}

void Rotate::onFrame()
{
	eulerAngles.y = std::fmod(eulerAngles.y + kDegreesPerSecond * engine().deltaTime(), 360.0);
	Apply();
}

void Rotate::Apply()
{
	if (!target)
		return;
	// At 60 degrees the width is halved; past 90 it turns negative.
	const double radians = eulerAngles.y * std::numbers::pi / 180.0;
	target->setScale(baseScaleX * static_cast<float>(std::cos(radians)), target->scale().y);
}

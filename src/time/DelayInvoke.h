#pragma once

// Delayed calls for code that is not a scene behaviour (a danmaku's logic,
// the guide): DelayInvokeSecond runs an action once, a little later in game
// time, as a routine of one hidden persistent runner object named
// "DelayInvoke" made on first use. A delay of zero or less still waits for the
// next frame; a positive delay stands still while the time scale is 0.

#include "core/SceneSingleton.h"

#include "platform/Routine.h"

#include <functional>
#include <optional>
#include <string_view>

class DelayInvoke : public SceneSingleton<DelayInvoke> {
public:
	static constexpr std::string_view kName = "DelayInvoke";

	// The scheduled routine, or nothing (and no effect) without an action.
	static std::optional<platform::RoutineHandle> DelayInvokeSecond(std::function<void()> action, float delaySeconds);

private:
	static platform::Routine Run(std::function<void()> action, float delaySeconds);
};

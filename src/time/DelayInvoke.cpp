#include "time/DelayInvoke.h"

#include <utility>

std::optional<platform::RoutineHandle> DelayInvoke::DelayInvokeSecond(std::function<void()> action,
	float delaySeconds)
{
	if (!action)
		return std::nullopt;
	DelayInvoke* runner = Instance();
	if (!runner)
		return std::nullopt;
	return runner->startRoutine(Run(std::move(action), delaySeconds), "DelayInvoke");
}

// The action and the delay are parameters, so they live in the routine's own
// frame: nothing the caller owns needs to outlive the call.
platform::Routine DelayInvoke::Run(std::function<void()> action, float delaySeconds)
{
	if (delaySeconds > 0.0f)
		co_await platform::WaitSeconds{delaySeconds};
	else
		co_await platform::NextFrame{};
	action();
}

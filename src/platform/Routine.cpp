/*
 * Ties coroutines to the engine's frames. A Routine owns its coroutine until release gives it
 * away, and each wait's await_suspend records in the promise what has to happen before the next
 * resume. The two timed waits read a clock through the promise's engine pointer, so that pointer
 * must be set before the body reaches one of them.
 */
#include "platform/Routine.h"

#include "platform/Engine.h"

#include <cmath>
#include <utility>

namespace platform {

namespace {

// Rounds rather than truncates, so a product that lands just under a whole microsecond does not
// lose one.
int64_t toMicros(double seconds)
{
	return static_cast<int64_t>(std::llround(seconds * 1e6));
}

} // namespace

Routine Routine::promise_type::get_return_object()
{
	return Routine(Handle::from_promise(*this));
}

Routine::Routine(Handle handle)
	: handle(handle)
{
}

Routine::Routine(Routine&& other) noexcept
	: handle(std::exchange(other.handle, {}))
{
}

Routine& Routine::operator=(Routine&& other) noexcept
{
	if (this != &other) {
		// The old coroutine is destroyed before the new one is taken; without the self check,
		// assigning a routine to itself would destroy its own coroutine.
		if (handle)
			handle.destroy();
		handle = std::exchange(other.handle, {});
	}
	return *this;
}

Routine::~Routine()
{
	if (handle)
		handle.destroy();
}

Routine::Handle Routine::release()
{
	// Leaves this object empty, so its destructor does nothing and the caller must destroy the
	// coroutine.
	return std::exchange(handle, {});
}

bool Routine::valid() const
{
	return static_cast<bool>(handle);
}

// A seconds wait of zero or less behaves as NextFrame: the target is already
// reached, and the engine never resumes a routine in the frame it suspended in.
void WaitSeconds::await_suspend(Routine::Handle handle) const
{
	auto& promise = handle.promise();
	promise.wait = RoutineWait::GameTime;
	promise.wakeMicros = promise.engine->gameMicros() + (seconds > 0 ? toMicros(seconds) : 0);
}

void WaitRealSeconds::await_suspend(Routine::Handle handle) const
{
	auto& promise = handle.promise();
	promise.wait = RoutineWait::RealTime;
	promise.wakeMicros = promise.engine->realMicros() + (seconds > 0 ? toMicros(seconds) : 0);
}

void NextFrame::await_suspend(Routine::Handle handle) const
{
	handle.promise().wait = RoutineWait::NextFrame;
}

void EndOfFrame::await_suspend(Routine::Handle handle) const
{
	handle.promise().wait = RoutineWait::EndOfFrame;
}

void WaitUntil::await_suspend(Routine::Handle handle) const
{
	auto& promise = handle.promise();
	promise.wait = RoutineWait::Until;
	promise.until = predicate;
}

} // namespace platform

/*
 * Forwards a behaviour's routine calls to the engine of its scene object, passing itself as the
 * owner, so stopping by name or stopping all reaches only its own routines.
 */
#include "platform/Behaviour.h"

#include "platform/Engine.h"
#include "platform/SceneObject.h"

#include <utility>

namespace platform {

SceneObject* Behaviour::object() const
{
	return owner;
}

Engine& Behaviour::engine() const
{
	return owner->engine();
}

RoutineHandle Behaviour::startRoutine(Routine routine, std::string name)
{
	return engine().startRoutine(this, std::move(routine), std::move(name));
}

bool Behaviour::stopRoutine(RoutineHandle handle)
{
	return engine().stopRoutine(handle);
}

int Behaviour::stopRoutine(std::string_view name)
{
	return engine().stopRoutines(this, name);
}

void Behaviour::stopAllRoutines()
{
	engine().stopRoutines(this);
}

} // namespace platform

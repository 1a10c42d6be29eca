#pragma once

// A behaviour is the game's code attached to a scene object: the engine calls
// it at creation, on its first frame, every frame, at every fixed step, when
// the application quits and when it is destroyed. Every manager and window
// that lives in the scene derives from it.
//
// Callbacks run only while the object is active in the hierarchy (creation
// excepted: it runs at once inside SceneObject::add). An exception escaping a
// callback is caught and logged by the engine and ends only that call.
// Routines started here belong to this behaviour and stop when its object is
// destroyed or deactivated.

#include "platform/Routine.h"

#include <string>
#include <string_view>

namespace platform {

class Engine;
class SceneObject;

class Behaviour {
public:
	virtual ~Behaviour() = default;

	// Where this behaviour lives.
	SceneObject* object() const;
	Engine& engine() const;

	// Routines owned by this behaviour. Several may share a name; stopping by
	// name stops every one of them.
	RoutineHandle startRoutine(Routine routine, std::string name = {});
	bool stopRoutine(RoutineHandle handle);
	int stopRoutine(std::string_view name);
	void stopAllRoutines();

protected:
	// The lifecycle callbacks, in the order the engine first calls them.
	virtual void onCreate() {}
	virtual void onFirstFrame() {}
	// Left as it is, it tells the engine so: most behaviours have no fixed step, and the engine
	// stops calling them fifty times a game second.
	virtual void onFixedStep() { noFixedStep = true; }
	virtual void onFrame() {}
	virtual void onQuit() {}
	virtual void onDestroy() {}

private:
	friend class Engine;
	friend class SceneObject;

	SceneObject* owner = nullptr;
	bool started = false;
	bool removed = false;
	bool noFixedStep = false;
};

} // namespace platform

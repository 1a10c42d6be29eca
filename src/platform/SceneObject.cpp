/*
 * Keeps the scene tree and the activity of its nodes. Links between nodes are plain pointers that
 * setParent changes on both sides, while each node owns its behaviours. Whenever a node stops
 * being active in the hierarchy, through its own flag or a new parent, the routines of its whole
 * subtree are stopped.
 */
#include "platform/SceneObject.h"

#include "platform/Engine.h"

#include <algorithm>

namespace platform {

SceneObject::SceneObject(Engine& engine, std::string name)
	: owner(engine)
	, objectName(std::move(name))
{
}

Engine& SceneObject::engine() const
{
	return owner;
}

const std::string& SceneObject::name() const
{
	return objectName;
}

void SceneObject::setName(std::string name)
{
	objectName = std::move(name);
}

bool SceneObject::activeSelf() const
{
	return active;
}

bool SceneObject::activeInHierarchy() const
{
	for (const SceneObject* node = this; node; node = node->up) {
		if (!node->active)
			return false;
	}
	return true;
}

void SceneObject::setActive(bool value)
{
	if (active == value)
		return;
	// Taken before the flag changes: an object under an inactive parent was not active to begin
	// with, so switching it off stops nothing.
	bool wasActive = activeInHierarchy();
	active = value;
	if (wasActive && !value)
		stopRoutinesBelow();
}

SceneObject* SceneObject::parent() const
{
	return up;
}

const std::vector<SceneObject*>& SceneObject::children() const
{
	return down;
}

bool SceneObject::setParent(SceneObject* parent)
{
	// Refuses this object itself and anything below it as parent; such a link would close a loop
	// that activeInHierarchy could not leave.
	for (SceneObject* node = parent; node; node = node->up) {
		if (node == this)
			return false;
	}
	bool wasActive = activeInHierarchy();
	if (up)
		up->down.erase(std::find(up->down.begin(), up->down.end(), this));
	up = parent;
	if (up)
		up->down.push_back(this);
	if (wasActive && !activeInHierarchy())
		stopRoutinesBelow();
	return true;
}

bool SceneObject::persistent() const
{
	return keep;
}

void SceneObject::setPersistent(bool value)
{
	keep = value;
}

bool SceneObject::destroying() const
{
	return pendingDestroy;
}

const std::vector<std::unique_ptr<Behaviour>>& SceneObject::behaviours() const
{
	return parts;
}

Behaviour* SceneObject::attach(std::unique_ptr<Behaviour> behaviour)
{
	Behaviour* raw = behaviour.get();
	// Owner and storage are set before the engine adopts the behaviour, so whatever runs during
	// adoption can already reach it through its object.
	raw->owner = this;
	parts.push_back(std::move(behaviour));
	owner.adopt(raw);
	return raw;
}

void SceneObject::stopRoutinesBelow()
{
	for (auto& part : parts)
		owner.stopRoutines(part.get());
	for (SceneObject* child : down)
		child->stopRoutinesBelow();
}

} // namespace platform

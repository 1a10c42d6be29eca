#pragma once

// A scene object: a named node of the scene with a parent, children, an
// active flag and the behaviours attached to it. The engine owns every
// object; code holds plain pointers, valid until the object's destruction
// (which is deferred to the end of the frame in which it was asked for).
//
// Root objects marked persistent survive Engine::changeScene; children go
// with their root.

#include "platform/Behaviour.h"

#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

namespace platform {

class Engine;

class SceneObject {
public:
	SceneObject(Engine& engine, std::string name);
	SceneObject(const SceneObject&) = delete;
	SceneObject& operator=(const SceneObject&) = delete;

	// Identity.
	Engine& engine() const;
	const std::string& name() const;
	void setName(std::string name);

	// Activity. Deactivating stops the routines of every behaviour below.
	bool activeSelf() const;
	bool activeInHierarchy() const;
	void setActive(bool active);

	// Hierarchy. A child that would become its own ancestor is refused.
	SceneObject* parent() const;
	const std::vector<SceneObject*>& children() const;
	bool setParent(SceneObject* parent);

	// Survival of scene changes (root objects only).
	bool persistent() const;
	void setPersistent(bool persistent);

	// True once destruction was asked for; no callback runs afterwards.
	bool destroying() const;

	// Attaches a behaviour and runs its creation callback before returning.
	template <class T, class... Args>
	T* add(Args&&... args);
	// The first attached behaviour of that type, or null.
	template <class T>
	T* get() const;
	const std::vector<std::unique_ptr<Behaviour>>& behaviours() const;

private:
	Behaviour* attach(std::unique_ptr<Behaviour> behaviour);
	void stopRoutinesBelow();

private:
	friend class Engine;

	Engine& owner;
	std::string objectName;
	bool active = true;
	bool keep = false;
	bool pendingDestroy = false;
	SceneObject* up = nullptr;
	std::vector<SceneObject*> down;
	std::vector<std::unique_ptr<Behaviour>> parts;
};

template <class T, class... Args>
T* SceneObject::add(Args&&... args)
{
	auto behaviour = std::make_unique<T>(std::forward<Args>(args)...);
	T* raw = behaviour.get();
	attach(std::move(behaviour));
	return raw;
}

// Most look-ups ask for a part's own type, which a type comparison answers far cheaper than a
// cast through the hierarchy (the room asks for its danmaku's carrier on every fixed step).
template <class T>
T* SceneObject::get() const
{
	for (const auto& part : parts) {
		if (typeid(*part) == typeid(T))
			return static_cast<T*>(part.get());
		if (auto* typed = dynamic_cast<T*>(part.get()))
			return typed;
	}
	return nullptr;
}

} // namespace platform

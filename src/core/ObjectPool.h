#pragma once

// One named pool of the pool manager: how to make a fresh copy, and the stack
// of parked objects (the last parked is the first reused).

#include "platform/SceneObject.h"

#include <functional>
#include <vector>

class ObjectPool {
public:
	using Template = std::function<platform::SceneObject*()>;

	explicit ObjectPool(Template prefab = {});

	// A fresh copy of the template (not parented), or null without a template.
	platform::SceneObject* Create() const;
	bool Contains(const platform::SceneObject* object) const;

public:
	Template prefab;
	std::vector<platform::SceneObject*> pool;
};

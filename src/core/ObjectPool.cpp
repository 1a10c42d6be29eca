/*
 * Makes objects through the stored template and finds parked ones by address, without parking or
 * activating anything itself.
 */
#include "core/ObjectPool.h"

#include <algorithm>
#include <utility>

ObjectPool::ObjectPool(Template prefab)
	: prefab(std::move(prefab))
{
}

platform::SceneObject* ObjectPool::Create() const
{
	return prefab ? prefab() : nullptr;
}

bool ObjectPool::Contains(const platform::SceneObject* object) const
{
	return std::find(pool.begin(), pool.end(), object) != pool.end();
}

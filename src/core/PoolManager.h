#pragma once

// Named pools of scene objects that come and go often (the live room's
// danmaku). Get reuses the most recently parked object, active again, or makes
// a fresh one; Save deactivates an object and parks it under the pool
// manager's own object. Parking an object that is already parked is ignored
// and logged, so one object is never handed out twice.

#include "core/ObjectPool.h"
#include "core/SceneSingleton.h"

#include "platform/OrderedMap.h"

#include <string>
#include <string_view>

class PoolManager : public SceneSingleton<PoolManager> {
public:
	static constexpr std::string_view kName = "PoolManager";

	void CreatPool(const std::string& poolName, ObjectPool::Template prefab);
	platform::SceneObject* Get(const std::string& poolName);
	void Save(const std::string& poolName, platform::SceneObject* object);

public:
	platform::OrderedMap<std::string, ObjectPool> dic;
};

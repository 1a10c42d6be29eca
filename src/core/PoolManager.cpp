/*
 * Lends scene objects out of named pools and takes them back. Get reuses a parked object or
 * creates one, and Save deactivates and parks it again. A pool must be made with CreatPool first.
 */
#include "core/PoolManager.h"

#include "core/LogUtil.h"

#include <utility>

void PoolManager::CreatPool(const std::string& poolName, ObjectPool::Template prefab)
{
	// An existing pool keeps its template and parked objects; the new template is ignored.
	if (!dic.contains(poolName))
		dic.insert(poolName, ObjectPool(std::move(prefab)));
}

platform::SceneObject* PoolManager::Get(const std::string& poolName)
{
	ObjectPool* pool = dic.find(poolName);
	if (!pool) {
		LogUtil::Error("Pool", "对象池：" + poolName + " 不存在！！！");
		return nullptr;
	}
	// May be null when the pool has no template, so callers must check.
	if (pool->pool.empty())
		return pool->Create();
	platform::SceneObject* object = pool->pool.back();
	pool->pool.pop_back();
	object->setActive(true);
	return object;
}

void PoolManager::Save(const std::string& poolName, platform::SceneObject* object)
{
	ObjectPool* pool = dic.find(poolName);
	if (!pool) {
		LogUtil::Error("Pool", "对象池：" + poolName + " 不存在！！！");
		return;
	}
	if (!object)
		return;
	// Parked in any pool counts: the same object in two stacks would be handed out twice too.
	for (const auto& [name, other] : dic) {
		if (other.Contains(object)) {
			LogUtil::Error("Pool", "object " + object->name() + " is already parked in " + name);
			return;
		}
	}
	// Undone by setActive in Get, which leaves the parent set here for the caller to change.
	object->setActive(false);
	object->setParent(this->object());
	pool->pool.push_back(object);
}

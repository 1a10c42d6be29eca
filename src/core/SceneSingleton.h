#pragma once

// The lazy singleton of the scene-side managers (TimeClock, BattleManager,
// SaveCenter, UIManager, ...): Instance() creates an object named after the
// class the first time it is asked for and attaches the one instance.
//
// The instance is stored before any of the manager's own creation code runs,
// so a manager whose creation reaches for another singleton that in turn asks
// for the first one gets the half-made first one, never a second copy. A root
// object survives scene changes; one placed under a parent stays there and
// logs the singleton error. The instance is forgotten when its object goes.
//
// A manager derives as `class TimeClock : public SceneSingleton<TimeClock>`,
// names itself with `static constexpr std::string_view kName`, and puts its
// creation code in OnSingletonCreate.
//
// Another folder does not ask Existing() for a manager it needs: the game's
// wiring watches the manager and keeps that folder's link to it in step. A
// watcher hears of the instance at once, the moment it is stored (before its
// creation code, so a link is never behind Existing()) and, with null, the
// moment it is forgotten.

#include "core/StartupTrace.h"

#include "platform/Behaviour.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"

#include <string>
#include <string_view>
#include <vector>

template <class T>
class SceneSingleton : public platform::Behaviour {
public:
	// The one instance, created on first use (null only without an engine).
	static T* Instance();
	// The instance if it exists, without creating it.
	static T* Existing();

	using Watcher = void (*)(T*);
	// Tells the watcher the instance now (or null) and from then on as it comes and goes; a
	// watcher given twice is told once.
	static void Watch(Watcher watcher);

protected:
	virtual void OnSingletonCreate() {}
	// Runs as the instance is forgotten, before the object itself goes.
	virtual void OnSingletonDestroy() {}

	void onCreate() final;
	void onDestroy() final;

private:
	static std::vector<Watcher>& Watchers();
	static void Tell(T* now);

	inline static T* instance = nullptr;
};

template <class T>
T* SceneSingleton<T>::Instance()
{
	if (!instance) {
		platform::Engine* engine = platform::Engine::current();
		if (!engine)
			return nullptr;
		engine->create(std::string(T::kName))->template add<T>();
	}
	return instance;
}

template <class T>
T* SceneSingleton<T>::Existing()
{
	return instance;
}

template <class T>
void SceneSingleton<T>::Watch(Watcher watcher)
{
	std::vector<Watcher>& watchers = Watchers();
	for (Watcher known : watchers)
		if (known == watcher)
			return;
	watchers.push_back(watcher);
	watcher(instance);
}

template <class T>
std::vector<typename SceneSingleton<T>::Watcher>& SceneSingleton<T>::Watchers()
{
	static std::vector<Watcher> watchers;
	return watchers;
}

template <class T>
void SceneSingleton<T>::Tell(T* now)
{
	for (Watcher watcher : Watchers())
		watcher(now);
}

template <class T>
void SceneSingleton<T>::onCreate()
{
	instance = static_cast<T*>(this);
	Tell(instance);
	StartupTrace::Note(std::string("create ") + std::string(T::kName));
	if (!object()->parent()) {
		object()->setPersistent(true);
	} else if (T::kName == std::string_view("GameManager")) {
		platform::Log::error("Singleton", "{0} is a singleton,forbid put it in one gameObject", T::kName);
	} else {
		platform::Log::error("Singleton", "{0} is a singleton, forbid put int in one gameObject", T::kName);
	}
	OnSingletonCreate();
}

template <class T>
void SceneSingleton<T>::onDestroy()
{
	if (instance == this) {
		instance = nullptr;
		Tell(nullptr);
	}
	OnSingletonDestroy();
}

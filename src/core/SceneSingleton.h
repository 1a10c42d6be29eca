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

#include "core/StartupTrace.h"

#include "platform/Behaviour.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"

#include <string>
#include <string_view>

template <class T>
class SceneSingleton : public platform::Behaviour {
public:
	// The one instance, created on first use (null only without an engine).
	static T* Instance();
	// The instance if it exists, without creating it.
	static T* Existing();

protected:
	virtual void OnSingletonCreate() {}
	// Runs as the instance is forgotten, before the object itself goes.
	virtual void OnSingletonDestroy() {}

	void onCreate() final;
	void onDestroy() final;

private:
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
void SceneSingleton<T>::onCreate()
{
	instance = static_cast<T*>(this);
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
	if (instance == this)
		instance = nullptr;
	OnSingletonDestroy();
}

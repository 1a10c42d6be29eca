/*
 * Looks the engine up on every call; callers without one share a single static store.
 */
#include "core/GamePreferences.h"

#include "platform/Engine.h"
#include "platform/Preferences.h"

platform::Preferences& GamePreferences::Get()
{
	static platform::Preferences fallback;
	platform::Engine* engine = platform::Engine::current();
	return engine ? engine->preferences() : fallback;
}

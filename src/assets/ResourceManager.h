#pragma once

// The scene-side manager of the UI package bundles and the building of every window: a
// persistent singleton object made at start-up. Its rules come with its own subsystem; until
// then it takes its place in the start-up order and answers what the start-up asks of it.

#include "core/SceneSingleton.h"

#include <string_view>

class ResourceManager : public SceneSingleton<ResourceManager> {
public:
	static constexpr std::string_view kName = "ResourceManager";

public:
	// The UI packages are loaded and every window is built.
	bool isUILoadOk = true;
};

#pragma once

// The scene-side manager of loading assets by logical name from the content bundles, with a
// cache: a persistent singleton object made at start-up. Its rules come with its own
// subsystem; until then it takes its place in the start-up order and answers what the start-up
// asks of it.

#include "core/SceneSingleton.h"

#include <string_view>

class AssetManager : public SceneSingleton<AssetManager> {
public:
	static constexpr std::string_view kName = "AssetManager";
};

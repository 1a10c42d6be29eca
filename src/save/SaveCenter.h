#pragma once

// The scene-side manager of the save file: loading at start, saving on triggers and every 30
// seconds: a persistent singleton object made at start-up. Its rules come with its own
// subsystem; until then it takes its place in the start-up order and answers what the start-up
// asks of it.

#include "core/SceneSingleton.h"

#include <string_view>

class SaveCenter : public SceneSingleton<SaveCenter> {
public:
	static constexpr std::string_view kName = "SaveCenter";

	// Reads the save file and hands every record to its manager.
	void LoadGame();
};

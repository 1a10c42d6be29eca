#pragma once

// The start of a run, shared by every front end: sets the folders the
// managers read from, opens the preferences, makes the title scene (the start
// settings and the title screen) and hands the start language to the text
// lookup. The front end then steps the engine; the start itself happens in the
// first frames, and a start-up error shows up in StartupError.

#include "core/GameInit.h"

#include "platform/Engine.h"

#include <filesystem>

struct BootSettings {
	GameInitSettings init;
	std::filesystem::path dataFolder;
	std::filesystem::path contentRoot;
};

class GameBoot {
public:
	// The preference file's name in the data folder.
	static constexpr const char* kPreferencesFile = "preferences.txt";

	static void Start(platform::Engine& engine, const BootSettings& settings);
	// Forgets the static state of an earlier run (tests boot many times),
	// once its last save is on disk.
	static void Reset();
};

#pragma once

// One main-line level: its table record, its chapter (id / 100) and how far the player got.

#include "data/LevelData.h"
#include "level/LevelState.h"

#include <cstdint>
#include <string>

class Level {
public:
	Level() = default;
	explicit Level(const LevelInfo& info);

	// A row the fight can run on: five scores, two description lines, one camp per dialogue
	// line. Empty when sound, else the reason.
	static std::string CheckRow(const LevelInfo& info);

public:
	int32_t id = 0;
	LevelInfo info;
	LevelState state = LevelState::Lock;
	int32_t chapter = 0;
};

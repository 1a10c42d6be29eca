#pragma once

// The scene-side manager of the live room's engine: team, spawners, taps, challenges: a
// persistent singleton object made at start-up. Its rules come with its own subsystem; until
// then it takes its place in the start-up order and answers what the start-up asks of it.

#include "core/SceneSingleton.h"

#include <string_view>

class BattleManager : public SceneSingleton<BattleManager> {
public:
	static constexpr std::string_view kName = "BattleManager";
};

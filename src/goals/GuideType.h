#pragma once

// What ends a tutorial step: the window it names opening, a recruit, a tap on
// the highlighted control, a danmaku killed, a level passed or an office tile
// chosen. A step of type None is ended by the boss window sending the player
// back to the live room. The values are those of the guide table's `type`.

#include <cstdint>

enum class GuideType : int32_t {
	None = 0,
	NewWindow = 1,
	Recruit = 2,
	NormalCick = 3,
	HitDanmaku = 4,
	Level = 5,
	TileSet = 6,
};

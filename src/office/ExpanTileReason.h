#pragma once

// Why an office expansion was refused (MapManager::ExpanTile's reason), with its stored numbers;
// Done when it went through. Limit is ours: the expansion table has no next row.

#include <cstdint>

enum class ExpanTileReason : int32_t {
	Done = 0,
	TooFewDiamonds = 1,
	Limit = 2,
};

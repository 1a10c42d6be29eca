#pragma once

// Why a raffle draw, single or ten, was refused (RaffleManager::RaffleOnce and RaffleTenth's
// reason), with its stored numbers; Done when it went through. NoRow is ours: the raffle table
// gives nothing to draw.

#include <cstdint>

enum class RaffleReason : int32_t {
	Done = 0,
	TooFewDiamonds = 1,
	BagFull = 2,
	NoRow = 3,
};

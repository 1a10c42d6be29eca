#pragma once

// Which draw of the raffle: a single draw or a ten-draw.

#include <cstdint>

enum class RaffleType : int32_t {
	once = 0,
	tence = 1,
};

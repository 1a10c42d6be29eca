#pragma once

// What a raffle row gives: a streamer or an item.

#include <cstdint>

enum class RewardType : int32_t {
	none = 0,
	hero = 1,
	item = 2,
};

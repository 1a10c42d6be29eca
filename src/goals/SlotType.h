#pragma once

// Which slots an `OpenSlot` achievement counts: the live room's streamer slots or the boss slots.

#include <cstdint>

enum class SlotType : int32_t {
	None = 0,
	Hero = 1,
	Boss = 2,
};

#pragma once

// Why a bag expansion was refused (ItemManager::CapacityExpan's reason), with its stored numbers;
// Done when it went through.

#include <cstdint>

enum class CapacityExpanReason : int32_t {
	Done = 0,
	TooFewDiamonds = 1,
	Full = 2,
};

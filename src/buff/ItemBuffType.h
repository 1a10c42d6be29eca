#pragma once

// The kind of bonus a piece of furniture or a codex combination gives. Stored values, as in the tables.

#include <cstdint>

enum class ItemBuffType : int32_t {
	None = 0,
	AddReward = 1,
	AddAttribute = 2,
};

#pragma once

// The bag window's two tabs, by their page of "BagChange".

#include <cstdint>

enum class BagType : int32_t {
	hero = 0,
	item = 1,
};

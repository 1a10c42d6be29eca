#pragma once

// The income kind of a live-income talent: while playing, or offline.

#include <cstdint>

enum class NatrueType : int32_t {
	Default = 1,
	OffLine = 2,
};

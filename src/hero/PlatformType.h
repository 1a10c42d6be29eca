#pragma once

// The streaming platform a streamer belongs to, as stored in the streamer table.

#include <cstdint>

enum class PlatformType : int32_t {
	None = 0,
	douniao = 1,
	maoya = 2,
	lizhan = 3,
	FZF = 4,
	youtube = 5,
	moseTv = 6,
	xukong = 7,
	shezhu = 8,
};

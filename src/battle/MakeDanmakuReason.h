#pragma once

// Why a made danmaku was refused (DanmakuManager::MakeDanmaku's reson), with its stored numbers;
// Done when it went through. Unsound is ours: a text the danmaku cannot show.

#include <cstdint>

enum class MakeDanmakuReason : int32_t {
	Done = 0,
	TooFewViews = 1,
	EmptyText = 2,
	Unsound = 3,
};

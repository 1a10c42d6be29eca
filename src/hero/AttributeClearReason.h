#pragma once

// Why the payment for a streamer's attribute re-roll was refused (HeroManager::AttributeClear's
// reson), with its stored numbers; Paid when it went through. NoData is ours: the streamer is
// missing.

#include <cstdint>

enum class AttributeClearReason : int32_t {
	Paid = 0,
	TooFewViews = 1,
	NoData = 4,
};

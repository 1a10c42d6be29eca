#pragma once

// Why a streamer's rank-up was refused (HeroManager::QualityUp's reson), with its stored numbers;
// Done when it went through. NoData is ours: the streamer or its rank row is missing.

#include <cstdint>

enum class QualityUpReason : int32_t {
	Done = 0,
	TooFewPiecesOrExperience = 1,
	TopRank = 2,
	NoData = 4,
};

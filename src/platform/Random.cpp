#include "platform/Random.h"

namespace platform {

Random::Random(uint64_t seed)
	: engine(seed)
{
}

void Random::seed(uint64_t seed)
{
	engine.seed(seed);
}

// Rejection sampling keeps every value of the range equally likely; the
// standard distributions would be fine too, but their mapping differs between
// library versions and we want seeds to replay everywhere.
int32_t Random::range(int32_t lo, int32_t hi)
{
	if (hi <= lo)
		return lo;
	uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo);
	uint64_t limit = UINT64_MAX - UINT64_MAX % span;
	uint64_t draw;
	do {
		draw = engine();
	} while (draw >= limit);
	return static_cast<int32_t>(lo + static_cast<int64_t>(draw % span));
}

float Random::range(float lo, float hi)
{
	return lo + (hi - lo) * value();
}

// 24 bits divided by 2^24 - 1: exact in single precision, and both 0 and 1
// can come out.
float Random::value()
{
	uint64_t bits = engine() >> 40;
	return static_cast<float>(bits) / static_cast<float>((1u << 24) - 1);
}

} // namespace platform

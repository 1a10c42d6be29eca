#pragma once

// The game's one seedable source of uniform random numbers. Integer draws
// include the lower bound and exclude the upper one (the lower bound when the
// range is empty); real draws include both ends. The generator and the
// mappings are our own, so a seed gives the same sequence on every machine.

#include <cstdint>
#include <random>

namespace platform {

class Random {
public:
	explicit Random(uint64_t seed = 20200101);

	void seed(uint64_t seed);

	// [lo, hi); lo when hi <= lo.
	int32_t range(int32_t lo, int32_t hi);
	// [lo, hi], both ends possible.
	float range(float lo, float hi);
	// [0, 1], both ends possible.
	float value();

private:
	std::mt19937_64 engine;
};

} // namespace platform

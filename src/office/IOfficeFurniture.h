#pragma once

// What the office tells the bonus rules: which furniture stands in the office (item id -> copies
// placed, in the office's order) and, for a working streamer, the furniture ids in the eight
// cells around it. The furniture bonuses are summed from the first, the codex sets are found
// from the second (the office itself hands the sets it finds to the codex).

#include "platform/OrderedMap.h"

#include <cstdint>
#include <vector>

class IOfficeFurniture {
public:
	virtual ~IOfficeFurniture() = default;

	virtual platform::OrderedMap<int32_t, int32_t> PlacedFurniture() const = 0;
	virtual std::vector<int32_t> FurnitureAround(int32_t heroId) const = 0;
};

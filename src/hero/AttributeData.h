#pragma once

// The saved form of a streamer's numbers: level, rank, attack (the formula value, never a
// running buff's bonus) and the base values and limits of its four attributes.

#include "hero/Idiosyncrasy.h"

#include "platform/OrderedMap.h"

#include <cstdint>

struct AttributeData {
	int32_t id = 0;
	int32_t level = 0;
	int32_t quality = 0;
	int32_t views = 0;
	float attack = 0;
	platform::OrderedMap<Idiosyncrasy, float> attribute;
	platform::OrderedMap<Idiosyncrasy, float> maxAttribute;
};

#pragma once

// The payload of a bus message. A message uses exactly one of the ten fields
// (MessageName says which); each constructor sets only its own field and the
// rest stay zero or empty. Handlers check that what they read is there and
// long enough, and log and ignore a short payload.

#include "platform/OrderedMap.h"

#include <cstdint>
#include <string>
#include <vector>

namespace toolkit {
class Component;
}
class Monster;

class MessageData {
public:
	MessageData() = default;
	explicit MessageData(int32_t value);
	explicit MessageData(float value);
	explicit MessageData(std::string value);
	explicit MessageData(const char* value);
	explicit MessageData(bool value);
	explicit MessageData(std::vector<int32_t> value);
	explicit MessageData(std::vector<float> value);
	explicit MessageData(std::vector<std::vector<int32_t>> value);
	explicit MessageData(platform::OrderedMap<int32_t, int32_t> value);
	explicit MessageData(toolkit::Component* value);
	explicit MessageData(Monster* value);

public:
	int32_t intValue = 0;
	float floatValue = 0.0f;
	std::string stringValue;
	bool boolValue = false;
	std::vector<int32_t> intArray;
	std::vector<float> floatArray;
	// Rows of a rectangular table, e.g. (item id, count) per reward.
	std::vector<std::vector<int32_t>> intPlanarArray;
	platform::OrderedMap<int32_t, int32_t> intDic;
	toolkit::Component* label = nullptr;
	Monster* monster = nullptr;
};

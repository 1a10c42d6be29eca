/*
 * Moves strings, vectors and maps into the message, which then owns them, while label and monster
 * stay plain pointers that it never frees.
 */
#include "core/MessageData.h"

#include <utility>

MessageData::MessageData(int32_t value)
	: intValue(value)
{
}

MessageData::MessageData(float value)
	: floatValue(value)
{
}

MessageData::MessageData(std::string value)
	: stringValue(std::move(value))
{
}

// Without this overload a string literal would convert to bool. Null becomes empty text because
// std::string must not be built from a null pointer.
MessageData::MessageData(const char* value)
	: stringValue(value ? value : "")
{
}

MessageData::MessageData(bool value)
	: boolValue(value)
{
}

MessageData::MessageData(std::vector<int32_t> value)
	: intArray(std::move(value))
{
}

MessageData::MessageData(std::vector<float> value)
	: floatArray(std::move(value))
{
}

MessageData::MessageData(std::vector<std::vector<int32_t>> value)
	: intPlanarArray(std::move(value))
{
}

MessageData::MessageData(platform::OrderedMap<int32_t, int32_t> value)
	: intDic(std::move(value))
{
}

MessageData::MessageData(toolkit::Component* value)
	: label(value)
{
}

MessageData::MessageData(Monster* value)
	: monster(value)
{
}

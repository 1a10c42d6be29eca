/*
 * Turns an answer body into a reading in two stages: read finds the scalar, fromText checks and
 * cuts its text, and each refusal becomes a failed reading with its reason.
 */
#include "net/TimeAnswer.h"

#include "platform/NumberText.h"

#include <algorithm>

namespace net {

TimeReading TimeAnswer::read(std::string_view body, const JsonLimits& limits)
{
	std::string error;
	const auto scalar = JsonReader::scalarAt(body, {"data", "t"}, limits, error);
	if (!scalar)
		return TimeReading::failure("the answer is refused: " + error);
	if (scalar->kind != JsonScalar::Kind::String && scalar->kind != JsonScalar::Kind::Number)
		return TimeReading::failure("the answer has no timestamp data.t");
	return fromText(scalar->text);
}

TimeReading TimeAnswer::fromText(std::string_view text)
{
	const bool digitsOnly = std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
	// Empty text passes the digit test, so the length test refuses it.
	if (!digitsOnly || text.size() < kDigits)
		return TimeReading::failure("the timestamp is not ten or more digits");
	const auto seconds = platform::NumberText::parseInt64(text.substr(0, kDigits));
	// Ten digits can still spell 0000000000 or 9999999999, hence the range check after parsing.
	if (!seconds || *seconds < 1 || *seconds > kLatestSeconds)
		return TimeReading::failure("the timestamp is outside 1 to 2147483647 seconds");
	return TimeReading::success(*seconds, TimeSource::Network);
}

} // namespace net

#pragma once

// Reads the time service's answer: a JSON object whose member "data" holds the
// timestamp "t". The timestamp is taken only when it is at least ten ASCII
// digits and nothing else, written either as a JSON string or as a number token
// (whose literal text is used, never a converted double); its first ten digits
// are the seconds, accepted from 1 to 2^31 - 1. So "1700000000123" (a
// millisecond stamp) reads as 1700000000, while a float token such as
// 1700000000.5 or 1.7e9, a sign, blanks, letters, fewer than ten digits or a
// first ten beyond 2^31 - 1 are all refused. Anything refused is a failed
// request for the clock.

#include "net/JsonReader.h"
#include "net/TimeReading.h"

#include <cstdint>
#include <string_view>

namespace net {

class TimeAnswer {
public:
	static constexpr int64_t kLatestSeconds = 2147483647;
	static constexpr size_t kDigits = 10;

	// The whole answer body.
	static TimeReading read(std::string_view body, const JsonLimits& limits = {});
	// The timestamp text alone, by the digit rule above.
	static TimeReading fromText(std::string_view text);
};

} // namespace net

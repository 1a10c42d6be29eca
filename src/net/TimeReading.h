#pragma once

// The outcome of one network-time request, as the clock applies it: either a
// time in whole seconds since 1970 (1 to 2^31 - 1, so it fits the stored
// 32-bit "time"), or a failure with the reason for the log.

#include <cstdint>
#include <string>

namespace net {

enum class TimeSource { Network, SystemClock };

struct TimeReading {
	bool ok = false;
	int64_t seconds = 0;
	TimeSource source = TimeSource::Network;
	std::string reason;

	static TimeReading success(int64_t seconds, TimeSource source);
	static TimeReading failure(std::string reason, TimeSource source = TimeSource::Network);
};

} // namespace net

#pragma once

// The game's source of "now" for offline time. With an address set it asks the
// time service with one GET on a worker (see HttpGet) and reads the answer by
// TimeAnswer's rule; the clock polls it once a frame and applies the reading.
// With no address set the system clock serves, and the log says so, so a
// desktop or test run works without a service.
//
// The address is a setting (`timeURL`); it is not logged.

#include "net/HttpGet.h"
#include "net/TimeReading.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace net {

class NetworkTime {
public:
	// The limits for the request at start and the one awaited at quit.
	static constexpr double kStartTimeoutSeconds = 10.0;
	static constexpr double kQuitTimeoutSeconds = 3.0;

	using SystemClock = std::function<int64_t()>;

	// Seconds since 1970 from the machine's clock.
	static int64_t systemSeconds();

	explicit NetworkTime(std::string timeURL, SystemClock systemClock = systemSeconds);

	// Starts a request; false when one is already running.
	bool request(double timeoutSeconds);
	// The reading once the request has ended, exactly once.
	std::optional<TimeReading> poll();
	bool busy() const;
	bool usesSystemClock() const;

private:
	std::string url;
	SystemClock systemClock;
	HttpGet get;
	std::optional<TimeReading> ready;
};

} // namespace net

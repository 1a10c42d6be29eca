/*
 * Builds readings from the failed defaults: only success sets ok, and failure leaves seconds at 0
 * beside its reason.
 */
#include "net/TimeReading.h"

namespace net {

TimeReading TimeReading::success(int64_t seconds, TimeSource source)
{
	TimeReading reading;
	reading.ok = true;
	reading.seconds = seconds;
	reading.source = source;
	return reading;
}

TimeReading TimeReading::failure(std::string reason, TimeSource source)
{
	TimeReading reading;
	reading.reason = std::move(reason);
	reading.source = source;
	return reading;
}

} // namespace net

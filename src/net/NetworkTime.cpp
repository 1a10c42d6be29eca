/*
 * Delivers one time reading per request, from the system clock when the address is empty and
 * otherwise from an HTTP answer. Both routes end in poll: the clock's reading waits in ready,
 * while a web answer is fetched from the worker and parsed there. A new request is refused until
 * the earlier reading has been collected.
 */
#include "net/NetworkTime.h"

#include "net/TimeAnswer.h"
#include "platform/Log.h"

#include <chrono>

namespace net {

using platform::Log;

int64_t NetworkTime::systemSeconds()
{
	return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

NetworkTime::NetworkTime(std::string timeURL, SystemClock systemClock)
	: url(std::move(timeURL)), systemClock(std::move(systemClock))
{
}

bool NetworkTime::usesSystemClock() const
{
	return url.empty();
}

bool NetworkTime::busy() const
{
	return get.running();
}

bool NetworkTime::request(double timeoutSeconds)
{
	if (busy() || ready)
		return false;
	if (usesSystemClock()) {
		Log::info("Time", "no time address is set; the system clock serves");
		const int64_t now = systemClock ? systemClock() : 0;
		if (now >= 1 && now <= TimeAnswer::kLatestSeconds)
			ready = TimeReading::success(now, TimeSource::SystemClock);
		else
			ready = TimeReading::failure("the system clock is outside 1 to 2147483647 seconds", TimeSource::SystemClock);
		return true;
	}
	HttpGet::Options options;
	options.timeoutSeconds = timeoutSeconds;
	// The return value can be ignored: a refused address leaves a BadAddress result, which poll
	// turns into a failed reading.
	get.start(url, options);
	return true;
}

std::optional<TimeReading> NetworkTime::poll()
{
	if (ready) {
		auto out = std::move(ready);
		// A moved-from optional still counts as filled, so without this reset request would keep
		// returning false.
		ready.reset();
		return out;
	}
	const auto result = get.poll();
	if (!result)
		return std::nullopt;
	TimeReading reading = result->ok() ? TimeAnswer::read(result->body)
	                                   : TimeReading::failure(std::string("the time request failed: ") + std::string(httpErrorName(result->error)));
	if (!reading.ok)
		Log::warning("Time", "no network time: {0}", reading.reason);
	return reading;
}

} // namespace net

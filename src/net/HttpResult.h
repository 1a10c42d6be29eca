#pragma once

// What one GET came to. A request either delivers a whole 200 answer within
// its limits (`error` None) or fails for one named reason; the body of a failed
// request is never handed on, so a half-read or oversized answer cannot be
// mistaken for a good one.

#include <string>
#include <string_view>

namespace net {

enum class HttpError {
	None,
	BadAddress,   // refused before anything was sent (malformed, or plain http off this machine)
	Connection,   // no connection, or it broke
	Tls,          // handshake or certificate verification failed
	Timeout,      // the caller's time limit ran out
	Status,       // an answer other than 200
	Redirect,     // a 3xx answer: redirects are never followed
	TooLarge,     // the body passed the cap
};

struct HttpResult {
	HttpError error = HttpError::None;
	// The answer's status code when one was read, else 0.
	int status = 0;
	std::string body;
	// For the log; never holds the body.
	std::string message;

	bool ok() const { return error == HttpError::None; }
};

std::string_view httpErrorName(HttpError error);

} // namespace net

/*
 * Maps each request error to a short fixed text; the views refer to string literals, so they stay
 * valid for the whole run.
 */
#include "net/HttpResult.h"

namespace net {

std::string_view httpErrorName(HttpError error)
{
	switch (error) {
	case HttpError::None: return "none";
	case HttpError::BadAddress: return "bad address";
	case HttpError::Connection: return "connection failed";
	case HttpError::Tls: return "TLS failed";
	case HttpError::Timeout: return "timed out";
	case HttpError::Status: return "bad status";
	case HttpError::Redirect: return "redirect refused";
	case HttpError::TooLarge: return "answer too large";
	}
	return "unknown";
}

} // namespace net

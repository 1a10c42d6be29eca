#pragma once

// A checked address for an outgoing request. Addresses come from the settings
// file and the command line, so they are parsed strictly: only "http" and
// "https", a host, an optional port and a path; no user name, no spaces or
// control characters. Plain "http" is allowed only to this machine (127.0.0.0/8,
// ::1, localhost): anything that leaves the machine must go over verified TLS.

#include <optional>
#include <string>
#include <string_view>

namespace net {

class HttpAddress {
public:
	// Parses `text`; on refusal returns nothing and puts the reason in `error`.
	static std::optional<HttpAddress> parse(std::string_view text, std::string& error);

	// True for 127.0.0.0/8, ::1 and "localhost".
	static bool isLoopbackHost(std::string_view host);

	bool secure = false;
	// Without brackets for IPv6 literals.
	std::string host;
	int port = 0;
	// Path and query, always starting with '/'.
	std::string target;
};

} // namespace net

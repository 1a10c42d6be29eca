/*
 * Splits an address into scheme, host, port and request target, stopping at the first broken rule
 * with its reason in error. The scheme sets the default port, 443 or 80, which an explicit port
 * replaces later. The loopback test runs on the finished host, because plain http is accepted or
 * refused by it.
 */
#include "net/HttpAddress.h"

#include "platform/NumberText.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cctype>

namespace net {

namespace {

bool hasUnsafeCharacter(std::string_view text)
{
	return std::any_of(text.begin(), text.end(), [](char c) {
		const auto byte = static_cast<unsigned char>(c);
		// Bytes from 0x7f up are refused too, so a host with non-ASCII letters has to be given in
		// its ASCII form.
		return byte <= 0x20 || byte >= 0x7f;
	});
}

std::string lowered(std::string_view text)
{
	std::string out(text);
	std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
	return out;
}

bool isHostName(std::string_view host)
{
	return !host.empty() && std::all_of(host.begin(), host.end(), [](unsigned char c) {
		return std::isalnum(c) || c == '-' || c == '.';
	});
}

} // namespace

bool HttpAddress::isLoopbackHost(std::string_view host)
{
	const std::string name = lowered(host);
	if (name == "localhost")
		return true;
	in_addr v4{};
	if (inet_pton(AF_INET, name.c_str(), &v4) == 1)
		return (ntohl(v4.s_addr) >> 24) == 127;
	in6_addr v6{};
	if (inet_pton(AF_INET6, name.c_str(), &v6) == 1)
		return IN6_IS_ADDR_LOOPBACK(&v6);
	return false;
}

std::optional<HttpAddress> HttpAddress::parse(std::string_view text, std::string& error)
{
	if (text.empty() || hasUnsafeCharacter(text)) {
		error = "the address is empty or holds blanks or control characters";
		return std::nullopt;
	}
	HttpAddress address;
	const size_t schemeEnd = text.find("://");
	const std::string scheme = schemeEnd == std::string_view::npos ? "" : lowered(text.substr(0, schemeEnd));
	if (scheme == "https") {
		address.secure = true;
		address.port = 443;
	} else if (scheme == "http") {
		address.port = 80;
	} else {
		error = "only http and https addresses are used";
		return std::nullopt;
	}
	// A text without "://" got an empty scheme and was refused above, so schemeEnd is a real
	// position here.
	std::string_view rest = text.substr(schemeEnd + 3);
	const size_t authorityEnd = rest.find_first_of("/?#");
	std::string_view authority = rest.substr(0, authorityEnd);
	std::string_view target = authorityEnd == std::string_view::npos ? std::string_view() : rest.substr(authorityEnd);
	// A fragment is not sent in a request, so /time?z=1#top is cut to /time?z=1.
	target = target.substr(0, target.find('#'));
	if (authority.find('@') != std::string_view::npos) {
		error = "an address with a user name is refused";
		return std::nullopt;
	}

	std::string_view host;
	std::string_view portText;
	bool hasPort = false;
	if (!authority.empty() && authority.front() == '[') {
		const size_t close = authority.find(']');
		if (close == std::string_view::npos) {
			error = "an IPv6 host lacks its closing bracket";
			return std::nullopt;
		}
		host = authority.substr(1, close - 1);
		std::string_view after = authority.substr(close + 1);
		if (!after.empty()) {
			if (after.front() != ':') {
				error = "unexpected text after the host";
				return std::nullopt;
			}
			portText = after.substr(1);
			hasPort = true;
		}
		in6_addr v6{};
		if (inet_pton(AF_INET6, std::string(host).c_str(), &v6) != 1) {
			error = "the IPv6 host is malformed";
			return std::nullopt;
		}
	} else {
		// An IPv6 host needs its brackets: in a bare ::1 the last colon splits off 1 as the port
		// and leaves ":" as the host, which isHostName refuses.
		const size_t colon = authority.rfind(':');
		host = authority.substr(0, colon);
		if (colon != std::string_view::npos) {
			portText = authority.substr(colon + 1);
			hasPort = true;
		}
		if (!isHostName(host)) {
			error = "the host is missing or malformed";
			return std::nullopt;
		}
	}
	if (hasPort) {
		const auto port = platform::NumberText::parseInt32(portText);
		if (!port || *port < 1 || *port > 65535) {
			error = "the port is not a number from 1 to 65535";
			return std::nullopt;
		}
		address.port = *port;
	}
	address.host = std::string(host);
	if (!address.secure && !isLoopbackHost(address.host)) {
		error = "plain http is used only to this machine; use https";
		return std::nullopt;
	}
	address.target = target.empty() ? "/" : std::string(target);
	// A query directly after the host has no path, so ?z=1 becomes /?z=1 to keep the leading
	// slash.
	if (address.target.front() == '?')
		address.target.insert(address.target.begin(), '/');
	return address;
}

} // namespace net

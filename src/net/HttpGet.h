#pragma once

// One HTTP GET run on a worker thread, so the frame loop never waits on the
// network: the caller starts it and polls it once a frame until it reports a
// result. The request is bounded everywhere a peer could stall or flood us: a
// total time limit given by the caller (the connection is shut when it runs
// out), a body cap, no redirects, and verified TLS for anything not on this
// machine (see HttpAddress).
//
// A request still running past its limit has its connection shut and is
// reported as timed out; a worker that cannot be woken (a stalled name lookup)
// is left to end on its own and its answer is dropped, so neither polling nor
// destruction ever waits longer than the limit and a short grace.

#include "net/HttpResult.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace net {

class HttpGet {
public:
	static constexpr size_t kDefaultBodyCap = 64 * 1024;

	struct Options {
		double timeoutSeconds = 10.0;
		size_t bodyCap = kDefaultBodyCap;
	};

	HttpGet();
	~HttpGet();
	HttpGet(const HttpGet&) = delete;
	HttpGet& operator=(const HttpGet&) = delete;

	// Starts a request. False when one is already running (nothing changes) or
	// when the address is refused (a BadAddress result is then ready to poll).
	bool start(const std::string& url, const Options& options);
	// The result once the request has ended, exactly once; nothing while it runs.
	std::optional<HttpResult> poll();
	bool running() const;

private:
	struct State;

	void abandonIfOverdue();

	std::shared_ptr<State> state;
	std::thread worker;
};

} // namespace net

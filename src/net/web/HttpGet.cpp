#include "net/HttpGet.h"

#include "net/HttpAddress.h"

#include <emscripten/emscripten.h>
#include <emscripten/fetch.h>

#include <cstring>

// In a browser the request is the page's own fetch: the browser owns the
// socket, TLS and its certificate checks, and calls back on the main thread
// between frames, so no worker thread is needed. The same address rules,
// time limit and body cap hold as on the desktop.

namespace net {

namespace {

// How long past its limit a request may take to report before it is given up on.
constexpr double kGraceMillis = 500;

HttpResult failure(HttpError error, std::string message, int status = 0)
{
	HttpResult result;
	result.error = error;
	result.status = status;
	result.message = std::move(message);
	return result;
}

} // namespace

struct HttpGet::State {
	double deadlineMillis = 0;
	size_t bodyCap = 0;
	bool running = false;
	bool abandoned = false;
	std::optional<HttpResult> result;
};

namespace {

// The fetch's user data: keeps the state alive until the browser calls back,
// even when the HttpGet that asked is gone by then.
struct Pending {
	std::shared_ptr<void> keep;
	void* state = nullptr;
};

} // namespace

HttpGet::HttpGet() = default;

// A request still in flight finishes into a state nobody reads.
HttpGet::~HttpGet() = default;

bool HttpGet::running() const
{
	return state && state->running;
}

bool HttpGet::start(const std::string& url, const Options& options)
{
	if (running())
		return false;
	state = std::make_shared<State>();
	std::string error;
	const auto address = HttpAddress::parse(url, error);
	if (!address) {
		state->result = failure(HttpError::BadAddress, error);
		return false;
	}
	const double limit = (options.timeoutSeconds > 0 ? options.timeoutSeconds : 0.001) * 1000.0;
	state->deadlineMillis = emscripten_get_now() + limit;
	state->bodyCap = options.bodyCap;
	state->running = true;

	emscripten_fetch_attr_t attr;
	emscripten_fetch_attr_init(&attr);
	std::strcpy(attr.requestMethod, "GET");
	attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
	attr.timeoutMSecs = static_cast<unsigned long>(limit);
	attr.userData = new Pending{state, state.get()};
	attr.onsuccess = [](emscripten_fetch_t* fetch) {
		auto* pending = static_cast<Pending*>(fetch->userData);
		auto& s = *static_cast<State*>(pending->state);
		HttpResult result;
		const int status = fetch->status;
		if (status != 200)
			result = failure(HttpError::Status, "the answer's status is not 200", status);
		else if (fetch->numBytes > s.bodyCap)
			result = failure(HttpError::TooLarge, "the answer is larger than the cap", status);
		else {
			result.status = status;
			result.body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
		}
		if (!s.abandoned)
			s.result = std::move(result);
		s.running = false;
		emscripten_fetch_close(fetch);
		delete pending;
	};
	attr.onerror = [](emscripten_fetch_t* fetch) {
		auto* pending = static_cast<Pending*>(fetch->userData);
		auto& s = *static_cast<State*>(pending->state);
		const int status = fetch->status;
		HttpResult result;
		if (status >= 300 && status < 400)
			result = failure(HttpError::Redirect, "the answer was a redirect, which is not followed", status);
		else if (status != 0)
			result = failure(HttpError::Status, "the answer's status is not 200", status);
		else if (emscripten_get_now() >= s.deadlineMillis)
			result = failure(HttpError::Timeout, "no whole answer within the time limit");
		else
			result = failure(HttpError::Connection, "the browser could not fetch the address");
		if (!s.abandoned)
			s.result = std::move(result);
		s.running = false;
		emscripten_fetch_close(fetch);
		delete pending;
	};
	emscripten_fetch(&attr, url.c_str());
	return true;
}

void HttpGet::abandonIfOverdue()
{
	if (emscripten_get_now() <= state->deadlineMillis + kGraceMillis)
		return;
	state->abandoned = true;
	state->running = false;
	state->result = failure(HttpError::Timeout, "no whole answer within the time limit");
}

std::optional<HttpResult> HttpGet::poll()
{
	if (!state)
		return std::nullopt;
	if (running())
		abandonIfOverdue();
	std::optional<HttpResult> out = std::move(state->result);
	state->result.reset();
	return out;
}

} // namespace net

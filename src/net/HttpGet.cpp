#include "net/HttpGet.h"

#include "net/HttpAddress.h"

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace net {

namespace {

using Clock = std::chrono::steady_clock;

// How long past its limit a request may take to notice that its connection was
// shut before it is given up on.
constexpr auto kGrace = std::chrono::milliseconds(500);

HttpResult failure(HttpError error, std::string message, int status = 0)
{
	HttpResult result;
	result.error = error;
	result.status = status;
	result.message = std::move(message);
	return result;
}

} // namespace

// Shared with the worker, which may outlive the HttpGet that started it.
struct HttpGet::State {
	std::unique_ptr<httplib::ClientImpl> client;
	Clock::time_point deadline;
	size_t bodyCap = 0;
	std::string target;

	std::mutex mutex;
	std::condition_variable doneSignal;
	bool running = false;
	bool done = false;
	bool abandoned = false;
	std::optional<HttpResult> result;
};

HttpGet::HttpGet() = default;

HttpGet::~HttpGet()
{
	if (!worker.joinable())
		return;
	if (state && state->client) {
		// A stop that lands before the worker has opened its connection has
		// nothing to shut yet, so it is repeated until the worker is done.
		const auto giveUp = Clock::now() + kGrace;
		std::unique_lock lock(state->mutex);
		while (!state->done && Clock::now() < giveUp) {
			lock.unlock();
			state->client->stop();
			lock.lock();
			state->doneSignal.wait_for(lock, std::chrono::milliseconds(10), [&] { return state->done; });
		}
		if (!state->done) {
			lock.unlock();
			worker.detach();
			return;
		}
	}
	worker.join();
}

bool HttpGet::running() const
{
	if (!state)
		return false;
	std::lock_guard lock(state->mutex);
	return state->running;
}

bool HttpGet::start(const std::string& url, const Options& options)
{
	if (running())
		return false;
	if (worker.joinable())
		worker.join();

	state = std::make_shared<State>();
	std::string error;
	const auto address = HttpAddress::parse(url, error);
	if (!address) {
		state->result = failure(HttpError::BadAddress, error);
		return false;
	}
	if (address->secure) {
		auto tls = std::make_unique<httplib::SSLClient>(address->host, address->port);
		// The system's CA store and a host-name check: a self-signed or
		// mismatched certificate ends the request.
		tls->enable_server_certificate_verification(true);
		state->client = std::move(tls);
	} else {
		state->client = std::make_unique<httplib::ClientImpl>(address->host, address->port);
	}
	const auto limit = std::chrono::duration_cast<std::chrono::microseconds>(
		std::chrono::duration<double>(options.timeoutSeconds > 0 ? options.timeoutSeconds : 0.001));
	auto& client = *state->client;
	client.set_connection_timeout(limit);
	client.set_read_timeout(limit);
	client.set_write_timeout(limit);
	client.set_follow_location(false);
	client.set_keep_alive(false);

	state->deadline = Clock::now() + limit;
	state->bodyCap = options.bodyCap;
	state->target = address->target;
	state->running = true;
	worker = std::thread([shared = state] {
		State& s = *shared;
		int status = 0;
		bool redirected = false;
		bool tooLarge = false;
		bool overdue = false;
		std::string body;

		auto onHeaders = [&](const httplib::Response& response) {
			status = response.status;
			if (status >= 300 && status < 400) {
				redirected = true;
				return false;
			}
			if (status != 200)
				return false;
			// A declared length over the cap is refused before any of it is read.
			const auto declared = response.get_header_value<uint64_t>("Content-Length");
			if (response.has_header("Content-Length") && declared > s.bodyCap) {
				tooLarge = true;
				return false;
			}
			return true;
		};
		// Decompressed bytes arrive here, so the cap also holds for packed answers.
		auto onBody = [&](const char* data, size_t length) {
			if (Clock::now() > s.deadline) {
				overdue = true;
				return false;
			}
			if (length > s.bodyCap - body.size()) {
				tooLarge = true;
				return false;
			}
			body.append(data, length);
			return true;
		};
		auto answer = s.client->Get(s.target, httplib::Headers{}, onHeaders, onBody);

		HttpResult result;
		const bool late = overdue || Clock::now() >= s.deadline;
		if (redirected)
			result = failure(HttpError::Redirect, "the answer was a redirect, which is not followed", status);
		else if (tooLarge)
			result = failure(HttpError::TooLarge, "the answer is larger than the cap", status);
		else if (status != 0 && status != 200)
			result = failure(HttpError::Status, "the answer's status is not 200", status);
		else if (answer.error() == httplib::Error::Success && status == 200) {
			result.status = status;
			result.body = std::move(body);
		} else if (late || answer.error() == httplib::Error::ConnectionTimeout)
			result = failure(HttpError::Timeout, "no whole answer within the time limit", status);
		else if (answer.error() == httplib::Error::SSLConnection || answer.error() == httplib::Error::SSLServerVerification
			|| answer.error() == httplib::Error::SSLLoadingCerts)
			result = failure(HttpError::Tls, httplib::to_string(answer.error()), status);
		else
			result = failure(HttpError::Connection, httplib::to_string(answer.error()), status);

		std::lock_guard lock(s.mutex);
		if (!s.abandoned)
			s.result = std::move(result);
		s.running = false;
		s.done = true;
		s.doneSignal.notify_all();
	});
	return true;
}

void HttpGet::abandonIfOverdue()
{
	const auto now = Clock::now();
	if (now <= state->deadline)
		return;
	// Shutting the socket wakes a worker blocked in a read or a connect.
	state->client->stop();
	if (now <= state->deadline + kGrace)
		return;
	std::lock_guard lock(state->mutex);
	if (state->done)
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

	bool abandoned = false;
	std::optional<HttpResult> out;
	{
		std::lock_guard lock(state->mutex);
		out = std::move(state->result);
		state->result.reset();
		abandoned = state->abandoned;
	}
	if (out && worker.joinable()) {
		if (abandoned)
			worker.detach();
		else
			worker.join();
	}
	return out;
}

} // namespace net

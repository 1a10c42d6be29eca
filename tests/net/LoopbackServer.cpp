/*
 * Runs an HTTP server on a thread of its own for the length of a test. One mutex guards the answer
 * and the stop flag, which handlers read on server threads while the test writes them.
 */
#include "net/LoopbackServer.h"

#include <stdexcept>

LoopbackServer::LoopbackServer(std::unique_ptr<httplib::Server> server) : server(std::move(server))
{
	// The parameter hides the member of the same name and has already been moved from, hence
	// this->.
	this->server->Get("/answer", [this](const httplib::Request&, httplib::Response& response) {
		std::lock_guard lock(mutex);
		response.set_content(answer, "application/json");
	});
}

LoopbackServer::~LoopbackServer()
{
	{
		// Raised ahead of the stop and the join, which would otherwise wait until a held handler
		// reached its limit.
		std::lock_guard lock(mutex);
		stopped = true;
	}
	stopping.notify_all();
	server->stop();
	if (thread.joinable())
		thread.join();
}

void LoopbackServer::start()
{
	// Binding comes before the thread starts, so the port is known when start returns.
	port = server->bind_to_any_port("127.0.0.1");
	if (port <= 0)
		throw std::runtime_error("no loopback port");
	thread = std::thread([this] { server->listen_after_bind(); });
	// Waits for about a second at most, 500 rounds of 2 ms.
	for (int i = 0; i < 500 && !server->is_running(); ++i)
		std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

std::string LoopbackServer::url(const std::string& path, const std::string& scheme) const
{
	return scheme + "://127.0.0.1:" + std::to_string(port) + path;
}

void LoopbackServer::holdUntilStopped(std::chrono::milliseconds limit)
{
	std::unique_lock lock(mutex);
	stopping.wait_for(lock, limit, [this] { return stopped; });
}

void LoopbackServer::setAnswer(std::string body)
{
	std::lock_guard lock(mutex);
	answer = std::move(body);
}

#pragma once

// cpp-httplib's server on 127.0.0.1 at a port the system picks, started by a
// test and stopped with it. Handlers that make a client wait block on a signal
// that the destructor raises, so stopping never waits on a sleeping handler.

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

class LoopbackServer {
public:
	// A plain server, or a TLS one when given a certificate and key.
	explicit LoopbackServer(std::unique_ptr<httplib::Server> server = std::make_unique<httplib::Server>());
	~LoopbackServer();

	httplib::Server& routes() { return *server; }
	void start();
	std::string url(const std::string& path, const std::string& scheme = "http") const;

	// Blocks the calling handler until the server stops, or at most `limit`.
	void holdUntilStopped(std::chrono::milliseconds limit);

	// The body that the "/answer" route gives back.
	void setAnswer(std::string body);

private:
	std::unique_ptr<httplib::Server> server;
	std::thread thread;
	int port = 0;

	std::mutex mutex;
	std::condition_variable stopping;
	bool stopped = false;
	std::string answer;
};

/*
 * Runs NetworkTime against a loopback HTTP server and checks which answers become a time and which
 * become a failed reading. The fixture registers its routes and starts the server; ask() then
 * makes a client for one path and polls it to the end, and answer() first sets the body to serve.
 * Some readings go on into OfflineRules::settleStart, which turns them into paid seconds. With an
 * empty address no server is involved and an injected clock gives the time.
 */
#include "net/NetworkTime.h"

#include "net/LoopbackServer.h"
#include "net/OfflineRules.h"
#include "net/TimeAnswer.h"
#include "platform/Log.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

using net::NetworkTime;
using net::OfflineOutcome;
using net::OfflineRules;
using net::TimeReading;
using net::TimeSource;
using Clock = std::chrono::steady_clock;

namespace {

// The ten-second limit turns a request that never ends into a test failure instead of a hung run.
// ADD_FAILURE does not leave the function, so a default reading is returned after it.
TimeReading pollUntilDone(NetworkTime& time)
{
	const auto giveUp = Clock::now() + std::chrono::seconds(10);
	while (Clock::now() < giveUp) {
		// An empty optional means still running; a failed request arrives as a reading with ok
		// false, so it ends the loop too.
		if (auto reading = time.poll())
			return *reading;
		std::this_thread::sleep_for(std::chrono::milliseconds(2));
	}
	ADD_FAILURE() << "the time request never ended";
	return {};
}

class NetworkTimeTest : public ::testing::Test {
protected:
	// Handlers are registered before start(), because httplib does not lock its route tables
	// against a server already reading them.
	void SetUp() override
	{
		auto& routes = server.routes();
		routes.Get("/fail", [](const httplib::Request&, httplib::Response& r) { r.status = 500; });
		routes.Get("/moved", [](const httplib::Request&, httplib::Response& r) { r.set_redirect("https://example.com/t"); });
		routes.Get("/huge", [](const httplib::Request&, httplib::Response& r) {
			// The JSON is valid and its timestamp good, so the 10485760 bytes of padding are the
			// one ground for refusing it.
			r.set_content("{\"data\":{\"t\":\"1700000000\"},\"pad\":\"" + std::string(10 * 1024 * 1024, 'x') + "\"}", "application/json");
		});
		routes.Get("/slow", [this](const httplib::Request&, httplib::Response& r) {
			server.holdUntilStopped(std::chrono::seconds(5));
			r.set_content("{\"data\":{\"t\":\"1700000000\"}}", "application/json");
		});
		server.start();
	}

	// The injected clock returns 1, a value no case expects, so a reading taken from the system
	// clock instead of the server would show up.
	TimeReading ask(const std::string& path, double timeoutSeconds = 2.0)
	{
		NetworkTime time(server.url(path), [] { return int64_t{1}; });
		// EXPECT rather than ASSERT, since gtest's ASSERT macros return without a value and this
		// function must return a reading.
		EXPECT_TRUE(time.request(timeoutSeconds));
		return pollUntilDone(time);
	}

	TimeReading answer(const std::string& body)
	{
		server.setAnswer(body);
		return ask("/answer");
	}

	LoopbackServer server;
};

} // namespace

// Every answer the service could give, through the real request: only a
// well-formed timestamp in range is a time; everything else is the failure
// path, which pays nothing.
TEST_F(NetworkTimeTest, OnlyAWellFormedTimestampIsATime)
{
	struct Case {
		const char* what;
		std::string body;
		// Empty means the reading must fail and give a reason.
		std::optional<int64_t> seconds;
	};
	// A parser that recursed once per bracket without a limit could exhaust the stack on this.
	const std::string deep = std::string(10000, '[') + std::string(10000, ']');
	// The first ten digits are the seconds: 17000000001 gives 1700000000, while 99999999999 gives
	// 9999999999, which is above 2147483647 and fails. A float token fails even when its first ten
	// digits are good. In the padding rows the outer object counts as a level, so 31 arrays reach
	// depth 32 and pass, and 32 arrays reach 33 and fail.
	const std::vector<Case> cases = {
		{"good answer", R"({"data":{"t":"1700000000"}})", 1700000000},
		{"millisecond stamp: first ten digits", R"({"code":0,"data":{"t":"1700000000123"}})", 1700000000},
		{"11 digits", R"({"data":{"t":"17000000001"}})", 1700000000},
		{"11 digits whose first ten pass 2^31 - 1", R"({"data":{"t":"99999999999"}})", std::nullopt},
		{"number token", R"({"data":{"t":1700000000}})", 1700000000},
		{"number token past 64 bits, read by its literal", R"({"data":{"t":1700000000123456789012345}})", 1700000000},
		{"float token", R"({"data":{"t":1700000000.5}})", std::nullopt},
		{"float token with exponent", R"({"data":{"t":1.7e9}})", std::nullopt},
		{"t short", R"({"data":{"t":"170000000"}})", std::nullopt},
		{"non-digit", R"({"data":{"t":"17000000x0"}})", std::nullopt},
		{"leading blank", R"({"data":{"t":" 1700000000"}})", std::nullopt},
		{"negative string", R"({"data":{"t":"-1700000000"}})", std::nullopt},
		{"negative token", R"({"data":{"t":-1700000000}})", std::nullopt},
		{"zero", R"({"data":{"t":"0000000000"}})", std::nullopt},
		{"latest time that fits", R"({"data":{"t":"2147483647"}})", 2147483647},
		{"future time past 2^31 - 1", R"({"data":{"t":"4102444800"}})", std::nullopt},
		{"past time", R"({"data":{"t":"1000000000"}})", 1000000000},
		{"t missing", R"({"data":{}})", std::nullopt},
		{"t null", R"({"data":{"t":null}})", std::nullopt},
		{"t an object", R"({"data":{"t":{"s":"1700000000"}}})", std::nullopt},
		{"data an array", R"({"data":[{"t":"1700000000"}]})", std::nullopt},
		{"t at the top", R"({"t":"1700000000"})", std::nullopt},
		{"data written twice: the last counts", R"({"data":{"t":"1700000000"},"data":{"u":1}})", std::nullopt},
		{"non-JSON", "<html>busy</html>", std::nullopt},
		{"truncated JSON", R"({"data":{"t":"1700000000")", std::nullopt},
		{"empty", "", std::nullopt},
		{"deeply nested JSON", deep, std::nullopt},
		{"padding nested to the depth limit", R"({"data":{"t":"1700000000"},"pad":)" + std::string(31, '[') + std::string(31, ']') + "}", 1700000000},
		{"padding nested one past the limit", R"({"data":{"t":"1700000000"},"pad":)" + std::string(32, '[') + std::string(32, ']') + "}", std::nullopt},
	};
	for (const Case& c : cases) {
		const TimeReading reading = answer(c.body);
		ASSERT_EQ(reading.ok, c.seconds.has_value()) << c.what << ": " << reading.reason;
		if (c.seconds) {
			EXPECT_EQ(reading.seconds, *c.seconds) << c.what;
		} else {
			EXPECT_FALSE(reading.reason.empty()) << c.what;
		}
	}
}

TEST_F(NetworkTimeTest, FailedRequestsAreFailedReadings)
{
	const char* paths[] = {"/fail", "/moved", "/huge"};
	for (const char* path : paths) {
		const TimeReading reading = ask(path);
		EXPECT_FALSE(reading.ok) << path;
		// A failed request keeps Network as its source; it does not fall back to the system clock.
		EXPECT_EQ(reading.source, TimeSource::Network) << path;
	}
	const auto started = Clock::now();
	const TimeReading late = ask("/slow", 0.3);
	EXPECT_FALSE(late.ok);
	EXPECT_NE(late.reason.find("timed out"), std::string::npos) << late.reason;
	// Two seconds lies well above the 0.3 s timeout and below the handler's five-second hold, so
	// passing means the client gave up by itself.
	EXPECT_LT(Clock::now() - started, std::chrono::seconds(2));
}

TEST_F(NetworkTimeTest, TheRequestRunsWhileTheFrameLoopPolls)
{
	NetworkTime time(server.url("/slow"));
	const auto started = Clock::now();
	ASSERT_TRUE(time.request(NetworkTime::kQuitTimeoutSeconds));
	// request() must return without waiting for the answer, or the frame loop would stall.
	EXPECT_LT(Clock::now() - started, std::chrono::milliseconds(100));
	EXPECT_TRUE(time.busy());
	EXPECT_FALSE(time.poll());
	EXPECT_FALSE(time.request(NetworkTime::kQuitTimeoutSeconds)) << "one request at a time";
}

TEST(NetworkTime, WithNoAddressTheSystemClockServesAndTheLogSaysSo)
{
	std::vector<std::string> lines;
	platform::Log::setEnabled(true);
	// The line is copied into a string because a string_view does not own its text.
	platform::Log::setSink([&](platform::LogLevel, std::string_view line) { lines.emplace_back(line); });

	NetworkTime time("", [] { return int64_t{1700000123}; });
	EXPECT_TRUE(time.usesSystemClock());
	ASSERT_TRUE(time.request(NetworkTime::kStartTimeoutSeconds));
	// The clock's reading is there on the first poll, so no waiting loop is needed; the later poll
	// comes back empty because a reading is handed out once.
	const auto reading = time.poll();
	ASSERT_TRUE(reading);
	EXPECT_TRUE(reading->ok);
	EXPECT_EQ(reading->seconds, 1700000123);
	EXPECT_EQ(reading->source, TimeSource::SystemClock);
	EXPECT_FALSE(time.poll());

	NetworkTime broken("", [] { return int64_t{-5}; });
	broken.request(NetworkTime::kStartTimeoutSeconds);
	EXPECT_FALSE(broken.poll()->ok);

	// The sink refers to lines, so it is cleared before that local goes away.
	platform::Log::setSink({});
	platform::Log::setEnabled(false);
	ASSERT_FALSE(lines.empty());
	EXPECT_EQ(lines.front(), "Time::no time address is set; the system clock serves");
}

// A time far in the future or in the past is a time, but what it may pay is
// bounded: a jump ahead pays four hours at most, a jump back pays nothing.
TEST_F(NetworkTimeTest, FutureAndPastAnswersPayNoMoreThanTheCap)
{
	const int64_t stored = 1700000000;
	// 2100000000 - 1700000000 = 400000000 s are reported as elapsed, but 14400 are paid.
	const auto ahead = OfflineRules::settleStart(stored, answer(R"({"data":{"t":"2100000000"}})"));
	EXPECT_EQ(ahead.outcome, OfflineOutcome::Settled);
	EXPECT_EQ(ahead.elapsed, 400000000);
	EXPECT_EQ(ahead.paidSeconds, 4 * 3600);

	const auto behind = OfflineRules::settleStart(stored, answer(R"({"data":{"t":"1600000000"}})"));
	EXPECT_EQ(behind.outcome, OfflineOutcome::ClockBehind);
	EXPECT_EQ(behind.paidSeconds, 0);
	EXPECT_FALSE(behind.advanceTimers);
	EXPECT_FALSE(behind.storeTime) << "the stamp never moves backwards";

	// This stamp is out of range, so it fails while being read and settles as RequestFailed, not
	// as a jump ahead.
	const auto refused = OfflineRules::settleStart(stored, answer(R"({"data":{"t":"9999999999"}})"));
	EXPECT_EQ(refused.outcome, OfflineOutcome::RequestFailed);
	EXPECT_EQ(refused.paidSeconds, 0);
	EXPECT_FALSE(refused.storeTime);
}

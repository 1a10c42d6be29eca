/*
 * Drives the polled HTTP client against a local server and checks the one result that each request
 * ends in. The fixture registers a route for each kind of answer, fetch starts a request, and
 * pollUntilDone asks for the result until it comes. Other tests look at what surrounds a request:
 * timing out, being destroyed while running, and being refused for its address or its certificate.
 * The address parser is also tested directly, without a server.
 */
#include "net/HttpGet.h"

#include "net/HttpAddress.h"
#include "net/LoopbackServer.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <chrono>
#include <string>

using net::HttpAddress;
using net::HttpError;
using net::HttpGet;
using net::HttpResult;
using Clock = std::chrono::steady_clock;

namespace {

// Polls as the frame loop would, bounded so that a fault fails the test
// instead of hanging it.
HttpResult pollUntilDone(HttpGet& get)
{
	const auto giveUp = Clock::now() + std::chrono::seconds(10);
	while (Clock::now() < giveUp) {
		if (auto result = get.poll())
			return *result;
		std::this_thread::sleep_for(std::chrono::milliseconds(2));
	}
	// The empty result lets the caller run on to its own checks after the failure has been
	// recorded.
	ADD_FAILURE() << "the request never ended";
	return {};
}

// What start returns is ignored here, because a refused address also arrives as a result through
// poll.
HttpResult fetch(const std::string& url, double timeoutSeconds = 2.0)
{
	HttpGet get;
	get.start(url, {timeoutSeconds, HttpGet::kDefaultBodyCap});
	return pollUntilDone(get);
}

// GoogleTest builds a new fixture for each test, so each one has its own server and port. The
// routes are registered before start, ahead of the listening thread.
class HttpGetTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		auto& routes = server.routes();
		routes.Get("/good", [](const httplib::Request&, httplib::Response& r) { r.set_content("{\"data\":{\"t\":\"1700000000\"}}", "application/json"); });
		routes.Get("/fail", [](const httplib::Request&, httplib::Response& r) { r.status = 500; r.set_content("oops", "text/plain"); });
		// The target address is built when the request arrives, by which time start has set the
		// port.
		routes.Get("/moved", [this](const httplib::Request&, httplib::Response& r) { r.set_redirect(server.url("/good")); });
		routes.Get("/moved-tls", [](const httplib::Request&, httplib::Response& r) { r.set_redirect("https://example.com/"); });
		routes.Get("/huge", [](const httplib::Request&, httplib::Response& r) { r.set_content(std::string(10 * 1024 * 1024, '7'), "text/plain"); });
		routes.Get("/huge-chunked", [](const httplib::Request&, httplib::Response& r) {
			// No declared length: the cap has to hold while reading.
			r.set_chunked_content_provider("text/plain", [](size_t offset, httplib::DataSink& sink) {
				const std::string chunk(64 * 1024, '7');
				// The offset counts the bytes sent so far, so the stream ends by itself after 160
				// chunks of 64 KiB if the client keeps reading.
				if (offset >= 10u * 1024 * 1024) {
					sink.done();
					return true;
				}
				// Handing on the result of write stops the stream once the client has hung up.
				return sink.write(chunk.data(), chunk.size());
			});
		});
		routes.Get("/slow", [this](const httplib::Request&, httplib::Response& r) {
			server.holdUntilStopped(std::chrono::seconds(5));
			r.set_content("{}", "application/json");
		});
		// Exactly as long as the cap, which must still be accepted: the limit is inclusive.
		routes.Get("/at-cap", [](const httplib::Request&, httplib::Response& r) { r.set_content(std::string(HttpGet::kDefaultBodyCap, ' '), "text/plain"); });
		server.start();
	}

	LoopbackServer server;
};

} // namespace

TEST_F(HttpGetTest, EachAnswerGivesItsResult)
{
	struct Case {
		const char* path;
		HttpError error;
		int status;
	};
	// Redirects are reported and not followed, even when they lead to a good answer on the same
	// server. An oversized answer keeps its status 200, so the status alone does not tell success
	// from failure.
	const Case cases[] = {
		{"/good", HttpError::None, 200},
		{"/fail", HttpError::Status, 500},
		{"/moved", HttpError::Redirect, 302},
		{"/moved-tls", HttpError::Redirect, 302},
		{"/huge", HttpError::TooLarge, 200},
		{"/huge-chunked", HttpError::TooLarge, 200},
		{"/at-cap", HttpError::None, 200},
		{"/missing", HttpError::Status, 404},
	};
	for (const Case& c : cases) {
		const HttpResult result = fetch(server.url(c.path));
		EXPECT_EQ(result.error, c.error) << c.path << ": " << result.message;
		EXPECT_EQ(result.status, c.status) << c.path;
		if (c.error != HttpError::None) {
			EXPECT_TRUE(result.body.empty()) << c.path << ": a failed request hands on no body";
		}
	}
	// The table checks only that failures carry no body, so the bodies of two successes are
	// compared here.
	EXPECT_EQ(fetch(server.url("/good")).body, "{\"data\":{\"t\":\"1700000000\"}}");
	EXPECT_EQ(fetch(server.url("/at-cap")).body.size(), HttpGet::kDefaultBodyCap);
}

TEST_F(HttpGetTest, ASilentServerTimesOutWithoutHoldingTheFrameLoop)
{
	HttpGet get;
	const auto started = Clock::now();
	ASSERT_TRUE(get.start(server.url("/slow"), {0.3, HttpGet::kDefaultBodyCap}));
	EXPECT_LT(Clock::now() - started, std::chrono::milliseconds(100)) << "start must not wait for the answer";
	EXPECT_FALSE(get.poll());
	EXPECT_TRUE(get.running());
	// A second start is turned away while the first request runs and must not disturb it: the
	// timeout below still belongs to the slow route.
	EXPECT_FALSE(get.start(server.url("/good"), {}));

	const HttpResult result = pollUntilDone(get);
	EXPECT_EQ(result.error, HttpError::Timeout) << result.message;
	EXPECT_LT(Clock::now() - started, std::chrono::seconds(2));
	EXPECT_FALSE(get.poll()) << "a result is handed over once";
}

TEST_F(HttpGetTest, DestroyingARunningRequestDoesNotWaitForTheServer)
{
	const auto started = Clock::now();
	{
		// The inner block destroys the request while its answer is still outstanding.
		HttpGet get;
		get.start(server.url("/slow"), {10.0, HttpGet::kDefaultBodyCap});
		std::this_thread::sleep_for(std::chrono::milliseconds(50));
	}
	// The request allows 10 seconds and the handler holds for up to 5, so ending within 2 shows
	// that the destructor waited for neither.
	EXPECT_LT(Clock::now() - started, std::chrono::seconds(2));
}

TEST(HttpGet, RefusesUnsafeAddressesBeforeSendingAnything)
{
	const char* refused[] = {
		"http://example.com/time",        // plain http off this machine
		"http://10.0.0.1/time",
		"http://127.0.0.1.example.com/",  // a name, not the loopback
		"ftp://127.0.0.1/",
		"file:///etc/passwd",
		"https://user@example.com/",
		"https://exa mple.com/",
		"https://example.com:0/",
		"https://example.com:99999/",
		"https://[::1/",
		"",
	};
	for (const char* url : refused) {
		HttpGet get;
		EXPECT_FALSE(get.start(url, {}));
		// A refused address needs no waiting: the first poll already has the result, although
		// start returned false.
		const auto result = get.poll();
		ASSERT_TRUE(result) << url;
		EXPECT_EQ(result->error, HttpError::BadAddress) << url;
	}
}

TEST(HttpAddress, LoopbackIsTheOnlyPlainHttp)
{
	struct Case {
		const char* url;
		bool accepted;
		bool secure;
		const char* host;
		int port;
		const char* target;
	};
	const Case cases[] = {
		{"https://time.example.com/api/now?x=1", true, true, "time.example.com", 443, "/api/now?x=1"},
		{"https://time.example.com", true, true, "time.example.com", 443, "/"},
		{"http://127.0.0.1:8080/t", true, false, "127.0.0.1", 8080, "/t"},
		{"http://127.8.9.10/t#frag", true, false, "127.8.9.10", 80, "/t"},
		{"HTTP://LocalHost:81", true, false, "LocalHost", 81, "/"},
		{"http://[::1]:9000/t", true, false, "::1", 9000, "/t"},
		{"http://128.0.0.1/", false, false, "", 0, ""},
		{"http://[::2]/", false, false, "", 0, ""},
	};
	for (const Case& c : cases) {
		std::string error;
		const auto address = HttpAddress::parse(c.url, error);
		ASSERT_EQ(address.has_value(), c.accepted) << c.url << ": " << error;
		if (!address)
			continue;
		EXPECT_EQ(address->secure, c.secure) << c.url;
		EXPECT_EQ(address->host, c.host) << c.url;
		EXPECT_EQ(address->port, c.port) << c.url;
		EXPECT_EQ(address->target, c.target) << c.url;
	}
}

TEST(HttpGet, ASelfSignedCertificateIsRefused)
{
	// A throw-away key and certificate for 127.0.0.1 that no CA signed.
	EVP_PKEY* key = EVP_EC_gen("P-256");
	ASSERT_NE(key, nullptr);
	X509* cert = X509_new();
	// X.509 counts versions from zero, so 2 stands for version 3.
	X509_set_version(cert, 2);
	ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
	// Valid from now for an hour, so that the dates give no ground for the refusal.
	X509_gmtime_adj(X509_getm_notBefore(cert), 0);
	X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
	X509_set_pubkey(cert, key);
	X509_NAME* name = X509_get_subject_name(cert);
	X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
	// Subject and issuer are the same name, which together with signing by its own key makes the
	// certificate self-signed.
	X509_set_issuer_name(cert, name);
	ASSERT_GT(X509_sign(cert, key, EVP_sha256()), 0);

	int served = 0;
	{
		// The end of this block joins the server's thread, so the handler can no longer touch the
		// counter when it is read below. The certificate and key are freed after that as well.
		LoopbackServer server(std::make_unique<httplib::SSLServer>(cert, key));
		server.routes().Get("/good", [&](const httplib::Request&, httplib::Response& r) {
			++served;
			r.set_content("{\"data\":{\"t\":\"1700000000\"}}", "application/json");
		});
		server.start();
		const HttpResult result = fetch(server.url("/good", "https"));
		EXPECT_EQ(result.error, HttpError::Tls) << result.message;
		EXPECT_EQ(result.message, "SSLServerVerification") << "refused for its certificate, not for some other fault";
	}
	EXPECT_EQ(served, 0);
	X509_free(cert);
	EVP_PKEY_free(key);
}

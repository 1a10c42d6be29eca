// The services' settings file: a good file is read whole; a bad one leaves the
// defaults, a warning that names the member but never a secret, and the file
// untouched.

#include "ads/ServiceSettings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// Hex digits in both cases, so the good file below also shows that capitals are accepted and kept
// as written.
const char* const kKey = "0123456789abcdef0123456789ABCDEF";

// Reads in binary, so the comparison with the written text is byte for byte.
std::string readAll(const fs::path& file)
{
	std::ifstream in(file, std::ios::binary);
	std::ostringstream text;
	text << in.rdbuf();
	return text.str();
}

} // namespace

TEST(ServiceSettings, AGoodFileSetsEveryService)
{
	std::string error;
	// The raw string is cut in two to put kKey between the halves; everything else is literal
	// JSON.
	auto settings = ServiceSettings::Parse(std::string(R"({"timeURL":"https://time.example.com/now",
		"ads":{"service":"unavailable","appId":"1234567890","placementId":"1234567890123456","videoSeconds":3},
		"analytics":{"enabled":false,"appKey":")") + kKey + R"(","channel":"test"}})",
		error);
	ASSERT_TRUE(settings) << error;
	EXPECT_EQ(settings->timeURL, "https://time.example.com/now");
	EXPECT_EQ(settings->ads.service, "unavailable");
	EXPECT_EQ(settings->ads.appId, "1234567890");
	EXPECT_EQ(settings->ads.placementId, "1234567890123456");
	EXPECT_EQ(settings->ads.localVideoSeconds, 3.0);
	EXPECT_FALSE(settings->analytics.enabled);
	EXPECT_EQ(settings->analytics.appKey, kKey);

	// An object without members is a good file too, and each setting keeps its default.
	auto empty = ServiceSettings::Parse("{}", error);
	ASSERT_TRUE(empty);
	EXPECT_TRUE(empty->timeURL.empty()) << "no address: the system clock serves";
	EXPECT_EQ(empty->ads.service, "local");
	EXPECT_TRUE(empty->analytics.enabled);
}

TEST(ServiceSettings, ABadFileLeavesTheDefaultsAWarningAndTheFileItself)
{
	struct Case {
		std::string text;
		const char* names; // the warning names this
	};
	// Each text holds one mistake, and the warning must name it by the member's path or, when
	// there is no member, by what was expected. "timeUrl" fails for its letter case, a placement
	// id of 17 digits where 16 passed above, and the key for the Z after it. The last text has a
	// good app id and key before its empty channel, and the checks below expect these at their
	// defaults too: one bad member drops the whole file.
	const Case cases[] = {
		{"{\"timeURL\": ", "JSON"},
		{"[1, 2]", "one JSON object"},
		{R"({"timeUrl":"https://a.example/t"})", "timeUrl"},
		{R"({"timeURL":"http://time.example.com/now"})", "timeURL"},
		{R"({"timeURL":"file:///etc/passwd"})", "timeURL"},
		{R"({"timeURL":42})", "timeURL"},
		{R"({"ads":{"service":"remote"}})", "ads.service"},
		{R"({"ads":{"appId":"12345"}})", "ads.appId"},
		{R"({"ads":{"placementId":"12345678901234567"}})", "ads.placementId"},
		{R"({"ads":{"videoSeconds":-1}})", "ads.videoSeconds"},
		{R"({"ads":{"extra":1}})", "ads.extra"},
		{R"({"analytics":{"enabled":"yes"}})", "analytics.enabled"},
		{std::string(R"({"analytics":{"appKey":")") + kKey + "Z\"}}", "analytics.appKey"},
		{std::string(R"({"ads":{"appId":"1234567890"},"analytics":{"appKey":")") + kKey + R"(","channel":""}})",
			"analytics.channel"},
	};
	const fs::path folder = fs::temp_directory_path() / ("agency-settings-" + std::to_string(::getpid()));
	fs::create_directories(folder);
	const fs::path file = folder / ServiceSettings::kFileName;
	for (const Case& c : cases) {
		SCOPED_TRACE(c.text);
		{
			// The block closes the stream, so the text is on disk before Load reads it, and trunc
			// leaves nothing of a longer text from the case before.
			std::ofstream out(file, std::ios::binary | std::ios::trunc);
			out << c.text;
		}
		std::string warning;
		const ServiceSettings settings = ServiceSettings::Load(file, warning);
		EXPECT_NE(warning.find(c.names), std::string::npos) << warning;
		EXPECT_EQ(warning.find(kKey), std::string::npos) << "the key is never shown";
		// These ten digits are the whole good app id and also the start of the long placement id,
		// so one search covers both.
		EXPECT_EQ(warning.find("1234567890"), std::string::npos) << "nor the ids";
		EXPECT_TRUE(settings.timeURL.empty());
		EXPECT_EQ(settings.ads.service, "local");
		EXPECT_TRUE(settings.ads.appId.empty());
		EXPECT_TRUE(settings.analytics.appKey.empty());
		EXPECT_EQ(readAll(file), c.text) << "the bad file is kept as it was";
	}

	fs::remove(file);
	std::string warning;
	// The returned settings are not needed here; the fresh warning string must simply stay empty.
	ServiceSettings::Load(file, warning);
	EXPECT_TRUE(warning.empty()) << "a missing file is no mistake";
	fs::remove_all(folder);
}

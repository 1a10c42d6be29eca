/*
 * Turns the text of the settings file into a ServiceSettings, or falls back to the defaults with a
 * reason. Load checks that the file exists and is small, reads it whole and hands the text to
 * Parse. Parse works from the outside in: readable JSON, one object, known member names, then the
 * sections through ReadAds and ReadAnalytics. The helpers return false with the reason in the
 * shared `error`, and the first failure ends the parse.
 */
#include "ads/ServiceSettings.h"

#include "net/HttpAddress.h"
#include "net/JsonReader.h"

#include <algorithm>
#include <fstream>
#include <initializer_list>
#include <sstream>

using nlohmann::json;

namespace {

// A settings file is a few hundred bytes; anything near this is not one.
constexpr size_t kMaxBytes = 16 * 1024;

// `where` is the path put before the member's name in the message: key "foo" under "ads." is
// reported as "ads.foo", and the top level passes "".
bool OnlyKeys(const json& object, std::initializer_list<std::string_view> keys, const std::string& where,
	std::string& error)
{
	for (const auto& [key, value] : object.items()) {
		if (std::find(keys.begin(), keys.end(), key) == keys.end()) {
			error = "unknown member \"" + where + key + "\"";
			return false;
		}
	}
	return true;
}

bool Digits(const std::string& text, size_t count)
{
	// The plain range test does not depend on the locale, and takes any char value, which
	// std::isdigit does not.
	return text.size() == count && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool Hex(const std::string& text, size_t count)
{
	return text.size() == count && std::all_of(text.begin(), text.end(), [](char c) {
		return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
	});
}

// A missing member succeeds and leaves `out` alone, so the default already in it stays. A member
// that is present but null is refused like any other non-string.
bool ReadString(const json& object, const char* key, const std::string& where, std::string& out, std::string& error)
{
	auto found = object.find(key);
	if (found == object.end())
		return true;
	if (!found->is_string()) {
		error = "\"" + where + key + "\" must be a string";
		return false;
	}
	out = found->get<std::string>();
	return true;
}

bool ReadAds(const json& ads, AdSettings& out, std::string& error)
{
	if (!ads.is_object()) {
		error = "\"ads\" must be an object";
		return false;
	}
	if (!OnlyKeys(ads, {"service", "appId", "placementId", "videoSeconds"}, "ads.", error))
		return false;
	if (!ReadString(ads, "service", "ads.", out.service, error) || !ReadString(ads, "appId", "ads.", out.appId, error)
		|| !ReadString(ads, "placementId", "ads.", out.placementId, error))
		return false;
	// This also judges the default when "service" is left out, so the default in AdSettings must
	// be one of these two names.
	if (out.service != AdSettings::kLocal && out.service != AdSettings::kUnavailable) {
		error = "\"ads.service\" must be \"local\" or \"unavailable\"";
		return false;
	}
	// An empty id passes, so "appId": "" is accepted while "123" is refused; the placement id
	// follows the same rule.
	if (!out.appId.empty() && !Digits(out.appId, 10)) {
		error = "\"ads.appId\" must be 10 digits";
		return false;
	}
	if (!out.placementId.empty() && !Digits(out.placementId, 16)) {
		error = "\"ads.placementId\" must be 16 digits";
		return false;
	}
	if (auto seconds = ads.find("videoSeconds"); seconds != ads.end()) {
		// The type is tested first because get<double> throws on a string. Both ends are allowed,
		// and whole numbers such as 5 count as well as 2.5.
		if (!seconds->is_number() || seconds->get<double>() < 0 || seconds->get<double>() > 60) {
			error = "\"ads.videoSeconds\" must be a number from 0 to 60";
			return false;
		}
		out.localVideoSeconds = seconds->get<double>();
	}
	return true;
}

bool ReadAnalytics(const json& analytics, AnalyticsSettings& out, std::string& error)
{
	if (!analytics.is_object()) {
		error = "\"analytics\" must be an object";
		return false;
	}
	if (!OnlyKeys(analytics, {"enabled", "appKey", "channel"}, "analytics.", error))
		return false;
	if (auto enabled = analytics.find("enabled"); enabled != analytics.end()) {
		if (!enabled->is_boolean()) {
			error = "\"analytics.enabled\" must be true or false";
			return false;
		}
		out.enabled = enabled->get<bool>();
	}
	if (!ReadString(analytics, "appKey", "analytics.", out.appKey, error)
		|| !ReadString(analytics, "channel", "analytics.", out.channel, error))
		return false;
	if (!out.appKey.empty() && !Hex(out.appKey, 32)) {
		error = "\"analytics.appKey\" must be 32 hexadecimal digits";
		return false;
	}
	// Unlike the key, the channel may not be empty. The test runs even when the member is absent,
	// so the default has to satisfy it too.
	if (out.channel.empty() || out.channel.size() > 64) {
		error = "\"analytics.channel\" must be 1 to 64 characters";
		return false;
	}
	return true;
}

} // namespace

std::optional<ServiceSettings> ServiceSettings::Parse(std::string_view text, std::string& error)
{
	net::JsonLimits limits;
	limits.maxBytes = kMaxBytes;
	limits.maxDepth = 8;
	std::string reason;
	auto document = net::JsonReader::parse(text, limits, reason);
	if (!document) {
		error = "not readable JSON (" + reason + ")";
		return std::nullopt;
	}
	if (!document->is_object()) {
		error = "the settings must be one JSON object";
		return std::nullopt;
	}
	if (!OnlyKeys(*document, {"timeURL", "ads", "analytics"}, "", error))
		return std::nullopt;

	// Filled locally and returned only after the last check, so a failure in a later section
	// discards what earlier ones set.
	ServiceSettings settings;
	if (!ReadString(*document, "timeURL", "", settings.timeURL, error))
		return std::nullopt;
	if (!settings.timeURL.empty()) {
		std::string refused;
		// Only the verdict is used here; the setting keeps the address as text.
		if (!net::HttpAddress::parse(settings.timeURL, refused)) {
			error = "\"timeURL\" is refused: " + refused;
			return std::nullopt;
		}
	}
	if (auto ads = document->find("ads"); ads != document->end() && !ReadAds(*ads, settings.ads, error))
		return std::nullopt;
	if (auto analytics = document->find("analytics");
		analytics != document->end() && !ReadAnalytics(*analytics, settings.analytics, error))
		return std::nullopt;
	return settings;
}

ServiceSettings ServiceSettings::Load(const std::filesystem::path& file, std::string& warning)
{
	warning.clear();
	std::error_code code;
	if (!std::filesystem::exists(file, code))
		return {};
	// A failed size query ends here too: file_size then returns the largest uintmax_t, and `code`
	// is tested after it. A file of exactly 16384 bytes still passes.
	if (std::filesystem::file_size(file, code) > kMaxBytes || code) {
		warning = file.string() + ": too large to be a settings file; the defaults are used";
		return {};
	}
	std::ifstream in(file, std::ios::binary);
	std::ostringstream text;
	text << in.rdbuf();
	// The test is on `in`, not `text`: copying an empty file sets the fail bit of `text` only, so
	// an empty file goes on to Parse, while one that did not open stops here.
	if (!in) {
		warning = file.string() + ": cannot be read; the defaults are used";
		return {};
	}
	std::string error;
	auto settings = Parse(text.str(), error);
	if (!settings) {
		warning = file.string() + ": " + error + "; the defaults are used and the file is left as it is";
		return {};
	}
	return *settings;
}

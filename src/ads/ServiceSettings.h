#pragma once

// The settings file of the game's outside services, "settings.json" in the
// data folder: the network-time address, the ad service and its ids, the
// analytics switch, key and channel.
//
//   {"timeURL": "https://time.example.com/now",
//    "ads": {"service": "local", "appId": "1234567890", "placementId": "1234567890123456",
//            "videoSeconds": 5},
//    "analytics": {"enabled": true, "appKey": "<32 hexadecimal digits>", "channel": "test"}}
//
// Every member is optional. The file is read strictly: an unknown member, a
// value of the wrong type or form (an address HttpAddress refuses, ids that
// are not 10 and 16 digits, a key that is not 32 hexadecimal digits) makes the
// whole file count as absent, so the game runs on the defaults and says what
// was wrong. The file is never written by the game, so a bad one is never
// lost. Messages name members, never their values: the ids and the key are
// not logged or shown.

#include "ads/AdSettings.h"
#include "ads/AnalyticsSettings.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

struct ServiceSettings {
	static constexpr const char* kFileName = "settings.json";

	// Empty: the system clock serves.
	std::string timeURL;
	AdSettings ads;
	AnalyticsSettings analytics;

	// The settings in `text`, or nothing with the reason in `error`.
	static std::optional<ServiceSettings> Parse(std::string_view text, std::string& error);
	// The file's settings; the defaults when it is missing (no warning) or
	// bad (`warning` says why).
	static ServiceSettings Load(const std::filesystem::path& file, std::string& warning);
};

#pragma once

// The analytics settings read from the settings file: the switch, the
// service's application key and the channel. The key is handed to the service
// only; it is never logged or shown.

#include <string>

struct AnalyticsSettings {
	bool enabled = true;
	std::string appKey;
	std::string channel = "test";
};

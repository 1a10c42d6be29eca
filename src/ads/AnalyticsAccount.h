#pragma once

// The account the analytics events are filed under: a random id made once per
// install and kept in the preferences, so events from one device group
// together without using anything that identifies the device or the player.
// A missing or damaged value is replaced by a new id.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

class AnalyticsAccount {
public:
	static constexpr const char* kPreferenceKey = "analyticsAccount";

	using ReadPreference = std::function<std::optional<std::string>(std::string_view key)>;
	using WritePreference = std::function<void(std::string_view key, const std::string& value)>;

	// The stored id, or a new one that is stored first.
	static std::string load(const ReadPreference& read, const WritePreference& write);
	// 32 lower-case hexadecimal digits.
	static bool isValid(std::string_view id);
};

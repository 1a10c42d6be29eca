#pragma once

// The built-in analytics service: appends one JSON object per event, one per
// line, to "analytics.jsonl" in the data folder, so a session can be read back
// without a network. The application key is accepted and never written: the
// file is plain text on the device.
//
//   {"time":1700000000,"event":"reward","account":"…","amount":1,"source":"ad"}

#include "ads/AnalyticsService.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

class JsonLinesAnalytics : public AnalyticsService {
public:
	static constexpr const char* kFileName = "analytics.jsonl";

	using Clock = std::function<int64_t()>;

	JsonLinesAnalytics(std::filesystem::path dataFolder, Clock clock);

	void start(const std::string& appKey, const std::string& channel) override;
	void setAccount(const std::string& account) override;
	void onReward(double amount, const std::string& source) override;
	void onPurchase(const std::string& item, int quantity, double price) override;

	const std::filesystem::path& file() const;

private:
	template <class Fields>
	void append(const char* event, Fields fields);

	std::filesystem::path path;
	Clock clock;
	std::string account;
	bool failureLogged = false;
};

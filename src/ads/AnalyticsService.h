#pragma once

// A game analytics service as the game uses it: start it with the application
// key and a channel, set the account, and report a virtual-currency reward and
// an item purchase for each granted ad reward. Every call is fire-and-forget:
// nothing is returned and a service that fails only loses its event.

#include <string>

class AnalyticsService {
public:
	virtual ~AnalyticsService() = default;

	virtual void start(const std::string& appKey, const std::string& channel) = 0;
	virtual void setAccount(const std::string& account) = 0;
	virtual void onReward(double amount, const std::string& source) = 0;
	virtual void onPurchase(const std::string& item, int quantity, double price) = 0;
};

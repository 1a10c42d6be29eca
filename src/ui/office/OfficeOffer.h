#pragma once

// The main screen's answer to a press on the strip below the office floor: the window's
// "PublicPopup" offers the next office row for its diamond price; its confirm buys it and the
// result (bought, or too few diamonds) shows in the window's notice. At the largest office the
// popup says so and its confirm is disabled. Showing the offer hands the touches back to the
// office, which the popup's mask keeps away until the popup closes.

#include <cstdint>
#include <functional>
#include <string>

class MessageData;

class OfficeOffer {
public:
	static constexpr int32_t kMaxExpansions = 11;
	// Language texts of the offer.
	static constexpr int32_t kMaxText = 60234;
	static constexpr int32_t kAskText = 6104;
	static constexpr int32_t kDoneText = 60236;
	static constexpr int32_t kDiamondText = 60237;

	// How the window asks (title, whether confirm is enabled, what confirm does) and tells.
	struct Popup {
		std::function<void(const std::string& title, bool canConfirm, std::function<void()> confirm)> ask;
		std::function<void(const std::string& text)> notice;
	};

	explicit OfficeOffer(Popup popup);
	~OfficeOffer();
	OfficeOffer(const OfficeOffer&) = delete;
	OfficeOffer& operator=(const OfficeOffer&) = delete;

	void Listen();
	void OnExpandOffice(const MessageData* data);
	// The popup's confirm: buys the next row; false when nothing was bought.
	bool Buy();

private:
	Popup popup;
	bool listening = false;
};

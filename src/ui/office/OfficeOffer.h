#pragma once

// The main screen's answer to a press on the strip below the office floor: it offers the next
// office row for its diamond price, and a second press on the strip within a few seconds buys
// it, so diamonds are never spent by a single stray touch. The result (bought, too few
// diamonds, or the office already at its largest) shows in the floating tip. Either way the
// office takes touches again afterwards.

#include <cstdint>
#include <functional>
#include <string>

class MessageData;

class OfficeOffer {
public:
	static constexpr double kConfirmSeconds = 4.0;
	static constexpr int32_t kMaxExpansions = 11;
	// The texts of the offer and its answers.
	static constexpr int32_t kLargestText = 60234;
	static constexpr int32_t kOfferText = 60235;
	static constexpr int32_t kDoneText = 60236;
	static constexpr int32_t kNoDiamondsText = 60237;

	// Shows a text in the window's tip.
	explicit OfficeOffer(std::function<void(const std::string&)> tip);
	~OfficeOffer();
	OfficeOffer(const OfficeOffer&) = delete;
	OfficeOffer& operator=(const OfficeOffer&) = delete;

	void Listen();
	void OnExpandOffice(const MessageData* data);
	bool Asking() const;

private:
	std::function<void(const std::string&)> tip;
	double askedAt = -1.0;
	bool listening = false;
};

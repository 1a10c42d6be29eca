#pragma once

// The rewarded-ad flow between the windows and an ad service. A window asks
// for an ad with the reward it wants; the flow records that request as pending
// and asks the service to show a video. The service's notices are queued (they
// may arrive on another thread) and handled on the main thread in `update`,
// once a frame: an Earned notice grants the pending request once and clears
// it; a Closed notice clears it and grants nothing. A notice with no pending
// request (a duplicate, or one nobody asked for) grants nothing, so a service
// that reports twice cannot pay twice.
//
// With the debug switch on no service is used and a request is granted at
// once. The granting itself is the caller's (the managers that pay).

#include "ads/AdNoticeQueue.h"
#include "ads/AdService.h"
#include "ads/RewardRequest.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class RewardAdFlow {
public:
	using Grant = std::function<void(const RewardRequest& request)>;

	enum class ShowResult {
		Granted,     // debug switch: paid at once
		Showing,     // the video runs; the grant follows its Earned notice
		Unavailable, // no ad service
		NotLoaded,   // no video ready; a new one is being loaded
		Busy,        // an ad is already showing
	};

	// `service` may be null (unavailable); it must outlive the flow.
	RewardAdFlow(AdService* service, std::string appId, std::string placementId, bool debug, Grant grant);
	~RewardAdFlow();
	RewardAdFlow(const RewardAdFlow&) = delete;
	RewardAdFlow& operator=(const RewardAdFlow&) = delete;

	// At start: initialise the service and load a video (not with the debug
	// switch), then load once more if none is loaded yet.
	void start();
	ShowResult show(const RewardRequest& request);
	// The main thread, once a frame.
	void update();

	const std::optional<RewardRequest>& pending() const;
	bool available() const;

private:
	void loadIfNeeded();

	AdService* service;
	std::string appId;
	std::string placementId;
	bool debug;
	Grant grant;
	// Shared with the service's listener, which may run after the flow is gone.
	std::shared_ptr<AdNoticeQueue> queue = std::make_shared<AdNoticeQueue>();
	std::optional<RewardRequest> request;
};

/*
 * Takes one reward request at a time from asking to payment. show records the request and starts
 * the video, the service's listener queues the notice, and update, run once a frame, matches it to
 * the request and grants or drops it. A new video is then loaded if none is ready.
 */
#include "ads/RewardAdFlow.h"

#include "platform/Log.h"

using platform::Log;

RewardAdFlow::RewardAdFlow(AdService* service, std::string appId, std::string placementId, bool debug, Grant grant)
	: service(service), appId(std::move(appId)), placementId(std::move(placementId)), debug(debug), grant(std::move(grant))
{
	// Captures the queue and not the flow, so a report from another thread touches nothing but the
	// locked queue.
	if (this->service)
		this->service->setListener([queue = queue](AdNotice notice) { queue->push(notice); });
}

RewardAdFlow::~RewardAdFlow()
{
	if (service)
		service->setListener({});
}

bool RewardAdFlow::available() const
{
	return debug || service != nullptr;
}

const std::optional<RewardRequest>& RewardAdFlow::pending() const
{
	return request;
}

void RewardAdFlow::start()
{
	if (debug || !service)
		return;
	service->initialise(appId);
	service->loadRewardedVideo(placementId);
	loadIfNeeded();
}

void RewardAdFlow::loadIfNeeded()
{
	if (service && !debug && !service->isLoaded())
		service->loadRewardedVideo(placementId);
}

RewardAdFlow::ShowResult RewardAdFlow::show(const RewardRequest& wanted)
{
	if (debug) {
		// Runs the grant inside show, before it returns, and leaves no pending request.
		if (grant)
			grant(wanted);
		return ShowResult::Granted;
	}
	if (!service) {
		Log::warning("Reward", "no ad service; the reward ad is unavailable");
		return ShowResult::Unavailable;
	}
	// A second request would overwrite the one the running video is to pay for.
	if (request)
		return ShowResult::Busy;
	if (!service->isLoaded()) {
		// Even if this load finishes at once, the caller gets NotLoaded and has to ask again.
		loadIfNeeded();
		return ShowResult::NotLoaded;
	}
	Log::info("Reward", "播广告");
	request = wanted;
	if (!service->show()) {
		// Withdrawn because no notice follows a failed show; left in place, it would make later
		// calls return Busy.
		request.reset();
		loadIfNeeded();
		return ShowResult::NotLoaded;
	}
	return ShowResult::Showing;
}

void RewardAdFlow::update()
{
	// drain hands over a separate list, so notices pushed during a grant wait for the next update.
	for (AdNotice notice : queue->drain()) {
		if (!request) {
			Log::warning("Reward", "an ad notice with no reward asked for; nothing is granted");
			continue;
		}
		// Cleared before granting, so a grant that asks for the next ad starts afresh.
		const RewardRequest done = *request;
		request.reset();
		if (notice == AdNotice::Earned) {
			if (grant)
				grant(done);
		} else {
			Log::info("Reward", "the ad was closed before its end; nothing is granted");
		}
		loadIfNeeded();
	}
}

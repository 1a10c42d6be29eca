#pragma once

// Carries ad-service notices from whatever thread the service reports on to
// the main thread, which drains the queue once a frame. Granting a reward
// touches every manager, so it must never run on the service's thread.

#include "ads/AdNotice.h"

#include <deque>
#include <mutex>
#include <vector>

class AdNoticeQueue {
public:
	// Any thread.
	void push(AdNotice notice);
	// The main thread: everything pushed so far, oldest first.
	std::vector<AdNotice> drain();

private:
	std::mutex mutex;
	std::deque<AdNotice> notices;
};

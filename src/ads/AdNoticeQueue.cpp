/*
 * One mutex covers both methods, so drain copies and clears without losing a notice pushed
 * meanwhile.
 */
#include "ads/AdNoticeQueue.h"

void AdNoticeQueue::push(AdNotice notice)
{
	std::lock_guard lock(mutex);
	notices.push_back(notice);
}

std::vector<AdNotice> AdNoticeQueue::drain()
{
	std::lock_guard lock(mutex);
	std::vector<AdNotice> out(notices.begin(), notices.end());
	notices.clear();
	return out;
}

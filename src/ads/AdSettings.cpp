/*
 * Maps the configured service name to an object; a null result means that no ads can be shown.
 */
#include "ads/AdSettings.h"

#include "ads/LocalAdService.h"
#include "platform/Log.h"

std::unique_ptr<AdService> AdSettings::createService() const
{
	if (service == kLocal)
		return std::make_unique<LocalAdService>(localVideoSeconds);
	if (service != kUnavailable)
		platform::Log::warning("Reward", "unknown ad service \"{0}\"; ads are unavailable", service);
	return nullptr;
}

#pragma once

// The ad settings read from the settings file: which service shows ads
// ("local", the built-in one, or "unavailable": none is loaded and every ad
// request is refused), the ad network's application and placement ids, and
// the built-in video's length. The ids are passed to the service only; they
// are never logged or shown.

#include "ads/AdService.h"

#include <memory>
#include <string>

struct AdSettings {
	static constexpr const char* kLocal = "local";
	static constexpr const char* kUnavailable = "unavailable";

	std::string service = kLocal;
	std::string appId;
	std::string placementId;
	double localVideoSeconds = 5.0;

	// The chosen service, or none for "unavailable" (and for an unknown name,
	// which is logged).
	std::unique_ptr<AdService> createService() const;
};

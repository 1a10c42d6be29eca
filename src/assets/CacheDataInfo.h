#pragma once

// One entry of the asset cache: the asset, the path it was asked for under,
// and when it was last used (seconds since the asset manager was made).

#include "assets/AssetData.h"

#include <memory>
#include <string>

class CacheDataInfo {
public:
	double StartTick = 0;
	std::shared_ptr<const AssetData> CacheObj;
	std::string CacheName;
};

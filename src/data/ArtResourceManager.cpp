/*
 * Looks pictures up in the dictionary that the art table's loader assigns; a miss on id 0 is not
 * logged.
 */
#include "data/ArtResourceManager.h"

#include "platform/Log.h"

ArtResourceManager& ArtResourceManager::Instance()
{
	static ArtResourceManager instance;
	return instance;
}

std::string ArtResourceManager::GetResource(int32_t id) const
{
	const ArtResourceInfo* info = itemDic.find(id);
	if (!info) {
		if (id != 0)
			platform::Log::warning("Asset", "不存在该ID:{0}", id);
		return {};
	}
	return info->url;
}

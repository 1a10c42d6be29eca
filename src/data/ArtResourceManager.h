#pragma once

// The art lookup: art id -> the name of a picture inside a UI package, which
// the caller prefixes with the package address. One object for the whole run,
// created on first use (the art table's loader is the first to ask).

#include "data/ArtResourceData.h"

#include "platform/OrderedMap.h"

#include <string>

class ArtResourceManager {
public:
	static ArtResourceManager& Instance();

	// The picture of an art id; an unknown id logs "不存在该ID:" with the id
	// and gives the empty text, which callers treat as "no picture".
	std::string GetResource(int32_t id) const;

public:
	platform::OrderedMap<int32_t, ArtResourceInfo> itemDic;
};

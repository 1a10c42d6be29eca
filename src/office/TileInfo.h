#pragma once

// One content of the office: the cell it stands on, and the streamer or the furniture. The
// references are the records the roster and the item manager's in-use table hold, so the same
// streamer is one object in the roster, the live room and the office.

#include "economy/Item.h"
#include "hero/Hero.h"
#include "office/TileType.h"

#include <cstdint>
#include <memory>
#include <vector>

class TileInfo {
public:
	std::vector<int32_t> posArray;
	int32_t Id = 0;
	TileType type = TileType::none;
	std::shared_ptr<Hero> hero;
	std::shared_ptr<Item> item;
};

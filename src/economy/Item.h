#pragma once

// One kind of thing the player holds: a currency balance, a bag stack, or the furniture of one
// id placed in the office. It keeps its own copies of its table row and furniture-bonus row,
// taken when it is made, which travel with it into the save. Records are shared: the same
// record may sit in the bag and in the office's in-use table.

#include "data/ItemBuffData.h"
#include "data/ItemData.h"

#include <cstdint>

class Item {
public:
	Item() = default;
	// A fresh record of one unit; `row` (may be null) says whether a bonus row applies.
	Item(int32_t id, const ItemInfo* row);

	bool HasBuff() const;

public:
	ItemInfo info;
	ItemBuffInfo buffInfo;
	int32_t id = 0;
	int32_t price = 0;
	int32_t gotOrder = 0;
	int64_t nums = 0;
	int32_t useNums = 0;
};

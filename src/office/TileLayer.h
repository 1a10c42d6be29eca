#pragma once

// One layer of the office's tilemap as a model: which tile asset (by its name, e.g.
// "Hero_G/hero_1001") stands on which cell, and the sorting order of the object the tile makes
// there (-y, so lower rows draw in front). The office view draws what this holds.

#include "office/Cell.h"

#include "platform/OrderedMap.h"

#include <cstdint>
#include <string>

class TileLayer {
public:
	struct Entry {
		std::string tile;
		int32_t sortingOrder = 0;
		// The picture shown on the cell's object (furniture shows its item picture).
		std::string sprite;

		bool operator==(const Entry&) const = default;
	};

	void SetTile(const Cell& cell, std::string tile);
	void SetSprite(const Cell& cell, std::string sprite);
	void Clear(const Cell& cell);
	void ClearAll();
	const Entry* GetTile(const Cell& cell) const;
	std::size_t Count() const;

	static int32_t SortingOrder(const Cell& cell);

private:
	platform::OrderedMap<Cell, Entry, Cell::Hash> tiles;
};

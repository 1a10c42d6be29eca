#pragma once

// The object a placed content's tile makes in its cell: a child of the office grid named after
// the tile, with the picture it shows and its sorting order (-y of its cell, so contents on
// lower rows draw in front of those above them). Each change of order is logged under "Map".

#include "office/Cell.h"

#include "platform/Behaviour.h"

#include <cstdint>
#include <string>

class MapGObj : public platform::Behaviour {
public:
	void SetCell(const Cell& cell);
	void SetSortingOrder(int32_t order);
	int32_t SortingOrder() const { return sortingOrder; }

public:
	bool isItem = false;
	std::string tile;
	// The picture on the object (furniture shows its item picture).
	std::string sprite;
	Cell cell;

private:
	int32_t sortingOrder = 0;
};

#pragma once

// The reward rows a goal's table row carries (item id and amount per row),
// stored as a two-dimensional int array of two columns, and the check that
// every row names an item of the item table with an amount of at least 0.
// The achievement and codex records share it.

#include "save/GraphBuilder.h"
#include "save/GraphReader.h"

#include "data/PackedText.h"

#include <string>

class RewardGrid {
public:
	static nrbf::Value Value(GraphBuilder& b, const PackedText::Pairs& rows);
	// A null or a grid of other than two columns is a shape error.
	static PackedText::Pairs Read(GraphReader& r, const nrbf::Value& v, const std::string& where);
	// What is wrong with the rows, or an empty text.
	static std::string Problem(const PackedText::Pairs& rows, const std::string& where);
};

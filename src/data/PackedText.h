#pragma once

// The packed cell formats of the design tables: lists separated by ";" whose
// entries may be tuples separated by ":", all numbers decimal and whole-cell
// strict. Each parser returns nothing and says why in `reason` when the cell
// is not in its format, so the loader can name the row and field.
//
//   id list        "1;2;3"          -> {1, 2, 3}   ("0" is {0}, not empty)
//   reward list    "1:100;2:5"      -> {{1, 100}, {2, 5}}  (id and count)
//   pair list      "0:3001;1:3002"  -> the same shape (a level's dialogue)
//   triple list    "1:10:50;2:1:50" -> {{1, 10, 50}, {2, 1, 50}}
//   number lists   "1:2:3;4"        -> {{1, 2, 3}, {4}}
//   attribute pair "3:120"          -> {3, 120}
//   fixed list     "2500;10000"     -> {0.25, 1.0}  (ten-thousandths)
//   text-id list   "5001;5002"      -> {5001, 5002} ("0" alone is empty)
//   path list      "a;b"            -> {"a", "b"}   (empty cell is empty)
// An empty cell, an empty entry ("1;;2", "1;") or a blank anywhere is refused.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class PackedText {
public:
	using Pairs = std::vector<std::array<int32_t, 2>>;
	using Triples = std::vector<std::array<int32_t, 3>>;
	using Lists = std::vector<std::vector<int32_t>>;

	// The list formats.
	static std::optional<std::vector<int32_t>> IdList(std::string_view text, std::string& reason);
	static std::optional<Pairs> RewardList(std::string_view text, std::string& reason);
	static std::optional<Pairs> PairList(std::string_view text, std::string& reason);
	static std::optional<Triples> TripleList(std::string_view text, std::string& reason);
	static std::optional<Lists> NumberLists(std::string_view text, std::string& reason);
	static std::optional<std::array<int32_t, 2>> AttributeValue(std::string_view text, std::string& reason);
	static std::optional<std::vector<float>> FixedList(std::string_view text, std::string& reason);
	static std::optional<std::vector<int32_t>> TextIdList(std::string_view text, std::string& reason);
	static std::vector<std::string> PathList(std::string_view text);

	// Fixed-point fields: ratios in ten-thousandths, durations in hundredths of a second.
	static float TenThousandths(int32_t stored);
	static float Hundredths(int32_t stored);
};

/*
 * Stores rows of item id and amount as a two-column integer grid, reads them back and checks them
 * against the item table. Read looks only at the stored shape, so unknown ids and negative amounts
 * pass until Problem is run on its result.
 */
#include "save/RewardGrid.h"

#include "data/ItemData.h"

namespace {

const NetType kIntGrid = NetType::arrayOf(NetType::int32(), 2);

} // namespace

nrbf::Value RewardGrid::Value(GraphBuilder& b, const PackedText::Pairs& rows)
{
	std::vector<nrbf::Value> cells;
	cells.reserve(rows.size() * 2);
	for (const auto& row : rows) {
		// Cells go row by row: {7, 2} and {9, 1} become 7, 2, 9, 1 with lengths 2 and 2.
		cells.push_back(nrbf::Value::int32(row[0]));
		cells.push_back(nrbf::Value::int32(row[1]));
	}
	return b.array(kIntGrid, {static_cast<int32_t>(rows.size()), 2}, std::move(cells));
}

PackedText::Pairs RewardGrid::Read(GraphReader& r, const nrbf::Value& v, const std::string& where)
{
	PackedText::Pairs rows;
	std::vector<int32_t> lengths;
	auto cells = r.array(v, kIntGrid, where, &lengths);
	// A type mismatch lands here too, but fail keeps the first error, so the more exact message
	// survives.
	if (!cells) {
		r.fail(where + ": holds null");
		return rows;
	}
	if (lengths.size() != 2 || lengths[1] != 2) {
		r.fail(where + ": not a grid of item and amount");
		return rows;
	}
	for (std::size_t i = 0; i + 1 < cells->size(); i += 2)
		rows.push_back({r.asInt32((*cells)[i], where), r.asInt32((*cells)[i + 1], where)});
	return rows;
}

std::string RewardGrid::Problem(const PackedText::Pairs& rows, const std::string& where)
{
	for (std::size_t i = 0; i < rows.size(); ++i) {
		std::string at = where + "[" + std::to_string(i) + "]";
		if (!ItemData::Instance().dic.contains(rows[i][0]))
			return at + ": the item " + std::to_string(rows[i][0]) + " is not in the item table";
		if (rows[i][1] < 0)
			return at + ": the amount " + std::to_string(rows[i][1]) + " is below 0";
	}
	return {};
}

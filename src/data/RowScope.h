#pragma once

// One raw row while its loader turns it into a record: it knows where the row
// came from, so every packed-cell parse and every text or art lookup that goes
// wrong becomes a DataError naming the file, line, row id and field.
// `LoadRows` walks a table in asset order, refuses a repeated id, and sends each
// row's mistakes to the report (a bad row is left out when collecting).

#include "data/DataConfig.h"
#include "data/DataError.h"
#include "data/LoadReport.h"
#include "data/PackedText.h"

#include <fmt/format.h>

#include <array>
#include <string>
#include <unordered_map>
#include <vector>

class RowScope {
public:
	RowScope(std::string file, int line, int32_t id);

	DataError Error(const std::string& field, const std::string& reason) const;

	// Packed cells; each throws a DataError for `field` when the cell is malformed.
	std::vector<int32_t> Ids(const std::string& field, const std::string& text) const;
	PackedText::Pairs Rewards(const std::string& field, const std::string& text) const;
	PackedText::Pairs Pairs(const std::string& field, const std::string& text) const;
	PackedText::Triples Triples(const std::string& field, const std::string& text) const;
	PackedText::Lists Lists(const std::string& field, const std::string& text) const;
	std::array<int32_t, 2> AttributeValue(const std::string& field, const std::string& text) const;
	std::vector<float> Fixed(const std::string& field, const std::string& text) const;

	// Text and art ids, resolved now; an unknown id (other than 0) is an error.
	std::string Text(const std::string& field, int32_t id) const;
	std::vector<std::string> Texts(const std::string& field, const std::string& text) const;
	std::vector<int32_t> TextIds(const std::string& field, const std::string& text) const;
	std::string Art(const std::string& field, int32_t id) const;

public:
	std::string file;
	int line = 0;
	int32_t id = 0;
};

template <class Row, class Fn>
void LoadRows(LoadReport& report, Fn&& build)
{
	const DataConfig<Row>& config = DataConfig<Row>::Instance();
	std::unordered_map<int32_t, int> firstLine;
	for (std::size_t i = 0; i < config.DataList.size(); ++i) {
		const Row& row = config.DataList[i];
		RowScope at(DataConfig<Row>::FileName(), config.LineOf(i), row.id);
		try {
			auto [seen, fresh] = firstLine.emplace(row.id, at.line);
			if (!fresh)
				throw at.Error("id", fmt::format("duplicate id {0} (first on line {1})", row.id, seen->second));
			build(row, at);
		} catch (const DataError& error) {
			report.fail(error);
		}
	}
}

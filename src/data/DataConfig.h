#pragma once

// A design table asset: the raw rows of one table in asset order (`DataList`),
// read from "<tables folder>/<asset class>.tsv". Each table's asset class is
// this template over its row class (`HeroConfig` is `DataConfig<HeroItem>`).
// The row class names its asset (`kAsset`) and its columns; `Load` holds the
// file to those columns and turns number cells into ints, so a loader only
// ever sees well-formed raw rows.

#include "data/DataError.h"
#include "data/LoadReport.h"
#include "data/TableColumn.h"
#include "data/TableFile.h"

#include "platform/NumberText.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

template <class Row>
class DataConfig {
public:
	// The one asset of this table.
	static DataConfig& Instance();

	// Replaces the rows with those of the table file in `folder`. Mistakes go
	// to `report`; in Collect mode a bad row is left out and the rest kept.
	void Load(const std::filesystem::path& folder, LoadReport& report);

	// Authoring and look-up.
	void AddItem(Row row, int line = 0);
	const Row* GetItemById(int32_t id) const;
	// The file line a row came from (0 for added rows).
	int LineOf(std::size_t index) const;

	static std::string FileName();

public:
	std::vector<Row> DataList;

private:
	Row readRow(const TableFile::Line& line) const;

private:
	std::vector<int> lines;
};

template <class Row>
DataConfig<Row>& DataConfig<Row>::Instance()
{
	static DataConfig instance;
	return instance;
}

template <class Row>
std::string DataConfig<Row>::FileName()
{
	return std::string(Row::kAsset) + ".tsv";
}

template <class Row>
void DataConfig<Row>::Load(const std::filesystem::path& folder, LoadReport& report)
{
	DataList.clear();
	lines.clear();
	const std::string file = FileName();
	TableFile table;
	try {
		table = TableFile::Read(folder / file);
	} catch (const DataError& error) {
		report.fail(error);
		return;
	}

	const auto& columns = Row::Columns();
	std::vector<std::string> expected;
	for (const auto& column : columns)
		expected.emplace_back(column.name);
	if (table.header != expected) {
		std::string names = fmt::format("{0}", fmt::join(expected, ", "));
		for (const std::string& name : expected) {
			if (std::find(table.header.begin(), table.header.end(), name) == table.header.end()) {
				report.fail(DataError(file, 1, std::nullopt, name, fmt::format("column missing from the header (columns: {0})", names)));
				return;
			}
		}
		for (const std::string& name : table.header) {
			if (std::find(expected.begin(), expected.end(), name) == expected.end()) {
				report.fail(DataError(file, 1, std::nullopt, name, fmt::format("unknown column (columns: {0})", names)));
				return;
			}
		}
		report.fail(DataError(file, 1, std::nullopt, "", fmt::format("columns repeated or out of order (columns: {0})", names)));
		return;
	}

	for (const TableFile::Line& line : table.rows) {
		try {
			AddItem(readRow(line), line.number);
		} catch (const DataError& error) {
			report.fail(error);
		}
	}
}

template <class Row>
Row DataConfig<Row>::readRow(const TableFile::Line& line) const
{
	const std::string file = FileName();
	const auto& columns = Row::Columns();
	std::optional<int32_t> id = platform::NumberText::parseInt32(line.cells.empty() ? "" : line.cells[0]);
	if (line.cells.size() != columns.size()) {
		throw DataError(file, line.number, id, "",
			fmt::format("{0} cells where the header has {1}", line.cells.size(), columns.size()));
	}
	Row row;
	for (std::size_t i = 0; i < columns.size(); ++i) {
		const std::string& cell = line.cells[i];
		const std::string field(columns[i].name);
		if (auto text = std::get_if<std::string Row::*>(&columns[i].member)) {
			TableFile::AssignText(row.*(*text), cell);
			continue;
		}
		auto number = platform::NumberText::parseInt32(cell);
		if (!number) {
			std::string reason = cell.empty() ? "empty; a number is required"
							  : fmt::format("'{0}' is not a whole number in the 32-bit range", cell);
			throw DataError(file, line.number, i == 0 ? std::nullopt : id, field, reason);
		}
		row.*std::get<int32_t Row::*>(columns[i].member) = *number;
	}
	return row;
}

template <class Row>
void DataConfig<Row>::AddItem(Row row, int line)
{
	DataList.push_back(std::move(row));
	lines.push_back(line);
}

template <class Row>
const Row* DataConfig<Row>::GetItemById(int32_t id) const
{
	for (const Row& row : DataList) {
		if (row.id == id)
			return &row;
	}
	return nullptr;
}

template <class Row>
int DataConfig<Row>::LineOf(std::size_t index) const
{
	return index < lines.size() ? lines[index] : 0;
}

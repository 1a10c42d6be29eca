/*
 * Gives a test its own copy of a fixture folder, lets it damage the tables there and deletes the
 * copy afterwards. The cell, row and column changes go through one routine that reads a table into
 * memory, runs a callback on the lines and writes the result back. The fixture itself is never
 * written to, so tests cannot disturb each other.
 */
#include "TableCopy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <unistd.h>

namespace {

std::filesystem::path tablePath(const std::filesystem::path& folder, const std::string& table)
{
	return folder / (table + ".tsv");
}

} // namespace

TableCopy::TableCopy(const std::string& fixture)
{
	static std::atomic<int> counter{0};
	// The process id separates test programs running at the same time, and the counter separates
	// copies within one program. Clearing the folder first removes leftovers from an earlier
	// process that had the same id.
	root = std::filesystem::temp_directory_path()
		/ ("agency-data-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
	std::filesystem::remove_all(root);
	std::filesystem::create_directories(root);
	tables = root / "tables";
	std::filesystem::copy(std::filesystem::path(AGENCY_FIXTURES_DIR) / "data" / fixture, tables);
}

TableCopy::~TableCopy()
{
	// The error_code overload reports failure without throwing, which matters inside a destructor.
	std::error_code ignored;
	std::filesystem::remove_all(root, ignored);
}

const std::filesystem::path& TableCopy::folder() const
{
	return tables;
}

void TableCopy::edit(const std::string& table, const std::function<void(Lines&)>& change)
{
	std::ifstream in(tablePath(folder(), table));
	if (!in)
		throw std::runtime_error("no fixture table " + table);
	Lines lines;
	std::string line;
	while (std::getline(in, line)) {
		std::vector<std::string> cells;
		std::stringstream split(line);
		std::string cell;
		while (std::getline(split, cell, '\t'))
			cells.push_back(cell);
		// getline gives no last cell after a closing tab: "2\t" would yield just "2". The empty
		// cell is added back so the row keeps its width.
		if (!line.empty() && line.back() == '\t')
			cells.emplace_back();
		lines.push_back(cells);
	}
	in.close();
	change(lines);
	std::ofstream out(tablePath(folder(), table), std::ios::binary | std::ios::trunc);
	for (const auto& cells : lines) {
		for (std::size_t i = 0; i < cells.size(); ++i)
			out << (i ? "\t" : "") << cells[i];
		out << '\n';
	}
}

void TableCopy::set(const std::string& table, const std::string& id, const std::string& field, const std::string& value)
{
	edit(table, [&](Lines& lines) {
		const auto& header = lines.at(0);
		auto column = std::find(header.begin(), header.end(), field);
		// A failed assertion returns from this lambda alone, so edit still writes the lines back,
		// unchanged.
		ASSERT_NE(column, header.end()) << table << " has no column " << field;
		for (std::size_t i = 1; i < lines.size(); ++i) {
			if (lines[i].at(0) == id) {
				lines[i].at(static_cast<std::size_t>(column - header.begin())) = value;
				return;
			}
		}
		FAIL() << table << " has no row " << id;
	});
}

void TableCopy::removeRow(const std::string& table, const std::string& id)
{
	edit(table, [&](Lines& lines) {
		std::erase_if(lines, [&](const std::vector<std::string>& cells) { return cells.at(0) == id; });
	});
}

void TableCopy::removeColumn(const std::string& table, const std::string& field)
{
	edit(table, [&](Lines& lines) {
		// Kept as an index because the first erase changes the header row, which would invalidate
		// an iterator into it.
		auto column = std::find(lines.at(0).begin(), lines.at(0).end(), field) - lines.at(0).begin();
		for (auto& cells : lines)
			cells.erase(cells.begin() + column);
	});
}

void TableCopy::removeTable(const std::string& table)
{
	std::filesystem::remove(tablePath(folder(), table));
}

void TableCopy::writeRaw(const std::string& table, const std::string& text)
{
	std::ofstream out(tablePath(folder(), table), std::ios::binary | std::ios::trunc);
	out << text;
}

#include "data/TableFile.h"

#include "data/DataError.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>

namespace {

// Offset of the first byte that does not start or continue a well-formed UTF-8
// sequence (overlong forms, surrogates and values past U+10FFFF included).
std::optional<std::size_t> firstBadUtf8(const std::string& text)
{
	const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
	std::size_t n = text.size();
	std::size_t i = 0;
	while (i < n) {
		unsigned char c = bytes[i];
		std::size_t length = 0;
		uint32_t value = 0;
		if (c < 0x80) {
			++i;
			continue;
		}
		if ((c & 0xE0) == 0xC0) {
			length = 2;
			value = c & 0x1F;
		} else if ((c & 0xF0) == 0xE0) {
			length = 3;
			value = c & 0x0F;
		} else if ((c & 0xF8) == 0xF0) {
			length = 4;
			value = c & 0x07;
		} else {
			return i;
		}
		if (i + length > n)
			return i;
		for (std::size_t k = 1; k < length; ++k) {
			if ((bytes[i + k] & 0xC0) != 0x80)
				return i;
			value = (value << 6) | (bytes[i + k] & 0x3F);
		}
		// Indexed by sequence length: the least value that needs that many bytes. C0 80 decodes to
		// 0, below the 0x80 for length 2, so it is rejected as overlong.
		static const uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
		if (value < smallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
			return i;
		i += length;
	}
	return std::nullopt;
}

// Empty cells are kept: two tabs in a row give an empty cell between them, and a trailing tab
// gives an empty last cell.
std::vector<std::string> splitCells(const std::string& line)
{
	std::vector<std::string> cells;
	std::size_t start = 0;
	while (true) {
		std::size_t tab = line.find('\t', start);
		if (tab == std::string::npos) {
			cells.push_back(line.substr(start));
			return cells;
		}
		cells.push_back(line.substr(start, tab - start));
		start = tab + 1;
	}
}

} // namespace

TableFile TableFile::Read(const std::filesystem::path& path)
{
	std::string fileName = path.filename().string();
	std::ifstream in(path, std::ios::binary);
	if (!in)
		throw DataError(fileName, 0, std::nullopt, "", fmt::format("cannot open {0}", path.string()));
	std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
	if (in.bad())
		throw DataError(fileName, 0, std::nullopt, "", fmt::format("cannot read {0}", path.string()));
	return Parse(fileName, std::move(text));
}

TableFile TableFile::Parse(const std::string& fileName, std::string text)
{
	// Removed before the emptiness test, so a file holding only the mark counts as empty.
	if (text.starts_with("\xEF\xBB\xBF"))
		text.erase(0, 3);
	if (auto bad = firstBadUtf8(text)) {
		// The line breaks before the bad byte, plus one, give its line counted from 1.
		int line = 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(*bad), '\n'));
		throw DataError(fileName, line, std::nullopt, "", "the file is not valid UTF-8 here");
	}
	if (text.empty())
		throw DataError(fileName, 0, std::nullopt, "", "the file is empty; the first line must name the columns");

	TableFile table;
	table.fileName = fileName;
	std::size_t start = 0;
	int number = 0;
	// A final line break leaves start at the end of the text, so "id\n1\n" gives the header and
	// one row numbered 2, with no blank line after it.
	while (start < text.size()) {
		++number;
		std::size_t end = text.find('\n', start);
		std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
		start = end == std::string::npos ? text.size() : end + 1;
		if (!line.empty() && line.back() == '\r')
			line.pop_back();
		if (line.find('\r') != std::string::npos)
			throw DataError(fileName, number, std::nullopt, "", "a carriage return inside a line (cells cannot hold line breaks)");
		if (line.empty())
			throw DataError(fileName, number, std::nullopt, "", number == 1 ? "the first line must name the columns" : "a blank line");
		if (number == 1)
			table.header = splitCells(line);
		else
			table.rows.push_back(Line{number, splitCells(line)});
	}
	return table;
}

void TableFile::AssignText(std::string& field, const std::string& cell)
{
	field = cell;
}

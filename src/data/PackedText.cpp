/*
 * Parses packed table cells into numbers, with one strict core behind the numeric list formats.
 * tuples cuts the text at semicolons, then at colons, and checks each count and number;
 * fixedTuples turns its rows into arrays, and the public parsers pick a width and a wording for
 * the error. The first bad entry makes the parser give nothing and fill reason. PathList takes no
 * part in this, since it accepts whatever text it gets.
 */
#include "data/PackedText.h"

#include "platform/NumberText.h"

#include <fmt/format.h>

#include <algorithm>

namespace {

// n separators give n + 1 parts, so "1;" yields "1" and an empty part, which number later refuses.
// The parts are views into text and must not outlive the characters behind it.
std::vector<std::string_view> split(std::string_view text, char separator)
{
	std::vector<std::string_view> parts;
	std::size_t start = 0;
	while (true) {
		std::size_t at = text.find(separator, start);
		if (at == std::string_view::npos) {
			parts.push_back(text.substr(start));
			return parts;
		}
		parts.push_back(text.substr(start, at - start));
		start = at + 1;
	}
}

std::optional<int32_t> number(std::string_view entry, std::string_view whole, std::string& reason)
{
	auto value = platform::NumberText::parseInt32(entry);
	if (!value) {
		reason = entry.empty() ? fmt::format("'{0}' has an empty entry", whole)
				       : fmt::format("'{0}': '{1}' is not a whole number in the 32-bit range", whole, entry);
	}
	return value;
}

// "a:b:...;c:d:..." where every entry has `width` numbers (0: any count >= 1).
std::optional<PackedText::Lists> tuples(std::string_view text, std::size_t width, std::string_view shape, std::string& reason)
{
	if (text.empty()) {
		reason = "empty";
		return std::nullopt;
	}
	PackedText::Lists result;
	for (std::string_view entry : split(text, ';')) {
		auto parts = split(entry, ':');
		if (width != 0 && parts.size() != width) {
			// For a width of 2, the entry 5 gets the message about the missing colon, while 1:2:3
			// gets the one naming the expected shape.
			reason = entry.find(':') == std::string_view::npos && width > 1
				? fmt::format("'{0}': the entry '{1}' has no ':' (expected {2})", text, entry, shape)
				: fmt::format("'{0}': the entry '{1}' is not {2}", text, entry, shape);
			return std::nullopt;
		}
		std::vector<int32_t> values;
		for (std::string_view part : parts) {
			auto value = number(part, text, reason);
			if (!value)
				return std::nullopt;
			values.push_back(*value);
		}
		result.push_back(std::move(values));
	}
	return result;
}

template <std::size_t N>
std::optional<std::vector<std::array<int32_t, N>>> fixedTuples(std::string_view text, std::string_view shape, std::string& reason)
{
	auto lists = tuples(text, N, shape, reason);
	if (!lists)
		return std::nullopt;
	std::vector<std::array<int32_t, N>> result;
	for (const auto& list : *lists) {
		std::array<int32_t, N> row{};
		// tuples has already checked that each list holds exactly N values, so the copy fills row
		// and can't overrun it.
		std::copy(list.begin(), list.end(), row.begin());
		result.push_back(row);
	}
	return result;
}

} // namespace

std::optional<std::vector<int32_t>> PackedText::IdList(std::string_view text, std::string& reason)
{
	auto lists = tuples(text, 1, "one number", reason);
	if (!lists)
		return std::nullopt;
	std::vector<int32_t> ids;
	for (const auto& list : *lists)
		ids.push_back(list[0]);
	return ids;
}

std::optional<PackedText::Pairs> PackedText::RewardList(std::string_view text, std::string& reason)
{
	return fixedTuples<2>(text, "item id:count", reason);
}

std::optional<PackedText::Pairs> PackedText::PairList(std::string_view text, std::string& reason)
{
	return fixedTuples<2>(text, "two numbers a:b", reason);
}

std::optional<PackedText::Triples> PackedText::TripleList(std::string_view text, std::string& reason)
{
	return fixedTuples<3>(text, "three numbers a:b:c", reason);
}

std::optional<PackedText::Lists> PackedText::NumberLists(std::string_view text, std::string& reason)
{
	return tuples(text, 0, "numbers a:b:...", reason);
}

std::optional<std::array<int32_t, 2>> PackedText::AttributeValue(std::string_view text, std::string& reason)
{
	// Checked first so that a second pair is reported as such. Past this point a successful parse
	// has exactly one entry, because tuples refuses an empty cell, and front() needs that element.
	if (text.find(';') != std::string_view::npos) {
		reason = fmt::format("'{0}' holds more than one attribute:value pair", text);
		return std::nullopt;
	}
	auto pairs = fixedTuples<2>(text, "attribute:value", reason);
	if (!pairs)
		return std::nullopt;
	return pairs->front();
}

std::optional<std::vector<float>> PackedText::FixedList(std::string_view text, std::string& reason)
{
	auto ids = IdList(text, reason);
	if (!ids)
		return std::nullopt;
	std::vector<float> values;
	for (int32_t stored : *ids)
		values.push_back(TenThousandths(stored));
	return values;
}

std::optional<std::vector<int32_t>> PackedText::TextIdList(std::string_view text, std::string& reason)
{
	// Only the exact cell "0" means no texts; in "0;5" the 0 stays in the list as an id.
	if (text == "0")
		return std::vector<int32_t>{};
	return IdList(text, reason);
}

std::vector<std::string> PackedText::PathList(std::string_view text)
{
	std::vector<std::string> paths;
	// Without this, split would return one empty path. Empty entries inside a longer cell are
	// kept: "a;;b" gives three paths.
	if (text.empty())
		return paths;
	for (std::string_view part : split(text, ';'))
		paths.emplace_back(part);
	return paths;
}

float PackedText::TenThousandths(int32_t stored)
{
	return static_cast<float>(stored) / 10000.0f;
}

float PackedText::Hundredths(int32_t stored)
{
	return static_cast<float>(stored) / 100.0f;
}

#pragma once

// A mistake in the design tables. It names where the mistake is (the table
// file, the line, the row id when the row got that far, the field) and what is
// wrong, so a designer can go straight to the cell. Thrown while the tables load
// at start-up; the boot catches it, prints it and stops.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

class DataError : public std::runtime_error {
public:
	DataError(std::string file, int line, std::optional<int32_t> rowId, std::string field, std::string reason);

	// One line: "HeroConfig.tsv:12: row 1003: field attack: 'x' is not a whole number".
	static std::string Describe(const std::string& file, int line, std::optional<int32_t> rowId,
		const std::string& field, const std::string& reason);

public:
	std::string file;
	int line = 0;
	std::optional<int32_t> rowId;
	std::string field;
	std::string reason;
};

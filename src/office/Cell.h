#pragma once

// A cell of the office's isometric grid: integer (x, y, z), z always 0 for the office. Records
// store a cell as the int array [x, y, z]; FromArray turns it back and refuses any other length.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

struct Cell {
	int32_t x = 0;
	int32_t y = 0;
	int32_t z = 0;

	bool operator==(const Cell&) const = default;

	std::vector<int32_t> ToArray() const;
	static std::optional<Cell> FromArray(const std::vector<int32_t>& array);

	// For hashed maps keyed by cell.
	struct Hash {
		std::size_t operator()(const Cell& cell) const;
	};
};

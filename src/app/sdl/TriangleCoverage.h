#pragma once

// Which pixels a list of triangles covers, by the rule SDL's software renderer
// fills them with: vertices cut to whole pixels, a pixel taken when its centre
// lies inside (edges on the top or the left side count as inside, the others
// not), every triangle filled on its own. A shape whose every pixel is
// covered at most once blends exactly like one picture of it, so it can be
// drawn from a cached mask; a shape with a pixel covered twice cannot.

#include <cstdint>
#include <optional>
#include <vector>

namespace sdl {

class TriangleCoverage {
public:
	struct Point {
		int x = 0;
		int y = 0;
	};

	// The coverage of `points` (three a triangle, whole pixels, already moved so
	// the smallest x and y are 0) over a `width` x `height` grid, one byte a pixel
	// (1 covered, 0 not); nothing when some pixel is covered more than once.
	static std::optional<std::vector<uint8_t>> Single(const std::vector<Point>& points, int width, int height);
};

} // namespace sdl

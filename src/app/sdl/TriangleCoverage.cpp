/*
 * Rasterises a triangle list into a byte mask and gives up as soon as two triangles claim the same
 * pixel. Each triangle is doubled into half-pixel units, wound either way, and tested by the signs
 * of three edge functions. Shared edges are settled by a top-left rule, so adjoining triangles
 * don't count as overlapping.
 */
#include "app/sdl/TriangleCoverage.h"

#include <algorithm>

namespace sdl {

namespace {

// Points are in half pixels, so a pixel's centre is a whole point too.
constexpr int kHalf = 1;

int64_t cross(TriangleCoverage::Point a, TriangleCoverage::Point b, int64_t cx, int64_t cy)
{
	return static_cast<int64_t>(b.x - a.x) * (cy - a.y) - static_cast<int64_t>(b.y - a.y) * (cx - a.x);
}

// Whether the edge a->b is a top or a left edge of a triangle wound this way.
bool topLeft(TriangleCoverage::Point a, TriangleCoverage::Point b, bool clockwise)
{
	// With y pointing down, a clockwise triangle's left edges run upwards and its top edge runs
	// rightwards; the other winding reverses both.
	if (clockwise)
		return (a.y == b.y && a.x < b.x) || b.y < a.y;
	return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

} // namespace

std::optional<std::vector<uint8_t>> TriangleCoverage::Single(const std::vector<Point>& points, int width, int height)
{
	// An empty grid yields an empty mask, not nullopt, which is kept for overlap.
	if (width <= 0 || height <= 0)
		return std::vector<uint8_t>{};
	std::vector<uint8_t> covered(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
	for (std::size_t i = 0; i + 2 < points.size(); i += 3) {
		const Point d0{points[i].x << kHalf, points[i].y << kHalf};
		const Point d1{points[i + 1].x << kHalf, points[i + 1].y << kHalf};
		const Point d2{points[i + 2].x << kHalf, points[i + 2].y << kHalf};
		const int64_t area = cross(d0, d1, d2.x, d2.y);
		if (area == 0)
			continue;
		const bool clockwise = area > 0;
		const int64_t sign = clockwise ? 1 : -1;
		// Cross products are whole numbers, so -1 rejects only centres exactly on the edge.
		// Splitting a 2 x 2 square from (0,0) to (2,2) puts centre (1,1) on the diagonal: the
		// upper triangle takes it, the lower gets 0 - 1 and skips it.
		const int64_t bias0 = topLeft(d1, d2, clockwise) ? 0 : -1;
		const int64_t bias1 = topLeft(d2, d0, clockwise) ? 0 : -1;
		const int64_t bias2 = topLeft(d0, d1, clockwise) ? 0 : -1;
		// The triangle's own box, in pixels, the far side excluded.
		const int x0 = std::max(0, std::min({d0.x, d1.x, d2.x}) >> kHalf);
		const int y0 = std::max(0, std::min({d0.y, d1.y, d2.y}) >> kHalf);
		const int x1 = std::min(width, x0 + ((std::max({d0.x, d1.x, d2.x}) - std::min({d0.x, d1.x, d2.x})) >> kHalf));
		const int y1 = std::min(height, y0 + ((std::max({d0.y, d1.y, d2.y}) - std::min({d0.y, d1.y, d2.y})) >> kHalf));
		for (int y = y0; y < y1; ++y) {
			const int64_t py = (static_cast<int64_t>(y) << kHalf) + 1;
			for (int x = x0; x < x1; ++x) {
				const int64_t px = (static_cast<int64_t>(x) << kHalf) + 1;
				if (sign * cross(d1, d2, px, py) + bias0 < 0 || sign * cross(d2, d0, px, py) + bias1 < 0 ||
					sign * cross(d0, d1, px, py) + bias2 < 0)
					continue;
				uint8_t& cell = covered[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
					static_cast<std::size_t>(x)];
				if (cell)
					return std::nullopt;
				cell = 1;
			}
		}
	}
	return covered;
}

} // namespace sdl

#include "ui/office/OfficeProjection.h"

#include <cmath>

toolkit::Vec2 OfficeProjection::PointCentre(float x, float y, float camera) const
{
	const float row = y - camera;
	return {anchor.x + (x - row) * kCellWidth / 2 * scale, anchor.y - (x + row) * kCellHeight / 2 * scale};
}

toolkit::Vec2 OfficeProjection::CellCentre(const Cell& cell, float camera) const
{
	return PointCentre(static_cast<float>(cell.x), static_cast<float>(cell.y), camera);
}

// Rounding both grid coordinates of the inverted point is exactly the diamond test: the
// diamonds' edges are where x or y crosses a half.
Cell OfficeProjection::CellAt(toolkit::Vec2 point, float camera) const
{
	const float u = (point.x - anchor.x) / (kCellWidth / 2 * scale);
	const float v = -(point.y - anchor.y) / (kCellHeight / 2 * scale);
	const float x = (u + v) / 2;
	const float row = (v - u) / 2;
	return Cell{static_cast<int32_t>(std::lround(x)), static_cast<int32_t>(std::lround(row + camera)), 0};
}

float OfficeProjection::RowHeight() const
{
	return kCellHeight / 2 * scale;
}

#pragma once

// How the office's isometric cells meet the screen. A floor cell is a 128 x 64 diamond on the
// standard 2:1 grid: stepping +x goes up and right, stepping +y up and left, so the long floor
// (it runs along y) climbs diagonally towards its top wall. The camera is a position in rows
// along y: the row the camera names sits on the anchor point, and scrolling by one unit slides
// the whole office by one row. Every office piece (view, touches, tests) uses this one mapping,
// so a touch always lands on the cell drawn under it.

#include "office/Cell.h"

#include "toolkit/Rect.h"

class OfficeProjection {
public:
	static constexpr float kCellWidth = 128.0f;
	static constexpr float kCellHeight = 64.0f;

	// Design-space scale of the tiles, and where the camera's row is drawn.
	float scale = 0.66f;
	toolkit::Vec2 anchor{300.0f, 690.0f};

	// The centre of a cell, and the cell under a design-space point, for a camera row.
	toolkit::Vec2 CellCentre(const Cell& cell, float camera) const;
	toolkit::Vec2 PointCentre(float x, float y, float camera) const;
	Cell CellAt(toolkit::Vec2 point, float camera) const;
	// Design pixels the office moves on screen when the camera moves one row.
	float RowHeight() const;
};

#pragma once

// A 2D affine transform (x' = a x + c y + tx, y' = b x + d y + ty). Each
// component's local transform is built from its position, pivot, scale and
// rotation; the canvas receives the product down the tree, so a back end can
// draw axis-aligned quads fast and rotated ones when it must.

#include "toolkit/Rect.h"

namespace toolkit {

struct Affine {
	float a = 1;
	float b = 0;
	float c = 0;
	float d = 1;
	float tx = 0;
	float ty = 0;

	// Building.
	static Affine translation(float x, float y);
	static Affine scaling(float sx, float sy);
	static Affine rotation(float degrees);
	// this * other: apply `other` first, then this.
	Affine operator*(const Affine& other) const;
	Affine inverse() const;

	// Use.
	Vec2 apply(Vec2 p) const;
	// The axis-aligned bounds of a transformed rectangle.
	Rect applyBounds(const Rect& r) const;
	bool rotated() const { return b != 0 || c != 0; }
	// Uniform scale factor along x (used to pick glyph sizes).
	float scaleX() const;
	float scaleY() const;
	// Rotation in degrees, clockwise on a y-down screen.
	float rotationDegrees() const;
};

} // namespace toolkit

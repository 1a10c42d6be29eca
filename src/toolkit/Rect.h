#pragma once

// Points and axis-aligned rectangles in design pixels (the 640 x 1136 space the
// packages are authored in). Plain value types shared by layout, drawing and
// hit testing.

namespace toolkit {

struct Vec2 {
	float x = 0;
	float y = 0;

	friend bool operator==(const Vec2&, const Vec2&) = default;
	Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
	Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
	Vec2 operator*(float s) const { return {x * s, y * s}; }
};

struct Rect {
	float x = 0;
	float y = 0;
	float width = 0;
	float height = 0;

	friend bool operator==(const Rect&, const Rect&) = default;
	float right() const { return x + width; }
	float bottom() const { return y + height; }
	bool empty() const { return width <= 0 || height <= 0; }
	bool contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
	// The overlap of two rectangles; empty (zero size) when they do not meet.
	Rect intersect(const Rect& other) const;
};

} // namespace toolkit

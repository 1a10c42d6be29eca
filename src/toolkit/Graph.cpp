/*
 * Draws a rectangle, rounded rectangle or ellipse with an optional border, and decides which
 * points hit it. Curved shapes become triangle fans around their centre, built from a table of
 * unit directions that is computed once and then scaled to each rectangle. drawSelf paints the
 * border as a full shape and lays a smaller fill over it, then hands over to the custom drawing
 * callback if there is one.
 */
#include "toolkit/Graph.h"

#include "toolkit/Canvas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace toolkit {

Graph::Graph() = default;

void Graph::setLine(float size, Color value)
{
	lineSize = std::max(0.0f, size);
	strokeColor = value;
}

// An ellipse is tested by scaling the point so that the outline becomes a unit circle. The other
// shapes accept whatever point they are given, including the cut corners of a rounded rectangle.
bool Graph::hitsSelf(Vec2 local) const
{
	if (shapeKind == Shape::Ellipse) {
		float rx = width() / 2, ry = height() / 2;
		if (rx <= 0 || ry <= 0)
			return false;
		float dx = (local.x - rx) / rx, dy = (local.y - ry) / ry;
		return dx * dx + dy * dy <= 1;
	}
	// An empty graph still catches touches: it is how masks are made.
	return true;
}

namespace {

constexpr int kEllipseSegments = 48;
constexpr int kCornerSteps = 8;

// The directions of the shapes' outline points, worked out once: every frame draws the same
// rounded cells and bars again, and the sines were most of a frame's drawing.
struct Directions {
	// The extra last entry repeats the first direction, so segment i can read i + 1 without
	// wrapping.
	std::array<Vec2, kEllipseSegments + 1> ellipse{};
	std::array<Vec2, 4 * (kCornerSteps + 1)> corners{};

	Directions()
	{
		constexpr float pi = std::numbers::pi_v<float>;
		for (int i = 0; i <= kEllipseSegments; ++i) {
			float a = 2 * pi * static_cast<float>(i) / kEllipseSegments;
			ellipse[static_cast<std::size_t>(i)] = {std::cos(a), std::sin(a)};
		}
		for (int corner = 0; corner < 4; ++corner) {
			// With y pointing down, the quarter turns start at the top and run top right, bottom
			// right, bottom left, top left. The centres in roundRect must keep this order.
			float base = -pi / 2 + corner * pi / 2;
			for (int i = 0; i <= kCornerSteps; ++i) {
				float a = base + (pi / 2) * static_cast<float>(i) / kCornerSteps;
				corners[static_cast<std::size_t>(corner * (kCornerSteps + 1) + i)] = {std::cos(a), std::sin(a)};
			}
		}
	}
};

const Directions& directions()
{
	// Built on the first call and shared by all graphs afterwards.
	static const Directions table;
	return table;
}

} // namespace

std::vector<Vertex> Graph::ellipse(const Rect& r)
{
	const Directions& d = directions();
	std::vector<Vertex> v;
	v.reserve(kEllipseSegments * 3);
	Vec2 c{r.x + r.width / 2, r.y + r.height / 2};
	for (std::size_t i = 0; i < kEllipseSegments; ++i) {
		const Vec2 a0 = d.ellipse[i];
		const Vec2 a1 = d.ellipse[i + 1];
		v.push_back({c, {}});
		v.push_back({{c.x + a0.x * r.width / 2, c.y + a0.y * r.height / 2}, {}});
		v.push_back({{c.x + a1.x * r.width / 2, c.y + a1.y * r.height / 2}, {}});
	}
	return v;
}

std::vector<Vertex> Graph::roundRect(const Rect& r, float radius)
{
	const Directions& d = directions();
	// The radius cannot exceed half the shorter side: 30 on a 100 by 40 rectangle becomes 20,
	// which makes the short ends semicircles.
	radius = std::clamp(radius, 0.0f, std::min(r.width, r.height) / 2);
	// The outline, corner by corner, then a fan from the centre.
	std::array<Vec2, 4 * (kCornerSteps + 1)> outline;
	Vec2 centres[4] = {{r.right() - radius, r.y + radius}, {r.right() - radius, r.bottom() - radius},
		{r.x + radius, r.bottom() - radius}, {r.x + radius, r.y + radius}};
	for (std::size_t i = 0; i < outline.size(); ++i) {
		// Each corner owns nine consecutive points, so point 20 belongs to centre 2.
		const Vec2 centre = centres[i / (kCornerSteps + 1)];
		outline[i] = {centre.x + d.corners[i].x * radius, centre.y + d.corners[i].y * radius};
	}
	Vec2 c{r.x + r.width / 2, r.y + r.height / 2};
	std::vector<Vertex> v;
	v.reserve(outline.size() * 3);
	for (std::size_t i = 0; i < outline.size(); ++i) {
		v.push_back({c, {}});
		v.push_back({outline[i], {}});
		// The wrap joins the last point, 35, back to point 0 and closes the outline. The straight
		// sides come from joining the end of one corner to the start of the next.
		v.push_back({outline[(i + 1) % outline.size()], {}});
	}
	return v;
}

void Graph::drawSelf(Canvas& canvas, const DrawState& state)
{
	Rect r{0, 0, width(), height()};
	Color fill = fillColor.withAlpha(state.alpha);
	Color line = strokeColor.withAlpha(state.alpha);
	switch (shapeKind) {
	case Shape::None: break;
	case Shape::Rect:
		if (lineSize > 0 && line.a > 0) {
			canvas.fillRect(r, line);
			// The border lies inside the bounds: a 100 by 40 shape with a line of 2 gets a 96 by
			// 36 fill. A line that uses up the whole inside leaves nothing to fill, hence the
			// empty check.
			r = {lineSize, lineSize, r.width - 2 * lineSize, r.height - 2 * lineSize};
		}
		if (fill.a > 0 && !r.empty())
			canvas.fillRect(r, fill);
		break;
	case Shape::RoundRect:
		if (lineSize > 0 && line.a > 0) {
			canvas.drawTriangles(nullptr, roundRect(r, radius), line, state.gray);
			r = {lineSize, lineSize, r.width - 2 * lineSize, r.height - 2 * lineSize};
		}
		if (fill.a > 0 && !r.empty())
			canvas.drawTriangles(nullptr, roundRect(r, std::max(0.0f, radius - lineSize)), fill, state.gray);
		break;
	case Shape::Ellipse:
		if (lineSize > 0 && line.a > 0) {
			canvas.drawTriangles(nullptr, ellipse(r), line, state.gray);
			r = {lineSize, lineSize, r.width - 2 * lineSize, r.height - 2 * lineSize};
		}
		if (fill.a > 0 && !r.empty())
			canvas.drawTriangles(nullptr, ellipse(r), fill, state.gray);
		break;
	}
	// Runs last, so it paints over the shape, and it also runs when the shape is None.
	if (customDraw)
		customDraw(canvas, state);
}

} // namespace toolkit

#include "toolkit/Graph.h"

#include "toolkit/Canvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace toolkit {

Graph::Graph() = default;

void Graph::setLine(float size, Color value)
{
	lineSize = std::max(0.0f, size);
	strokeColor = value;
}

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

std::vector<Vertex> Graph::ellipse(const Rect& r)
{
	constexpr int segments = 48;
	constexpr float pi = std::numbers::pi_v<float>;
	std::vector<Vertex> v;
	v.reserve(segments * 3);
	Vec2 c{r.x + r.width / 2, r.y + r.height / 2};
	for (int i = 0; i < segments; ++i) {
		float a0 = 2 * pi * static_cast<float>(i) / segments;
		float a1 = 2 * pi * static_cast<float>(i + 1) / segments;
		v.push_back({c, {}});
		v.push_back({{c.x + std::cos(a0) * r.width / 2, c.y + std::sin(a0) * r.height / 2}, {}});
		v.push_back({{c.x + std::cos(a1) * r.width / 2, c.y + std::sin(a1) * r.height / 2}, {}});
	}
	return v;
}

std::vector<Vertex> Graph::roundRect(const Rect& r, float radius)
{
	constexpr float pi = std::numbers::pi_v<float>;
	constexpr int perCorner = 8;
	radius = std::clamp(radius, 0.0f, std::min(r.width, r.height) / 2);
	// The outline, corner by corner, then a fan from the centre.
	std::vector<Vec2> outline;
	Vec2 centres[4] = {{r.right() - radius, r.y + radius}, {r.right() - radius, r.bottom() - radius},
		{r.x + radius, r.bottom() - radius}, {r.x + radius, r.y + radius}};
	for (int corner = 0; corner < 4; ++corner) {
		float base = -pi / 2 + corner * pi / 2;
		for (int i = 0; i <= perCorner; ++i) {
			float a = base + (pi / 2) * static_cast<float>(i) / perCorner;
			outline.push_back({centres[corner].x + std::cos(a) * radius, centres[corner].y + std::sin(a) * radius});
		}
	}
	Vec2 c{r.x + r.width / 2, r.y + r.height / 2};
	std::vector<Vertex> v;
	v.reserve(outline.size() * 3);
	for (std::size_t i = 0; i < outline.size(); ++i) {
		v.push_back({c, {}});
		v.push_back({outline[i], {}});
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
	if (customDraw)
		customDraw(canvas, state);
}

} // namespace toolkit

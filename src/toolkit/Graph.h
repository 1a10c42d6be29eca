#pragma once

// A shape drawn in code: a rectangle, a rounded rectangle or an ellipse
// (circle), filled and optionally outlined. A graph with no shape is an empty
// touch area or a holder: `customDraw` lets the game draw a non-UI render
// (the office effects, the shop canvas) in the graph's place.

#include "toolkit/Canvas.h"
#include "toolkit/Component.h"

#include <functional>

namespace toolkit {

class Graph : public Component {
public:
	enum class Shape { None, Rect, RoundRect, Ellipse };

	Graph();

	// Shape.
	Shape shape() const { return shapeKind; }
	void setShape(Shape value) { shapeKind = value; }
	Color color() const override { return fillColor; }
	void setColor(Color value) override { fillColor = value; }
	Color lineColor() const { return strokeColor; }
	void setLine(float size, Color value);
	float cornerRadius() const { return radius; }
	void setCornerRadius(float value) { radius = value; }

	// A holder's own drawing, called with the graph's transform in force.
	std::function<void(Canvas&, const DrawState&)> customDraw;

	// The triangles of a rounded rectangle or an ellipse, for back ends and tests.
	static std::vector<Vertex> roundRect(const Rect& r, float radius);
	static std::vector<Vertex> ellipse(const Rect& r);

protected:
	void drawSelf(Canvas& canvas, const DrawState& state) override;
	bool hitsSelf(Vec2 local) const override;

private:
	Shape shapeKind = Shape::Rect;
	Color fillColor = Color::white();
	Color strokeColor = Color::black();
	float lineSize = 0;
	float radius = 0;
};

} // namespace toolkit

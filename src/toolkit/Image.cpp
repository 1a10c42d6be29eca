/*
 * Draws a picture, or a plain colour when there is none, into a rectangle, whole or in part.
 * drawSelf hands the component's size, tint and fill settings to the static drawFilled, which
 * keeps no state of its own. That function draws the whole picture, cuts it along one axis, or
 * builds a fan of triangles around the centre.
 */
#include "toolkit/Image.h"

#include "toolkit/Canvas.h"
#include "toolkit/Picture.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace toolkit {

Image::Image() = default;

void Image::setPicture(const Picture* value)
{
	pic = value;
	// The picture's size is taken only while both sides are zero, so a size set earlier survives a
	// change of picture.
	if (pic && width() == 0 && height() == 0)
		setSize(static_cast<float>(pic->width), static_cast<float>(pic->height));
}

void Image::setFillAmount(float amount)
{
	fillSettings.amount = std::clamp(amount, 0.0f, 1.0f);
}

bool Image::hitsSelf(Vec2) const
{
	// Parts left undrawn by a partial fill still count as hit.
	return true;
}

void Image::drawSelf(Canvas& canvas, const DrawState& state)
{
	drawFilled(canvas, pic, {0, 0, width(), height()}, tint.withAlpha(state.alpha), state.gray, fillSettings);
}

void Image::drawFilled(Canvas& canvas, const Picture* pic, const Rect& dest, Color tint, bool gray,
	const FillSettings& fill)
{
	if (dest.empty() || tint.a == 0)
		return;
	// Clamped here too, because setFill and direct callers bypass the clamp in setFillAmount.
	float amount = std::clamp(fill.amount, 0.0f, 1.0f);
	float pw = pic ? static_cast<float>(pic->width) : 1;
	float ph = pic ? static_cast<float>(pic->height) : 1;
	switch (fill.method) {
	// This case ignores the amount, and only here are the nine-slice insets used.
	case FillMethod::None:
		if (!pic)
			canvas.fillRect(dest, tint);
		else if (pic->nineSlice)
			canvas.drawNineSlice(*pic, dest, tint, gray);
		else
			canvas.drawPicture(*pic, {0, 0, pw, ph}, dest, tint, gray);
		return;
	case FillMethod::Horizontal:
	case FillMethod::Vertical: {
		if (amount <= 0)
			return;
		bool horizontal = fill.method == FillMethod::Horizontal;
		// Origin Left/Top fills from that side; Right/Bottom from the other.
		bool fromEnd = fill.origin == FillOrigin::Right || fill.origin == FillOrigin::Bottom;
		// Source and destination are cut by the same fraction, so the picture is revealed rather
		// than squeezed. A 200 wide dest at amount 0.25 filled from the right gets a strip 50 wide
		// starting at right() - 50.
		Rect src{0, 0, pw, ph};
		Rect dst = dest;
		if (horizontal) {
			src.width = pw * amount;
			dst.width = dest.width * amount;
			if (fromEnd) {
				src.x = pw - src.width;
				dst.x = dest.right() - dst.width;
			}
		} else {
			src.height = ph * amount;
			dst.height = dest.height * amount;
			if (fromEnd) {
				src.y = ph - src.height;
				dst.y = dest.bottom() - dst.height;
			}
		}
		if (pic)
			canvas.drawPicture(*pic, src, dst, tint, gray);
		else
			canvas.fillRect(dst, tint);
		return;
	}
	case FillMethod::Radial360: {
		if (amount <= 0)
			return;
		// A fan of triangles from the centre, one per few degrees of the swept angle.
		constexpr float pi = std::numbers::pi_v<float>;
		float startAngle = 0;
		switch (fill.origin) {
		case FillOrigin::Top: startAngle = -pi / 2; break;
		case FillOrigin::Right: startAngle = 0; break;
		case FillOrigin::Bottom: startAngle = pi / 2; break;
		case FillOrigin::Left: startAngle = pi; break;
		}
		// Screen y grows downwards, so a positive sweep turns clockwise.
		float sweep = 2 * pi * amount * (fill.clockwise ? 1.0f : -1.0f);
		// A full circle takes 72 segments of 5 degrees, and half takes 36.
		int segments = std::max(2, static_cast<int>(std::ceil(72 * amount)));
		Vec2 c{dest.x + dest.width / 2, dest.y + dest.height / 2};
		// The factor makes the ellipse pass through the rectangle's corners: at 45 degrees the x
		// offset is exactly half the width. Clamping then puts the points on the edges.
		float rx = dest.width / 2 * std::sqrt(2.0f);
		float ry = dest.height / 2 * std::sqrt(2.0f);
		auto point = [&](float angle) {
			// Points on a circle around the rectangle, clamped onto its edges.
			float x = std::clamp(c.x + std::cos(angle) * rx, dest.x, dest.right());
			float y = std::clamp(c.y + std::sin(angle) * ry, dest.y, dest.bottom());
			return Vertex{{x, y}, {(x - dest.x) / dest.width, (y - dest.y) / dest.height}};
		};
		std::vector<Vertex> vertices;
		vertices.reserve(static_cast<std::size_t>(segments) * 3);
		Vertex centre{c, {0.5f, 0.5f}};
		for (int i = 0; i < segments; ++i) {
			float a0 = startAngle + sweep * static_cast<float>(i) / static_cast<float>(segments);
			float a1 = startAngle + sweep * static_cast<float>(i + 1) / static_cast<float>(segments);
			vertices.push_back(centre);
			vertices.push_back(point(a0));
			vertices.push_back(point(a1));
		}
		canvas.drawTriangles(pic, vertices, tint, gray);
		return;
	}
	}
}

} // namespace toolkit

/*
 * Dims the overlay and takes its taps everywhere except inside a hole whose box and shape are read
 * from `mask` on each call. Since drawing and hit testing share Active and Hole, what looks open
 * is also what lets a tap through. Nothing is cached, so moving or resizing the mask is enough to
 * move the hole.
 */
#include "ui/windows/GuideHole.h"

#include "toolkit/Canvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr int kRingSegments = 48;

} // namespace

GuideHole::GuideHole(toolkit::Graph* mask) : mask(mask)
{
	setName("guideHole");
	setOpaque(true);
	wantFrameUpdates();
}

void GuideHole::update(float dt)
{
	Component::update(dt);
	if (onFrame)
		onFrame();
}

bool GuideHole::Active() const
{
	return mask && mask->shown();
}

toolkit::Rect GuideHole::Hole() const
{
	return {mask->x(), mask->y(), mask->width(), mask->height()};
}

bool GuideHole::InHole(toolkit::Vec2 local) const
{
	if (!Active())
		return false;
	const toolkit::Rect hole = Hole();
	if (hole.empty() || !hole.contains(local))
		return false;
	if (mask->shape() != toolkit::Graph::Shape::Ellipse)
		return true;
	// The empty test above also keeps these two divisors from being zero.
	const float a = hole.width / 2;
	const float b = hole.height / 2;
	const float dx = (local.x - (hole.x + a)) / a;
	const float dy = (local.y - (hole.y + b)) / b;
	return dx * dx + dy * dy <= 1.0f;
}

bool GuideHole::hitsSelf(toolkit::Vec2 local) const
{
	return Active() && !InHole(local);
}

void GuideHole::drawSelf(toolkit::Canvas& canvas, const toolkit::DrawState& state)
{
	if (!Active())
		return;
	const toolkit::Color dim = kDim.withAlpha(state.alpha);
	const float w = width();
	const float h = height();
	const toolkit::Rect hole = Hole();
	if (hole.empty()) {
		canvas.fillRect({0, 0, w, h}, dim);
		return;
	}
	if (mask->shape() != toolkit::Graph::Shape::Ellipse) {
		// Four bands surround the rectangle without overlapping, as an overlap would be dimmed
		// twice. The clamps keep band sizes from going negative when the hole reaches past the
		// overlay.
		const float top = std::clamp(hole.y, 0.0f, h);
		const float bottom = std::clamp(hole.bottom(), 0.0f, h);
		canvas.fillRect({0, 0, w, top}, dim);
		canvas.fillRect({0, bottom, w, h - bottom}, dim);
		canvas.fillRect({0, top, std::max(0.0f, hole.x), bottom - top}, dim);
		canvas.fillRect({hole.right(), top, std::max(0.0f, w - hole.right()), bottom - top}, dim);
		return;
	}
	// A ring from the hole's ellipse out to a like ellipse that holds the whole
	// overlay, so every pixel outside the hole is dimmed once.
	const float a = hole.width / 2;
	const float b = hole.height / 2;
	const float cx = hole.x + a;
	const float cy = hole.y + b;
	// Distance to the farthest corner, measured in hole radii. For a centred 200 by 100 hole in
	// 800 by 600 each corner is (4, 6) away, so reach is about 7.2.
	float reach = 1;
	for (const toolkit::Vec2 corner : {toolkit::Vec2{0, 0}, toolkit::Vec2{w, 0}, toolkit::Vec2{0, h}, toolkit::Vec2{w, h}}) {
		const float dx = (corner.x - cx) / a;
		const float dy = (corner.y - cy) / b;
		reach = std::max(reach, std::sqrt(dx * dx + dy * dy));
	}
	// The outer edge is made of straight chords that cut slightly inside the ellipse; the margin
	// keeps the corners covered.
	reach *= 1.05f;
	std::vector<toolkit::Vertex> ring;
	ring.reserve(kRingSegments * 6);
	auto point = [&](int i, float scale) {
		const double angle = 2.0 * std::numbers::pi * i / kRingSegments;
		return toolkit::Vertex{{cx + static_cast<float>(std::cos(angle)) * a * scale, cy + static_cast<float>(std::sin(angle)) * b * scale}, {0, 0}};
	};
	// Each segment is two triangles, hence the six vertices reserved per segment; at the last one
	// i + 1 is a full turn and closes the ring.
	for (int i = 0; i < kRingSegments; ++i) {
		const toolkit::Vertex in0 = point(i, 1), in1 = point(i + 1, 1);
		const toolkit::Vertex out0 = point(i, reach), out1 = point(i + 1, reach);
		ring.insert(ring.end(), {in0, out0, in1, in1, out0, out1});
	}
	canvas.drawTriangles(nullptr, ring, dim, state.gray);
}

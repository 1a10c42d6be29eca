/*
 * Turns draw calls into Commands holding screen-space bounds plus the clip and rotation in force
 * at that moment. The transform and clip stack are state set beforehand, and changing them later
 * does not touch commands already recorded. The draw methods all go through record, which fills in
 * clip and rotation, so they leave those two fields blank.
 */
#include "toolkit/RecordingCanvas.h"

#include <algorithm>

namespace toolkit {

void RecordingCanvas::setTransform(const Affine& t)
{
	transform = t;
}

void RecordingCanvas::pushClip(const Rect& screenRect)
{
	// Each entry is already cut by the ones below it, so the top alone is the clip in force and a
	// nested clip cannot grow.
	clips.push_back(clips.empty() ? screenRect : clips.back().intersect(screenRect));
}

void RecordingCanvas::popClip()
{
	if (!clips.empty())
		clips.pop_back();
}

void RecordingCanvas::record(Command command)
{
	if (!clips.empty())
		command.clip = clips.back();
	command.rotation = transform.rotated() ? transform.rotationDegrees() : 0;
	list.push_back(std::move(command));
}

void RecordingCanvas::fillRect(const Rect& rect, Color color)
{
	record({Kind::Rect, transform.applyBounds(rect), {}, color, {}, 0, 0, false});
}

void RecordingCanvas::drawPicture(const Picture& picture, const Rect&, const Rect& dest, Color tint, bool gray)
{
	record({Kind::Picture, transform.applyBounds(dest), {}, tint, picture.key, 0, 0, gray});
}

void RecordingCanvas::drawNineSlice(const Picture& picture, const Rect& dest, Color tint, bool gray)
{
	record({Kind::NineSlice, transform.applyBounds(dest), {}, tint, picture.key, 0, 0, gray});
}

void RecordingCanvas::drawTriangles(const Picture* picture, const std::vector<Vertex>& vertices, Color color, bool gray)
{
	if (vertices.empty())
		return;
	// The bounds start from the first vertex, hence the empty check above; starting from zero
	// would stretch the box to the origin.
	float minX = vertices[0].position.x, maxX = minX, minY = vertices[0].position.y, maxY = minY;
	for (const Vertex& v : vertices) {
		minX = std::min(minX, v.position.x);
		maxX = std::max(maxX, v.position.x);
		minY = std::min(minY, v.position.y);
		maxY = std::max(maxY, v.position.y);
	}
	record({Kind::Triangles, transform.applyBounds({minX, minY, maxX - minX, maxY - minY}), {}, color,
		picture ? picture->key : std::string(), 0, 0, gray});
}

void RecordingCanvas::drawText(std::string_view text, Vec2 topLeft, const TextRunStyle& style)
{
	Vec2 p = transform.apply(topLeft);
	float scale = transform.scaleY();
	// The run is not measured, so its width stays 0; a size of 20 under a vertical scale of 1.5 is
	// recorded as 30.
	record({Kind::Text, {p.x, p.y, 0, style.size * scale}, {}, style.color, std::string(text), style.size * scale, 0,
		false});
}

void RecordingCanvas::clear()
{
	list.clear();
	clips.clear();
	transform = {};
}

// The pointer reaches into the list, so the next draw call or clear may invalidate it.
const RecordingCanvas::Command* RecordingCanvas::findText(std::string_view fragment) const
{
	for (const Command& c : list) {
		if (c.kind == Kind::Text && c.text.find(fragment) != std::string::npos)
			return &c;
	}
	return nullptr;
}

std::string RecordingCanvas::allText() const
{
	std::string out;
	for (const Command& c : list) {
		if (c.kind == Kind::Text)
			out += c.text;
	}
	return out;
}

std::size_t RecordingCanvas::count(Kind kind) const
{
	return static_cast<std::size_t>(
		std::count_if(list.begin(), list.end(), [kind](const Command& c) { return c.kind == kind; }));
}

} // namespace toolkit

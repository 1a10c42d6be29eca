#pragma once

// A canvas that only remembers what it was asked to draw, in screen space.
// Tests read the list to prove what a screen shows (which texts, where, in
// which colour) without a display; the benchmark draws into it.

#include "toolkit/Canvas.h"

#include <string>
#include <vector>

namespace toolkit {

class RecordingCanvas : public Canvas {
public:
	enum class Kind { Rect, Picture, NineSlice, Triangles, Text };

	struct Command {
		Kind kind = Kind::Rect;
		Rect bounds;         // screen-space bounds of what was drawn
		Rect clip;           // the clip in force (empty size = none)
		Color color;
		std::string text;    // the run for Text, the picture key for pictures
		float size = 0;      // font size in screen pixels for Text
		float rotation = 0;  // degrees
		bool gray = false;
	};

	// Canvas.
	void setTransform(const Affine& transform) override;
	void pushClip(const Rect& screenRect) override;
	void popClip() override;
	void fillRect(const Rect& rect, Color color) override;
	void drawPicture(const Picture& picture, const Rect& source, const Rect& dest, Color tint, bool gray) override;
	void drawTriangles(const Picture* picture, const std::vector<Vertex>& vertices, Color color, bool gray) override;
	void drawText(std::string_view text, Vec2 topLeft, const TextRunStyle& style) override;
	void drawNineSlice(const Picture& picture, const Rect& dest, Color tint, bool gray) override;

	// Reading what was drawn.
	const std::vector<Command>& commands() const { return list; }
	void clear();
	// The first text command whose run contains `fragment`, or null.
	const Command* findText(std::string_view fragment) const;
	// All text runs joined, in drawing order (for quick "is it on screen" checks).
	std::string allText() const;
	std::size_t count(Kind kind) const;

private:
	void record(Command command);

private:
	std::vector<Command> list;
	std::vector<Rect> clips;
	Affine transform;
};

} // namespace toolkit

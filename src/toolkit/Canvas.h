#pragma once

// The drawing interface the toolkit draws through. A back end (the SDL2
// renderer, or the recording canvas of the tests) implements it. Geometry is
// given in a component's local space; `setTransform` says how local space
// maps to the screen. Clip rectangles are in screen space and nest.
//
// A canvas may hold on to what it is given until its frame ends (a back end
// that compares a frame with the last one before drawing it): a picture passed
// to it must live at least that long, as the packages' pictures do.

#include "toolkit/Affine.h"
#include "toolkit/Color.h"
#include "toolkit/Picture.h"
#include "toolkit/Rect.h"

#include <string_view>
#include <vector>

namespace toolkit {

// One vertex of a textured or plain triangle list (uv in 0..1 of the picture).
struct Vertex {
	Vec2 position;
	Vec2 uv;
};

// A run of text in one style, placed by the toolkit's own layout.
struct TextRunStyle {
	std::string_view font;
	float size = 24;
	Color color;
	bool bold = false;
	bool italic = false;
	bool underline = false;
	float outlineWidth = 0;
	Color outlineColor = Color::black();
	Vec2 shadowOffset;
	Color shadowColor = Color::black();
	bool shadow = false;
};

class Canvas {
public:
	virtual ~Canvas() = default;

	// State.
	virtual void setTransform(const Affine& transform) = 0;
	virtual void pushClip(const Rect& screenRect) = 0;
	virtual void popClip() = 0;

	// Shapes and pictures, in local coordinates. `source` is a pixel rectangle
	// of the picture; `gray` draws the picture desaturated (greyed buttons).
	virtual void fillRect(const Rect& rect, Color color) = 0;
	virtual void drawPicture(const Picture& picture, const Rect& source, const Rect& dest, Color tint, bool gray) = 0;
	virtual void drawTriangles(const Picture* picture, const std::vector<Vertex>& vertices, Color color, bool gray) = 0;
	virtual void drawText(std::string_view text, Vec2 topLeft, const TextRunStyle& style) = 0;

	// A picture stretched by its nine-slice insets; the default splits it into
	// nine `drawPicture` calls.
	virtual void drawNineSlice(const Picture& picture, const Rect& dest, Color tint, bool gray);

	// What is drawn between these two (they nest) belongs to one cached part of
	// the tree, `owner` naming it from frame to frame. A back end may keep the
	// pixels it made and put them back in a later frame instead of drawing the
	// same calls again; the default, and any canvas without offscreen pixels,
	// simply draws through.
	virtual void beginLayer(const void* owner);
	virtual void endLayer();
};

} // namespace toolkit

#pragma once

// The tutorial overlay's dimmed screen with a hole in it: it darkens and
// catches every tap except inside the hole, which follows the overlay's
// "guideMask" (its position, size and shape, ellipse or rectangle) as that
// moves, so the player can tap only the highlighted control. It draws and
// blocks only while the mask is shown; a mask of no size blocks the whole
// screen.

#include "toolkit/Component.h"
#include "toolkit/Graph.h"

#include <functional>

namespace toolkit {
class Canvas;
}

class GuideHole : public toolkit::Component {
public:
	static constexpr toolkit::Color kDim{0, 0, 0, 150};

	explicit GuideHole(toolkit::Graph* mask);

	// Whether a point of the overlay lies in the hole.
	bool InHole(toolkit::Vec2 local) const;
	// Called every frame: the overlay keeps the hole on a control that moves (a window
	// still sliding or scaling in when the highlight came).
	std::function<void()> onFrame;

	void update(float dt) override;

protected:
	void drawSelf(toolkit::Canvas& canvas, const toolkit::DrawState& state) override;
	bool hitsSelf(toolkit::Vec2 local) const override;

private:
	bool Active() const;
	toolkit::Rect Hole() const;

	toolkit::Graph* mask = nullptr;
};

#pragma once

// Scrolling of a component's children: dragging, inertia after release,
// bouncing back from the edges, the mouse wheel, a thin scroll bar, and page
// mode (snapping to whole view-sized pages, for the chapter pages of the
// level list). The root hands it the touches under its owner; it takes a
// touch once the finger moves past the scroll threshold along its axis,
// which cancels the click on whatever was pressed.
//
// `onScroll` is raised whenever the position changes, `onScrollEnd` once
// when a drag, fling, bounce or animated scroll comes to rest.

#include "toolkit/DelegateList.h"
#include "toolkit/Rect.h"

namespace toolkit {

class Canvas;
class Component;
struct DrawState;

class ScrollPane {
public:
	enum class Direction { Vertical, Horizontal, Both };

	explicit ScrollPane(Component& owner);

	// Settings.
	Direction direction = Direction::Vertical;
	bool bounce = true;
	bool inertia = true;
	bool pageMode = false;
	bool scrollBar = true;
	// Velocity kept per 1/60 s while flinging.
	float deceleration = 0.967f;

	// Position: (0, 0) shows the top-left of the content.
	Vec2 position() const { return pos; }
	Vec2 maxPosition() const;
	Vec2 viewSize() const;
	Vec2 contentSize() const;
	void setPosition(Vec2 value, bool animated = false);
	void scrollTop(bool animated = false);
	void scrollBottom(bool animated = false);
	// Brings a rectangle of the content into view (the least movement).
	void scrollToView(const Rect& contentRect, bool animated = false, bool setFirst = false);
	float percY() const;
	int currentPageX() const;
	int currentPageY() const;
	void setCurrentPageX(int page, bool animated = false);
	void setCurrentPageY(int page, bool animated = false);
	// Busy with a drag, a fling, a bounce or an animated scroll.
	bool dragging() const { return isDragging; }
	bool moving() const;

	// Input from the root (root coordinates, root clock seconds).
	void touchBegin(Vec2 point, float now);
	// True once this pane has taken the touch.
	bool touchMove(Vec2 point, float now);
	void touchEnd(float now);
	void wheel(float notches);
	bool canScrollAlong(bool horizontal) const;

	void update(float dt);
	void drawScrollBar(Canvas& canvas, const DrawState& state);

	DelegateList<ScrollPane&> onScroll;
	DelegateList<ScrollPane&> onScrollEnd;

private:
	Vec2 clampPosition(Vec2 value) const;
	Vec2 elastic(Vec2 raw) const;
	void moveTo(Vec2 value);
	void animateTo(Vec2 target, float duration);
	void settle();
	void endMotion();

private:
	Component& owner;
	Vec2 pos;
	// Drag.
	bool pressed = false;
	bool isDragging = false;
	Vec2 pressPoint;
	Vec2 pressPos;
	Vec2 lastPoint;
	float lastTime = 0;
	Vec2 velocity;  // content pixels per second
	// Motion after release.
	enum class Motion { None, Fling, Animate };
	Motion motion = Motion::None;
	Vec2 animFrom;
	Vec2 animTo;
	float animTime = 0;
	float animDuration = 0;
};

} // namespace toolkit

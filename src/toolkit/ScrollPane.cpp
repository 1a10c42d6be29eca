/*
 * Keeps a scroll position over its owner's content and moves it by touch, wheel or call. A drag
 * measures a velocity between touchBegin and touchEnd, and the release turns it into a page turn,
 * a bounce, a fling or rest. Flings and animations then advance only through update. Position
 * changes go through moveTo, which raises onScroll, and finished motions through endMotion, which
 * raises onScrollEnd. Drags and flings can overshoot the edges when bounce is on; the targets of
 * other moves are clamped.
 */
#include "toolkit/ScrollPane.h"

#include "toolkit/Canvas.h"
#include "toolkit/Component.h"
#include "toolkit/Ease.h"
#include "toolkit/UIConfig.h"

#include <algorithm>
#include <cmath>

namespace toolkit {

namespace {

constexpr float kBounceSeconds = 0.3f;
constexpr float kPageSeconds = 0.3f;
constexpr float kRestSpeed = 20.0f;     // px/s under which a fling stops
constexpr float kPageFlingSpeed = 500;  // px/s above which a fling turns the page
constexpr float kWheelStep = 60;        // px per wheel notch

} // namespace

ScrollPane::ScrollPane(Component& owner) : owner(owner)
{
}

Vec2 ScrollPane::viewSize() const
{
	return owner.size();
}

Vec2 ScrollPane::contentSize() const
{
	return owner.contentExtent();
}

Vec2 ScrollPane::maxPosition() const
{
	Vec2 content = contentSize();
	Vec2 view = viewSize();
	// Content 1500 high in a view of 1000 scrolls to 500 at most. Content smaller than the view
	// gives 0, so the clamps never see an upper bound below the lower one.
	Vec2 m{std::max(0.0f, content.x - view.x), std::max(0.0f, content.y - view.y)};
	if (direction == Direction::Vertical)
		m.x = 0;
	if (direction == Direction::Horizontal)
		m.y = 0;
	return m;
}

bool ScrollPane::canScrollAlong(bool horizontal) const
{
	if (horizontal)
		return direction != Direction::Vertical;
	return direction != Direction::Horizontal;
}

Vec2 ScrollPane::clampPosition(Vec2 value) const
{
	Vec2 m = maxPosition();
	return {std::clamp(value.x, 0.0f, m.x), std::clamp(value.y, 0.0f, m.y)};
}

// With bounce, a raw position of -40 shows as -20, and 60 past the far edge shows as 30 past it.
// Without bounce it is a plain clamp, and an axis that cannot scroll stays at 0.
Vec2 ScrollPane::elastic(Vec2 raw) const
{
	Vec2 m = maxPosition();
	auto axis = [this](float v, float max, bool allowed) {
		if (!allowed)
			return 0.0f;
		if (!bounce)
			return std::clamp(v, 0.0f, max);
		// Past an edge the content follows the finger at half speed.
		if (v < 0)
			return v * 0.5f;
		if (v > max)
			return max + (v - max) * 0.5f;
		return v;
	};
	return {axis(raw.x, m.x, canScrollAlong(true)), axis(raw.y, m.y, canScrollAlong(false))};
}

void ScrollPane::moveTo(Vec2 value)
{
	// Setting the same position again raises no onScroll.
	if (value == pos)
		return;
	pos = value;
	onScroll.dispatch(*this);
}

bool ScrollPane::moving() const
{
	return isDragging || motion != Motion::None;
}

void ScrollPane::setPosition(Vec2 value, bool animated)
{
	Vec2 target = clampPosition(value);
	if (animated) {
		animateTo(target, kPageSeconds);
		return;
	}
	// An immediate move drops any running motion without raising onScrollEnd, which is why wheel
	// raises it itself.
	motion = Motion::None;
	moveTo(target);
}

void ScrollPane::scrollTop(bool animated)
{
	setPosition({pos.x, 0}, animated);
}

void ScrollPane::scrollBottom(bool animated)
{
	setPosition({pos.x, maxPosition().y}, animated);
}

void ScrollPane::scrollToView(const Rect& r, bool animated, bool setFirst)
{
	Vec2 view = viewSize();
	Vec2 target = pos;
	if (canScrollAlong(false)) {
		// A rectangle taller than the view shows its top. Otherwise the move is minimal: in a view
		// of 1000 at position 0, one spanning 1100 to 1200 scrolls to 200. One already in view
		// leaves the position alone.
		if (setFirst || r.y < pos.y || r.height > view.y)
			target.y = r.y;
		else if (r.bottom() > pos.y + view.y)
			target.y = r.bottom() - view.y;
	}
	if (canScrollAlong(true)) {
		if (setFirst || r.x < pos.x || r.width > view.x)
			target.x = r.x;
		else if (r.right() > pos.x + view.x)
			target.x = r.right() - view.x;
	}
	setPosition(target, animated);
}

float ScrollPane::percY() const
{
	float m = maxPosition().y;
	return m > 0 ? pos.y / m : 0;
}

int ScrollPane::currentPageX() const
{
	float w = viewSize().x;
	// The nearest page: position 700 in a view 640 wide is 1.09, so page 1. An empty view answers
	// 0 instead of dividing by zero.
	return w > 0 ? static_cast<int>(std::lround(pos.x / w)) : 0;
}

int ScrollPane::currentPageY() const
{
	float h = viewSize().y;
	return h > 0 ? static_cast<int>(std::lround(pos.y / h)) : 0;
}

void ScrollPane::setCurrentPageX(int page, bool animated)
{
	setPosition({page * viewSize().x, pos.y}, animated);
}

void ScrollPane::setCurrentPageY(int page, bool animated)
{
	setPosition({pos.x, page * viewSize().y}, animated);
}

void ScrollPane::touchBegin(Vec2 point, float now)
{
	pressed = true;
	isDragging = false;
	pressPoint = point;
	lastPoint = point;
	lastTime = now;
	velocity = {};
	// Catching a moving list stops it where it is.
	if (motion != Motion::None)
		motion = Motion::None;
	// Dragging is measured from this position, so it is taken after any motion has stopped.
	pressPos = pos;
}

bool ScrollPane::touchMove(Vec2 point, float now)
{
	if (!pressed)
		return false;
	if (!isDragging) {
		Vec2 d = point - pressPoint;
		// The larger part of the travel decides the axis, so a mostly sideways finger is refused
		// by a vertical pane and can go to an outer one.
		bool horizontal = std::fabs(d.x) > std::fabs(d.y);
		float along = horizontal ? std::fabs(d.x) : std::fabs(d.y);
		if (direction == Direction::Both)
			along = std::max(std::fabs(d.x), std::fabs(d.y));
		else if (!canScrollAlong(horizontal))
			return false;
		if (along < UIConfig::touchScrollSensitivity)
			return false;
		isDragging = true;
		// Start from here, so the content does not jump by the threshold.
		pressPoint = point;
		pressPos = pos;
		lastPoint = point;
		lastTime = now;
		return true;
	}
	// The content follows the finger, so the position runs against it: a finger 30 px up adds 30
	// to the position.
	Vec2 raw = pressPos - (point - pressPoint);
	Vec2 previous = pos;
	moveTo(elastic(raw));
	// Several moves can arrive between two clock updates; the floor keeps their time step from
	// being zero.
	float dt = std::max(now - lastTime, 1.0f / 120.0f);
	Vec2 instant = (pos - previous) * (1.0f / dt);
	// Smoothed, so one uneven frame does not decide the fling.
	velocity = velocity * 0.3f + instant * 0.7f;
	lastPoint = point;
	lastTime = now;
	return true;
}

void ScrollPane::touchEnd(float now)
{
	if (!pressed)
		return;
	pressed = false;
	if (!isDragging) {
		// A touch that caught a bouncing pane must not leave it past its edge.
		if (clampPosition(pos) != pos)
			animateTo(clampPosition(pos), kBounceSeconds);
		return;
	}
	isDragging = false;
	// A finger held still before lifting leaves no fling.
	if (now - lastTime > 0.1f)
		velocity = {};
	if (pageMode) {
		Vec2 view = viewSize();
		auto page = [](float p, float size, float v) {
			if (size <= 0)
				return 0.0f;
			// Pages are fractions here: at 704 in a view of 640 it is 1.1, so a slow release
			// rounds back to page 1, while one at 600 px/s goes on to page 2.
			float f = p / size;
			if (v > kPageFlingSpeed)
				return std::ceil(f);
			if (v < -kPageFlingSpeed)
				return std::floor(f);
			return std::round(f);
		};
		Vec2 target{page(pos.x, view.x, velocity.x) * view.x, page(pos.y, view.y, velocity.y) * view.y};
		animateTo(clampPosition(target), kPageSeconds);
		return;
	}
	// Past an edge the bounce comes first, and the release speed is not used.
	if (clampPosition(pos) != pos) {
		animateTo(clampPosition(pos), kBounceSeconds);
		return;
	}
	if (inertia && (std::fabs(velocity.x) > kRestSpeed || std::fabs(velocity.y) > kRestSpeed)) {
		motion = Motion::Fling;
		// Motion advances only in update, so the owner is told whenever a fling or animation
		// starts.
		owner.wakeFrameUpdates();
		return;
	}
	endMotion();
}

void ScrollPane::wheel(float notches)
{
	// Rolling by a negative count moves forward: -1 adds 60 to the position. The vertical axis is
	// preferred; the horizontal one is used when the pane cannot scroll vertically.
	Vec2 step = canScrollAlong(false) ? Vec2{0, -notches * kWheelStep} : Vec2{-notches * kWheelStep, 0};
	if (pageMode) {
		Vec2 view = viewSize();
		step = canScrollAlong(false) ? Vec2{0, notches < 0 ? view.y : -view.y} : Vec2{notches < 0 ? view.x : -view.x, 0};
		animateTo(clampPosition(pos + step), kPageSeconds);
		return;
	}
	setPosition(pos + step, false);
	onScrollEnd.dispatch(*this);
}

void ScrollPane::animateTo(Vec2 target, float duration)
{
	// Already there: no animation runs, but onScrollEnd is still raised.
	if (target == pos) {
		motion = Motion::None;
		endMotion();
		return;
	}
	motion = Motion::Animate;
	owner.wakeFrameUpdates();
	animFrom = pos;
	animTo = target;
	animTime = 0;
	animDuration = duration;
}

void ScrollPane::endMotion()
{
	motion = Motion::None;
	onScrollEnd.dispatch(*this);
}

// Brings a fling that reached an edge to its end: animated back with bounce, otherwise placed on
// the edge at once.
void ScrollPane::settle()
{
	Vec2 clamped = clampPosition(pos);
	if (clamped != pos && bounce) {
		animateTo(clamped, kBounceSeconds);
		return;
	}
	moveTo(clamped);
	endMotion();
}

void ScrollPane::update(float dt)
{
	if (motion == Motion::Animate) {
		animTime += dt;
		// Capped at 1, so a long frame lands exactly on the target; a zero duration finishes on
		// the first update.
		float t = animDuration > 0 ? std::min(1.0f, animTime / animDuration) : 1.0f;
		float e = Easing::apply(Ease::CubicOut, t);
		moveTo(animFrom + (animTo - animFrom) * e);
		if (t >= 1)
			endMotion();
		return;
	}
	if (motion != Motion::Fling)
		return;
	Vec2 next = pos + velocity * dt;
	// The exponent makes the slowing independent of frame rate: a 1/30 s frame applies the factor
	// twice, 0.967 squared or about 0.935.
	velocity = velocity * std::pow(deceleration, dt * 60.0f);
	Vec2 m = maxPosition();
	bool outside = next.x < 0 || next.y < 0 || next.x > m.x || next.y > m.y;
	if (outside) {
		// Flinging into an edge overshoots a little, then bounces back.
		Vec2 limited = bounce ? elastic(next) : clampPosition(next);
		moveTo(limited);
		// Each frame past the edge halves the speed. At 60 frames a second, 1000 px/s falls to
		// about 483, 234 and 113, and the third frame is under 200 and settles.
		velocity = velocity * 0.5f;
		if (!bounce || (std::fabs(velocity.x) < 200 && std::fabs(velocity.y) < 200)) {
			settle();
			return;
		}
		return;
	}
	moveTo(next);
	if (std::fabs(velocity.x) < kRestSpeed && std::fabs(velocity.y) < kRestSpeed)
		endMotion();
}

void ScrollPane::drawScrollBar(Canvas& canvas, const DrawState&)
{
	if (!scrollBar)
		return;
	Vec2 view = viewSize();
	Vec2 content = contentSize();
	constexpr float thickness = 4;
	Color bar{0, 0, 0, 90};
	if (canScrollAlong(false) && content.y > view.y && view.y > 0) {
		// The bar takes the visible share of the view: 1000 of 4000 gives 250, leaving 750 of
		// travel, so halfway down it sits at 375. It is at least 20 long to stay visible for very
		// long content.
		float length = std::max(20.0f, view.y * view.y / content.y);
		float travel = view.y - length;
		// Clamped because the position runs past the edges during a bounce, and the bar must stay
		// within the view.
		float y = travel * std::clamp(percY(), 0.0f, 1.0f);
		canvas.fillRect({view.x - thickness - 2, y, thickness, length}, bar);
	}
	if (canScrollAlong(true) && content.x > view.x && view.x > 0) {
		float length = std::max(20.0f, view.x * view.x / content.x);
		float travel = view.x - length;
		float m = maxPosition().x;
		float x = m > 0 ? travel * std::clamp(pos.x / m, 0.0f, 1.0f) : 0;
		canvas.fillRect({x, view.y - thickness - 2, length, thickness}, bar);
	}
}

} // namespace toolkit

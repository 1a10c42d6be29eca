/*
 * Turns touch positions into a value from 0 to max(): tracking starts with a touch on the slider
 * and lasts until it ends, and a changed value is stored first, then shown by the grip, then
 * announced.
 */
#include "toolkit/Slider.h"

#include <algorithm>
#include <cmath>

namespace toolkit {

Slider::Slider()
{
	setOpaque(true);
	onTouchBegin.add([this](Event& e) {
		tracking = true;
		follow(e.position);
	});
	onTouchMove.add([this](Event& e) {
		if (tracking)
			follow(e.position);
	});
	onTouchEnd.add([this](Event&) { tracking = false; });
}

void Slider::follow(Vec2 rootPoint)
{
	Component* bar = child("bar");
	float left = bar ? bar->x() : 0;
	// With width 220, bar at 10 and a grip 20 wide, span is 200, so local x 110 gives half of
	// max().
	float span = width() - left;
	if (Component* grip = child("grip"))
		span -= grip->width() / 2;
	if (span <= 0 || !(max() > 0))
		return;
	Vec2 local = rootToLocal(rootPoint);
	double v = std::clamp(static_cast<double>((local.x - left) / span), 0.0, 1.0) * max();
	if (wholeNumbers)
		v = std::round(v);
	if (v == value())
		return;
	setValue(v);
	placeGrip();
	Event e;
	e.target = this;
	e.sender = this;
	onChanged.dispatch(e);
}

void Slider::placeGrip()
{
	// Reads the bar's current width, so it has to run after setValue.
	Component* grip = child("grip");
	Component* bar = child("bar");
	if (!grip || !bar)
		return;
	grip->setPosition(bar->x() + bar->width() - grip->width() / 2, grip->y());
}

} // namespace toolkit

/*
 * Lines the shown children up along one axis, then resizes the group to fit them.
 */
#include "toolkit/Group.h"

#include <algorithm>

namespace toolkit {

Group::Group() = default;

void Group::setLayout(Layout value, float gapValue)
{
	arrangement = value;
	gap = gapValue;
	arrange();
}

void Group::onChildChanged(Component*)
{
	arrange();
}

void Group::arrange()
{
	// The flag turns a nested call, made while children are being moved or the group resized, into
	// a no-op.
	if (arrangement == Layout::None || arranging)
		return;
	arranging = true;
	float at = 0, across = 0;
	for (std::size_t i = 0; i < numChildren(); ++i) {
		Component* c = childAt(i);
		if (!c->shown())
			continue;
		if (arrangement == Layout::Horizontal) {
			c->setPosition(at, c->y());
			at += c->width() + gap;
			across = std::max(across, c->y() + c->height());
		} else {
			c->setPosition(c->x(), at);
			at += c->height() + gap;
			across = std::max(across, c->x() + c->width());
		}
	}
	// Drops the gap added after the last child: widths 10 and 20 with gap 5 give 35, not 40.
	float length = std::max(0.0f, at - gap);
	if (arrangement == Layout::Horizontal)
		setSize(length, across);
	else
		setSize(across, length);
	arranging = false;
}

} // namespace toolkit

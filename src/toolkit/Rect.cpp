/*
 * Cuts two rectangles down to their shared area; touching or separate ones give a zero size, never
 * a negative one.
 */
#include "toolkit/Rect.h"

#include <algorithm>

namespace toolkit {

Rect Rect::intersect(const Rect& other) const
{
	float left = std::max(x, other.x);
	float top = std::max(y, other.y);
	float r = std::min(right(), other.right());
	float b = std::min(bottom(), other.bottom());
	if (r <= left || b <= top)
		return {left, top, 0, 0};
	return {left, top, r - left, b - top};
}

} // namespace toolkit

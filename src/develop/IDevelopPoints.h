#pragma once

// What the leader needs from the red points: the gift box's dot on the talent button. The point
// manager implements it and connects itself through DevelopLinks; until then the leader sends
// "SystemRedPoint" itself.

#include <cstdint>

class IDevelopPoints {
public:
	virtual ~IDevelopPoints() = default;

	virtual void PointShow(int32_t systemType, bool show) = 0;
};

#pragma once

// What the clock needs from the danmaku manager: a new draw of the live room's
// two content attributes when the attribute countdown runs out.

class IClockDanmaku {
public:
	virtual ~IClockDanmaku() = default;

	virtual void InitDanmaku() = 0;
};

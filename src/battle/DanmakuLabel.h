#pragma once

// The model side of a danmaku's on-screen label: which of the room's lanes it runs in and how
// far along its scroll it is. The battle window draws a label from this; headless runs keep it
// moving without one. The id is the key of the active danmaku sets.

#include <cstdint>

struct DanmakuLabel {
	int32_t id = 0;
	int32_t lane = -1;
	// 0 at the top of its scroll, 1 at the end.
	double progress = 0;
	bool isChallenge = false;

	static constexpr int32_t kLaneCount = 30;
	static constexpr double kScrollSeconds = 8.0;
	static constexpr float kLaneHeight = 40.0f;
	static constexpr float kRoomWidth = 720.0f;

	float X() const { return kRoomWidth * static_cast<float>(1.0 - progress); }
	float Y() const { return kLaneHeight * static_cast<float>(lane); }
	float Height() const { return kLaneHeight; }
};

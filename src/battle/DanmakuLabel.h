#pragma once

// The model side of a danmaku's on-screen label: which of the room's lanes it runs in and how
// far along its scroll it is. The battle window draws a label from this; headless runs keep it
// moving without one. The id is the key of the active danmaku sets.
//
// When a window draws the label it tells the model where (its x and the y of its bottom-centre
// pivot at both ends of the scroll), so the hits that are not taps put their numbers on the
// label the player sees; without a window the lane grid stands in.

#include <cstdint>

struct DanmakuLabel {
	int32_t id = 0;
	int32_t lane = -1;
	// 0 at the top of its scroll, 1 at the end.
	double progress = 0;
	bool isChallenge = false;

	// Where a window shows it.
	bool placed = false;
	float placedX = 0;
	float startY = 0;
	float endY = 0;
	float placedHeight = 0;

	static constexpr int32_t kLaneCount = 30;
	static constexpr double kScrollSeconds = 8.0;
	static constexpr float kLaneHeight = 40.0f;
	static constexpr float kRoomWidth = 720.0f;

	float X() const { return placed ? placedX : kRoomWidth * static_cast<float>(1.0 - progress); }
	float Y() const
	{
		return placed ? startY + static_cast<float>(progress) * (endY - startY) : kLaneHeight * static_cast<float>(lane);
	}
	float Height() const { return placed ? placedHeight : kLaneHeight; }
};

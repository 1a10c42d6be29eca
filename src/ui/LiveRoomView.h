#pragma once

// Keeps the battle window's live-room lanes in step with the room's danmaku.
// The room itself (lanes, scroll, deaths, escapes) runs in the battle rules
// on fixed steps, so it pauses with the game's time scale and also runs
// headless; this behaviour only draws: every frame a lane label shows the
// danmaku the room put in its lane, at its scroll, and goes back above the
// screen when the lane is free again. A tap on a shown label hits the
// danmaku it shows.

#include "platform/Behaviour.h"
#include "platform/Random.h"

#include <array>
#include <cstdint>
#include <string>

class BattleWin;

class LiveRoomView : public platform::Behaviour {
public:
	static constexpr int kLanes = 30;

	// The window drawn, looked up each frame so a window torn down first is never touched.
	BattleWin* Win() const;
	// The danmaku each lane label shows, 0 for none.
	std::array<int32_t, kLanes> shown{};

	// Draws the room as it stands now.
	void Sync();
	// A tap on a lane label: hits the danmaku it shows, if it still lives.
	void OnLaneTapped(int lane);

protected:
	void onFrame() override;

private:
	// The label's place across the room is the window's own pick, from its own source, so a
	// windowed run deals the same danmaku as a headless one.
	platform::Random placeRandom;

	void Show(int lane, int32_t label);
	void Clear(int lane);
};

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
class MessageData;

class LiveRoomView : public platform::Behaviour {
public:
	static constexpr int kLanes = 30;

	// The window drawn, looked up each frame so a window torn down first is never touched.
	BattleWin* Win() const;
	// The danmaku each lane label shows, 0 for none.
	std::array<int32_t, kLanes> shown{};
	// The hit points each lane's bar last moved to.
	std::array<int32_t, kLanes> shownHp{};
	static constexpr float kHpSeconds = 0.3f;
	// How hurt each lane's danmaku was last drawn (its cracks).
	std::array<int32_t, kLanes> shownStatus{};

	// Draws the room as it stands now.
	void Sync();
	// A tap on a lane label: hits the danmaku it shows, if it still lives.
	void OnLaneTapped(int lane);
	// A hit's number over the place last hit: at most seven alive, capped at 99999999.
	void ShowDamageWave(int64_t dealt);

	static constexpr int kWavesAlive = 7;
	static constexpr int64_t kWaveCap = 99999999;

protected:
	void onFirstFrame() override;
	void onFrame() override;
	void onDestroy() override;

private:
	// The label's place across the room is the window's own pick, from its own source, so a
	// windowed run deals the same danmaku as a headless one.
	platform::Random placeRandom;

	float hitX = 320;
	float hitY = 568;
	bool listening = false;

	void OnDamageWave(const MessageData* data);
	// A death's payout as a rising "name+count" over the place last hit.
	void OnReward(const MessageData* data);
	void Show(int lane, int32_t label);
	void Clear(int lane);
};

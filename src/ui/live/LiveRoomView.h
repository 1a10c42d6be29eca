#pragma once

// Keeps the battle window's live-room lanes in step with the room's danmaku.
// The room itself (lanes, scroll, deaths, escapes) runs in the battle rules
// on fixed steps, so it pauses with the game's time scale and also runs
// headless; this behaviour only draws: every frame a lane label shows the
// danmaku the room put in its lane, at its scroll, and goes back above the
// screen when the lane is free again. A tap on a shown label hits the
// danmaku it shows.
//
// It also shows what the hits and deaths leave behind: the damage numbers at
// the label that was hit (seven at most alive, none above 99999999), a burst
// where a danmaku died, and the payout text rising from the earnings label.
//
// While the window is hidden its labels only follow which danmaku is in which
// lane (each one's text is picked as it comes); the first frame it shows draws
// every lane as the room stands then, and hits, deaths and payouts leave no
// numbers, bursts or texts on it meanwhile.

#include "battle/DanmakuLabel.h"

#include "platform/Behaviour.h"
#include "platform/Random.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace toolkit {
class Component;
class MovieClip;
struct Picture;
}

class BattleWin;
class MessageData;

class LiveRoomView : public platform::Behaviour {
public:
	static constexpr int kLanes = DanmakuLabel::kLaneCount;
	static constexpr float kHpSeconds = 0.3f;
	static constexpr int kWavesAlive = 7;
	static constexpr int64_t kWaveCap = 99999999;
	// How far the reward text slides to the right from where it rose.
	static constexpr float kEarningsSlide = 170.0f;
	static constexpr int kBurstFrames = 8;
	static constexpr float kBurstFps = 24.0f;

	// The window drawn, looked up each frame so a window torn down first is never touched.
	BattleWin* Win() const;
	// The window while it shows, else null.
	BattleWin* ShownWin() const;
	// Draws the room as it stands now.
	void Sync();
	// A tap on a lane label: hits the danmaku it shows, if it still lives.
	void OnLaneTapped(int lane);
	// A hit's number over the label at (x, y) of the lane layer (its bottom centre) of the given height.
	void ShowDamageWave(float x, float y, float height, double dealt);
	// A death's payout as "name+count" on the earnings label.
	void ShowReward(int32_t itemId, int64_t count);
	// The burst where a danmaku died.
	void ShowBurst(const DanmakuLabel& label);

	// The danmaku lane `lane`'s label shows, 0 for none (or a lane out of range).
	int32_t ShownIn(int lane) const;
	// The bursts playing now.
	const std::vector<toolkit::MovieClip*>& Bursts() const { return bursts; }
	// Plays bursts with these frames instead of looking the art up (a room without the art).
	void UseBurstFrames(std::vector<const toolkit::Picture*> frames);

protected:
	void onFirstFrame() override;
	void onFrame() override;
	void onDestroy() override;

private:
	// The danmaku each lane label shows, 0 for none.
	std::array<int32_t, kLanes> shown{};
	// The hit points each lane's bars last moved to.
	std::array<int32_t, kLanes> shownHp{};
	// How hurt each lane's danmaku was last drawn (its cracks).
	std::array<int32_t, kLanes> shownStatus{};

	// The burst's frames ("ui://06_Battle/DanmakuAni_1".."_8"), looked up when the first
	// burst plays; none when the art is not there, and then no burst shows.
	std::vector<const toolkit::Picture*> burstFrames;
	bool burstFramesLooked = false;
	// Bursts playing and the ones waiting to be reused.
	std::vector<toolkit::MovieClip*> bursts;
	std::vector<toolkit::MovieClip*> freeBursts;

	// The label's place across the room is the window's own pick, from its own source, so a
	// windowed run deals the same danmaku as a headless one.
	platform::Random placeRandom;

	bool listening = false;

	void OnDamageWave(const MessageData* data);
	void OnReward(const MessageData* data);
	void Show(int lane, int32_t label);
	void Clear(int lane);
	void MoveBars(int lane, int32_t hp, bool slide);
};

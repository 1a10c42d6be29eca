#pragma once

// A new player going through the first-run tutorial, one finger on the screen: it taps the
// talk on, taps the highlighted control through the overlay's hole, taps danmaku in the live
// room and the level, closes the recruit's results and holds a finger on an empty office floor
// cell when a step asks for a tile. It only touches the screen, so every step ends through the
// same window handlers a player's taps reach. The autoplay bot runs it before its own play;
// the tests run it to walk a new game from the title to the finished tutorial.

#include <cstdint>
#include <functional>
#include <string>

namespace platform {
class Engine;
}
namespace toolkit {
class Component;
}
class GuideManager;
class GuideWin;

class GuideFollower {
public:
	// How long a finger stays on the floor to open the tile menu.
	static constexpr double kHoldSeconds = 1.2;
	// How long a player looks at a new talk line or highlight (the hole's glide, a window's
	// fade) before touching it.
	static constexpr double kReadSeconds = 0.7;

	explicit GuideFollower(platform::Engine& engine);

	// One frame's touch: a finger goes down or comes up. False once there is nothing left to do:
	// the tutorial is finished and its overlay gone, or the game has no tutorial to follow.
	bool Frame();
	// The step the tutorial is at (0 before it starts).
	int32_t Step() const;
	// Called when a step's talk or highlight first shows, for pictures of each step.
	std::function<void(int32_t step)> onStep;
	// What the player is looking at once it has settled: "step-<id>-talk" or
	// "step-<id>-highlight"; empty in between.
	std::string Moment() const;

private:
	GuideManager* Guide() const;
	GuideWin* Overlay() const;
	bool PressTitle();
	void TapAt(float x, float y);
	void PressAt(float x, float y, double seconds);
	bool Tap(const toolkit::Component* part);
	bool TapLane(bool challenge);
	bool TapChallengePanels();
	bool HoldOnFloor();
	bool Act(bool highlighted);

	platform::Engine& engine;
	bool down = false;
	double releaseAt = 0;
	float x = 0;
	float y = 0;
	int32_t reported = 0;
	std::string looking;
	double settledAt = 0;
};

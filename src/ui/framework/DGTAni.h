#pragma once

// A frame-by-frame sprite animation on a scene object: each frame shows for
// 1 / spriteInterval seconds of game time, a pass may end with a pause of
// aniInterval seconds, and the passes repeat `loop` times (-1 forever). A
// finite animation ends by hiding its object and showing its end objects, or,
// with none, stands on its last frame. The frames are "ui://" addresses shown
// on `image` when one is given.
//
// An animation with no frames or a rate of 0 or less cannot run: it logs a
// warning and stays on its first frame.

#include "platform/Behaviour.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {
class SceneObject;
}
namespace toolkit {
class Loader;
}

class DGTAni : public platform::Behaviour {
public:
	// Settings.
	std::vector<std::string> spriteList;
	int spriteInterval = 0;
	float aniInterval = 0;
	int loop = -1;
	bool toOne = true;
	platform::SceneObject* firstEndObject = nullptr;
	platform::SceneObject* secondEndObject = nullptr;
	bool isRestart = false;
	toolkit::Loader* image = nullptr;

	// Playback.
	void Restart();
	void NewRestart();
	void DoPlay();
	void AniStop();
	void AniStart();
	// The object was switched on again (also noticed by itself after a gap).
	void OnEnable();

	// Reading.
	int CurrentFrame() const { return currentFrame; }
	bool Playing() const { return playing; }
	// Seconds per frame, 0 when the animation cannot run.
	double interval() const;

protected:
	void onFirstFrame() override;
	void onFrame() override;

private:
	struct Step {
		int64_t micros = 0;
		int frame = -1;  // shown at the end of the step; -1 = none
	};

	bool CanRun();
	void Build();
	void Play(std::vector<Step> steps, int passCount, std::function<void()> onDone);
	void Advance(int64_t micros);
	void Show(int frame);
	void Finish();

private:
	std::vector<Step> sequence;
	std::function<void()> onComplete;
	int64_t stepElapsed = 0;
	std::size_t stepIndex = 0;
	int passes = 0;      // -1 = forever
	int passesLeft = 0;
	int currentFrame = 0;
	float ownScale = 1;
	bool playing = false;
	int64_t lastFrame = -1;
};

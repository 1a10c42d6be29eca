#pragma once

// A frame-by-frame picture animation (the danmaku burst "DanmakuAni"): a list
// of pictures shown in turn at a rate, looping or a given number of times,
// driven by `update(dt)`. With no frames or a rate of 0 or less it shows
// nothing and does not animate (a mistake in the data, logged once), rather
// than dividing by zero. `onPlayEnd` follows the last frame of a finite run.

#include "toolkit/Component.h"

#include <vector>

namespace toolkit {

struct Picture;

class MovieClip : public Component {
public:
	MovieClip();

	// Frames and timing.
	void setFrames(std::vector<const Picture*> frames, float framesPerSecond);
	std::size_t frameCount() const { return frameList.size(); }
	float framesPerSecond() const { return fps; }

	// Playback. `times` passes, -1 = forever.
	void play(int times = -1);
	void stop();
	bool playing() const { return isPlaying; }
	int frame() const { return current; }
	void setFrame(int index);
	Color color() const override { return tint; }
	void setColor(Color value) override { tint = value; }

	void update(float dt) override;

	Events onPlayEnd;

protected:
	void drawSelf(Canvas& canvas, const DrawState& state) override;
	bool hitsSelf(Vec2 local) const override;

private:
	bool usable() const;

private:
	std::vector<const Picture*> frameList;
	float fps = 12;
	float elapsed = 0;
	int current = 0;
	int passesLeft = -1;
	bool isPlaying = false;
	bool warned = false;
	Color tint = Color::white();
};

} // namespace toolkit

/*
 * Turns elapsed time into frame steps and draws the current frame stretched over the clip's box.
 * setFrames rewinds, play starts a run, and update spends the time owed one frame at a time until
 * the run ends.
 */
#include "toolkit/MovieClip.h"

#include "toolkit/Canvas.h"
#include "toolkit/Image.h"
#include "toolkit/Picture.h"

#include <platform/Log.h>

namespace toolkit {

MovieClip::MovieClip() = default;

void MovieClip::setFrames(std::vector<const Picture*> frames, float framesPerSecond)
{
	frameList = std::move(frames);
	fps = framesPerSecond;
	current = 0;
	elapsed = 0;
	warned = false;
	if (!frameList.empty() && frameList[0] && width() == 0 && height() == 0)
		setSize(static_cast<float>(frameList[0]->width), static_cast<float>(frameList[0]->height));
}

bool MovieClip::usable() const
{
	return !frameList.empty() && fps > 0;
}

void MovieClip::play(int times)
{
	if (!usable()) {
		if (!warned)
			platform::Log::warning("UI", "movie clip {0} has no frames or no frame rate; it does not play", name());
		warned = true;
		isPlaying = false;
		return;
	}
	current = 0;
	elapsed = 0;
	passesLeft = times == 0 ? 1 : times;
	isPlaying = true;
}

void MovieClip::stop()
{
	isPlaying = false;
}

void MovieClip::setFrame(int index)
{
	if (index >= 0 && index < static_cast<int>(frameList.size()))
		current = index;
}

void MovieClip::update(float dt)
{
	Component::update(dt);
	if (!isPlaying || !usable())
		return;
	elapsed += dt;
	float frameTime = 1.0f / fps;
	// A long step can pass several frames: at 10 frames a second, 0.25 seconds from frame 0 of a
	// three-frame clip lands on frame 2 and carries 0.05 over.
	while (isPlaying && elapsed >= frameTime) {
		elapsed -= frameTime;
		if (current + 1 < static_cast<int>(frameList.size())) {
			++current;
			continue;
		}
		// A negative count is not decremented, so it loops forever; a finite run ends holding its
		// last frame. isPlaying is cleared before the dispatch so that a handler calling play()
		// can start a new run.
		if (passesLeft > 0 && --passesLeft == 0) {
			isPlaying = false;
			Event e;
			e.target = this;
			e.sender = this;
			onPlayEnd.dispatch(e);
			return;
		}
		current = 0;
	}
}

void MovieClip::drawSelf(Canvas& canvas, const DrawState& state)
{
	if (frameList.empty())
		return;
	const Picture* pic = frameList[static_cast<std::size_t>(current)];
	if (pic)
		Image::drawFilled(canvas, pic, {0, 0, width(), height()}, tint.withAlpha(state.alpha), state.gray, {});
}

bool MovieClip::hitsSelf(Vec2) const
{
	return true;
}

} // namespace toolkit

/*
 * Turns the sprite list into timed steps and plays them on game time. Build and NewRestart make
 * the steps and hand them to Play, which rewinds to the first one. After that onFrame feeds scaled
 * frame time to Advance, which shows frames, counts passes and calls Finish after the last.
 */
#include "ui/framework/DGTAni.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"

#include "toolkit/Loader.h"

#include <algorithm>
#include <cmath>

using platform::Log;

double DGTAni::interval() const
{
	return spriteInterval > 0 ? 1.0 / spriteInterval : 0.0;
}

bool DGTAni::CanRun()
{
	if (!spriteList.empty() && spriteInterval > 0)
		return true;
	Log::warning("UI", "[DGTAni]{0}: {1} frames at {2} per second cannot animate", object()->name(),
		spriteList.size(), spriteInterval);
	playing = false;
	return false;
}

void DGTAni::onFirstFrame()
{
	lastFrame = engine().frameCount();
	Show(0);
	Build();
}

// The engine has no enable callback: a frame skipped since the last one means
// the object was switched off in between.
void DGTAni::onFrame()
{
	const int64_t frame = engine().frameCount();
	// With lastFrame 10, frame 11 is normal and frame 12 is a gap.
	if (lastFrame >= 0 && frame > lastFrame + 1 && isRestart) {
		lastFrame = frame;
		OnEnable();
		return;
	}
	lastFrame = frame;
	if (!playing || ownScale == 0)
		return;
	Advance(std::llround(engine().deltaTime() * 1e6 * ownScale));
}

void DGTAni::OnEnable()
{
	if (!isRestart)
		return;
	Show(0);
	Build();
}

void DGTAni::Build()
{
	if (!CanRun())
		return;
	// At 12 frames per second a step is 83333 microseconds. The floor of 1 keeps a step from
	// having zero length, which would never use up time in Advance.
	const int64_t step = std::max<int64_t>(1, std::llround(1e6 / spriteInterval));
	std::vector<Step> steps;
	for (std::size_t i = 0; i < spriteList.size(); ++i)
		steps.push_back({step, static_cast<int>(i)});
	if (aniInterval != 0)
		steps.push_back({std::max<int64_t>(1, std::llround(std::abs(aniInterval) * 1e6)), -1});
	// A loop of 0 still plays one pass; -1 is never counted down in Advance.
	Play(std::move(steps), loop == -1 ? -1 : std::max(1, loop), [this] {
		if (!firstEndObject && !secondEndObject)
			return;
		object()->setActive(false);
		if (firstEndObject)
			firstEndObject->setActive(true);
		if (secondEndObject)
			secondEndObject->setActive(true);
	});
}

void DGTAni::Restart()
{
	if (sequence.empty() || !CanRun())
		return;
	// Replays the last sequence with its own pass count and end handler; the picture stays until a
	// step shows another.
	stepIndex = 0;
	stepElapsed = 0;
	passesLeft = passes;
	playing = true;
}

void DGTAni::NewRestart()
{
	if (!CanRun())
		return;
	const int64_t step = std::max<int64_t>(1, std::llround(1e6 / spriteInterval));
	std::vector<Step> steps;
	for (std::size_t i = 1; i < spriteList.size(); ++i)
		steps.push_back({step, static_cast<int>(i)});
	// With three frames the steps show 1, 2 and then 0, or with toOne off end in a blank step that
	// leaves frame 2 standing.
	steps.push_back({step, toOne ? 0 : -1});
	Play(std::move(steps), 1, {});
}

void DGTAni::DoPlay()
{
	NewRestart();
	if (!playing)
		return;
	// Set after NewRestart, because Play inside it replaces the handler with an empty one.
	onComplete = [this] {
		object()->setActive(false);
		if (firstEndObject)
			firstEndObject->setActive(true);
		if (secondEndObject)
			secondEndObject->setActive(true);
	};
}

void DGTAni::AniStop()
{
	// Only time stops: the position is kept and Playing() still reads true.
	ownScale = 0;
}

void DGTAni::AniStart()
{
	ownScale = 1;
}

void DGTAni::Play(std::vector<Step> steps, int passCount, std::function<void()> onDone)
{
	sequence = std::move(steps);
	passes = passCount;
	passesLeft = passCount;
	onComplete = std::move(onDone);
	stepIndex = 0;
	stepElapsed = 0;
	playing = !sequence.empty();
}

void DGTAni::Advance(int64_t micros)
{
	stepElapsed += micros;
	// One long frame can end several steps: at 10 per second, 250000 microseconds end two and
	// carry 50000 over.
	while (playing && stepElapsed >= sequence[stepIndex].micros) {
		stepElapsed -= sequence[stepIndex].micros;
		if (sequence[stepIndex].frame >= 0)
			Show(sequence[stepIndex].frame);
		if (++stepIndex < sequence.size())
			continue;
		stepIndex = 0;
		if (passesLeft > 0 && --passesLeft == 0)
			Finish();
	}
}

void DGTAni::Finish()
{
	playing = false;
	stepElapsed = 0;
	// A copy: the handler may start another sequence, and a restart ends the same way again.
	auto done = onComplete;
	if (done)
		done();
}

void DGTAni::Show(int frame)
{
	if (frame < 0 || frame >= static_cast<int>(spriteList.size()))
		return;
	currentFrame = frame;
	if (image)
		image->setUrl(spriteList[static_cast<std::size_t>(frame)]);
}

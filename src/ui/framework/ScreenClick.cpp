/*
 * Plays a short strip animation where each touch begins. onFrame first retires effects that have
 * outlived fxLifeTime, then hands each new touch to PlayFX, which takes a hidden clip from the
 * pool or makes one. Clips stay children of one untouchable layer while they move between pool and
 * running.
 */
#include "ui/framework/ScreenClick.h"

#include "ui/framework/StripClip.h"
#include "ui/framework/UIStage.h"

#include "platform/Engine.h"
#include "platform/Log.h"

#include <memory>
#include "toolkit/UIConfig.h"

namespace {

constexpr std::string_view kEffect = "TouchEffect";

} // namespace

void ScreenClick::onCreate()
{
	fxSample = StripClip::LoadEffect(kEffect);
	if (!fxSample) {
		platform::Log::error("UI", "没有找到屏幕特效");
		enabled = false;
	}
}

// The effects go with the office; the UI root outlives it.
void ScreenClick::onDestroy()
{
	// The pool and the running list point to children of the container, so both are emptied along
	// with it.
	UIStage* stage = UIStage::Existing();
	if (stage && container)
		stage->root().removeChild(container);
	container = nullptr;
	pool.clear();
	running.clear();
}

toolkit::Component* ScreenClick::Container()
{
	UIStage* stage = UIStage::Existing();
	if (!stage)
		return nullptr;
	if (!container) {
		auto layer = std::make_unique<toolkit::Component>();
		layer->setName("TouchEffects");
		layer->setTouchable(false);
		container = stage->root().addChild(std::move(layer));
		stage->KeepOnTop(container);
	}
	return container;
}

void ScreenClick::onFrame()
{
	if (!enabled)
		return;
	const double now = engine().unscaledTime();
	for (std::size_t i = 0; i < running.size();) {
		// The clip's age decides, not the strip's end: a strip that finished sooner waits hidden
		// until then. After the erase the next effect slides into place i, so i stays put.
		if (now - running[i].start >= fxLifeTime) {
			running[i].clip->stop();
			running[i].clip->setVisible(false);
			pool.push_back(running[i].clip);
			running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
		} else {
			++i;
		}
	}
	for (const platform::TouchEvent& touch : engine().input().touches()) {
		if (touch.phase != platform::TouchPhase::Begin)
			continue;
		UIStage* stage = UIStage::Existing();
		const toolkit::Vec2 screen{touch.x, touch.y};
		PlayFX(stage ? stage->root().screenToRoot(screen) : screen);
	}
}

void ScreenClick::PlayFX(toolkit::Vec2 at)
{
	toolkit::Component* into = enabled && !toolkit::UIConfig::reduceMotion ? Container() : nullptr;
	if (!into)
		return;
	StripClip* clip = nullptr;
	if (!pool.empty()) {
		clip = pool.front();
		pool.pop_front();
	} else {
		auto made = std::make_unique<StripClip>();
		made->setStrip(fxSample);
		made->setTouchable(false);
		clip = static_cast<StripClip*>(into->addChild(std::move(made)));
	}
	const StripFrames& frames = *fxSample;
	clip->setSize(static_cast<float>(frames.width), static_cast<float>(frames.height));
	// Centres the frame on the point: a 64 x 64 frame at (100, 80) goes to (68, 48).
	clip->setPosition(at.x - frames.width / 2.0f, at.y - frames.height / 2.0f);
	clip->setVisible(true);
	clip->play();
	running.push_back({clip, engine().unscaledTime()});
}

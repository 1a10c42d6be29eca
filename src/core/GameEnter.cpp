/*
 * Runs the title screen: onCreate makes the logo and start button, and the first frame starts the
 * fade and the preload object. The start button hides itself and calls the handlers in onStart, a
 * static list that is not tied to one title object.
 */
#include "core/GameEnter.h"

#include "core/GameInit.h"
#include "core/LogUtil.h"
#include "core/PreLoadUI.h"

#include "platform/Engine.h"

std::vector<std::function<void()>> GameEnter::onStart;

void GameEnter::onCreate()
{
	logo = engine().create("logo", object());
	engine().create("logo", logo);
	start = engine().create("start", object());
}

void GameEnter::onFirstFrame()
{
	startRoutine(FadeLogo(), "FadeLogo");
	engine().create("PreLoadPrefab")->add<PreLoadUI>();
}

void GameEnter::onFrame()
{
	if (!engine().input().keyPressed('p'))
		return;
	if (!GameInit::isDebug)
		return;
	engine().preferences().deleteAll();
	engine().preferences().save();
	LogUtil::Log("GameEnter", "已清除");
}

void GameEnter::OnClickStart()
{
	if (start)
		start->setActive(false);
	// A handler may append another; it runs from the next press on.
	auto handlers = onStart;
	// Walks the copy, since a handler appending to onStart could reallocate the list under the
	// loop.
	for (auto& handler : handlers) {
		if (handler)
			handler();
	}
}

float GameEnter::LogoAlpha() const
{
	return logoAlpha;
}

platform::Routine GameEnter::FadeLogo()
{
	double begin = engine().time();
	while (engine().time() - begin < kLogoFadeSeconds) {
		// Falls linearly with engine time: 1.5 seconds in, the opacity is 0.5.
		logoAlpha = 1.0f - static_cast<float>((engine().time() - begin) / kLogoFadeSeconds);
		co_await platform::NextFrame{};
	}
	// The loop ends without having written an exact 0, so the last step is set here.
	logoAlpha = 0.0f;
	logo->setActive(false);
}

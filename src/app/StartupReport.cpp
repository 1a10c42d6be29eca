#include "app/StartupReport.h"

#include "assets/ResourceManager.h"
#include "game/GameEnter.h"
#include "game/GameManager.h"

#include "platform/Engine.h"
#include "platform/SceneObject.h"

#include "toolkit/Component.h"

#include <fmt/format.h>

#include <ostream>

StartupReport::StartupReport(platform::Engine& host, std::ostream& stream, Clock::time_point start)
	: engine(host), out(stream), programStart(start)
{
	// After the front end's own draw hook, so the frame counted is one the player has seen.
	hook = engine.addStageHook(platform::FrameStage::Draw, [this] { Check(); });
}

StartupReport::~StartupReport()
{
	if (platform::Engine::current() == &engine)
		engine.removeStageHook(hook);
}

bool StartupReport::Interactive(const platform::Engine& engine)
{
	const GameManager* game = GameManager::Existing();
	const ResourceManager* resources = ResourceManager::Existing();
	if (!game || !game->isInitOk || !resources || !resources->isUILoadOk)
		return false;
	const platform::SceneObject* title = engine.find("GameEnter");
	const GameEnter* enter = title ? title->get<GameEnter>() : nullptr;
	const toolkit::Component* view = enter ? enter->View() : nullptr;
	const toolkit::Component* start = view ? view->child("start") : nullptr;
	// The title lets its button take taps once the main window is showing underneath.
	return start && start->touchable();
}

void StartupReport::Check()
{
	if (reported || !Interactive(engine))
		return;
	reported = true;
	const double seconds = std::chrono::duration<double>(Clock::now() - programStart).count();
	// Flushed at once: the measuring script times the line's arrival.
	out << fmt::format("startup: first interactive frame at {0:.3f} s, frame {1}\n", seconds, engine.frameCount())
		<< std::flush;
}

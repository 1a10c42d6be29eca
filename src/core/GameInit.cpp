#include "core/GameInit.h"

#include "platform/Engine.h"
#include "platform/Log.h"

#include <utility>

bool GameInit::isDebug = false;
bool GameInit::isGuide = true;
std::string GameInit::language = "ch";
std::array<float, 2> GameInit::size = {0.0f, 0.0f};
float GameInit::cameraLimit = 2.5f;

GameInit::GameInit(GameInitSettings settings)
	: _isDebug(settings.isDebug)
	, _isGuide(settings.isGuide)
	, defaultLanguage(std::move(settings.defaultLanguage))
{
}

void GameInit::onCreate()
{
#ifdef AGENCY_RELEASE
	isDebug = false;
#else
	isDebug = _isDebug;
#endif
	platform::Log::setEnabled(isDebug);
	// A player's build always walks a new game through the tutorial.
#ifdef AGENCY_RELEASE
	isGuide = true;
#else
	isGuide = _isGuide;
#endif
	// Only the two languages the text table has; anything else in the file is
	// treated as not stored.
	std::string stored = engine().preferences().getString("language", "");
	language = stored == "ch" || stored == "en" ? stored : defaultLanguage;
	size = {engine().screenWidth(), engine().screenHeight()};
	CameraSet();
}

float GameInit::CameraOffset(float width, float height)
{
	if (!(width > 0.0f) || !(height > 0.0f))
		return 0.0f;
	return height / width - 1.775f;
}

// The office was laid out for 640 x 1136; taller screens see more floor, so
// the camera backs off and its upper limit comes down.
void GameInit::CameraSet()
{
	float t = CameraOffset(size[0], size[1]);
	cameraLimit = 2.5f - 3.35f * t;
	platform::Camera& camera = engine().mainCamera();
	camera.x = 0.0f;
	camera.y = cameraLimit;
	camera.z = camera.z - 6.7f * t;
}

void GameInit::ResetStatics()
{
	isDebug = false;
	isGuide = true;
	language = "ch";
	size = {0.0f, 0.0f};
	cameraLimit = 2.5f;
}

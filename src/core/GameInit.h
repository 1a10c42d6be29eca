#pragma once

// The start-up settings, set once when the title scene is made and read
// everywhere through the statics: the debug switch, the tutorial switch, the
// language, the screen size and the camera's upper limit.
//
// The debug switch comes only from the program (its build and its command
// line), never from a file the player can edit, and a release build
// (AGENCY_RELEASE) keeps it off whatever it is given. The language is the
// "language" preference when that holds "ch" or "en", else the default.

#include "platform/Behaviour.h"
#include "platform/Camera.h"

#include <array>
#include <string>

struct GameInitSettings {
	bool isDebug = false;
	bool isGuide = true;
	std::string defaultLanguage = "ch";
};

class GameInit : public platform::Behaviour {
public:
	explicit GameInit(GameInitSettings settings = {});

	// The camera fit for the current screen size.
	void CameraSet();
	// t of the camera fit: height / width - 1.775, or 0 for a screen without size.
	static float CameraOffset(float width, float height);
	// Puts every static back to its value before any start (tests, a second boot).
	static void ResetStatics();

protected:
	void onCreate() override;

public:
	bool _isDebug = false;
	bool _isGuide = true;
	std::string defaultLanguage;

	static bool isDebug;
	static bool isGuide;
	static std::string language;
	static std::array<float, 2> size;
	static float cameraLimit;
};

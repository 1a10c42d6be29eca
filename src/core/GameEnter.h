#pragma once

// The title screen: its logo fades out over three seconds while the preload
// object is made (which brings up every manager), and its start button fires
// the start hook that the guide and the main window listen to.
//
// While it exists, the P key wipes every stored preference, but only with the
// debug switch on: a player's key press must not lose their data.

#include "platform/Behaviour.h"
#include "platform/SceneObject.h"

#include <functional>
#include <vector>

class GameEnter : public platform::Behaviour {
public:
	static constexpr float kLogoFadeSeconds = 3.0f;

	// Bound to the start button: hides it and fires onStart.
	void OnClickStart();
	// The logo's opacity, 1 to 0 over the fade.
	float LogoAlpha() const;

protected:
	void onCreate() override;
	void onFirstFrame() override;
	void onFrame() override;

private:
	platform::Routine FadeLogo();

public:
	platform::SceneObject* logo = nullptr;
	platform::SceneObject* start = nullptr;
	// The start hook; handlers are appended by other parts of the game.
	static std::vector<std::function<void()>> onStart;

private:
	float logoAlpha = 1.0f;
};

#pragma once

// The title screen: its logo fades out over three seconds while the preload
// object is made (which brings up every manager), then the game's name fades
// in above where it stood; the start button fires the start hook that the
// guide and the main window listen to.
//
// It is drawn through the UI: the component "GameEnter" of the public
// package, kept above every window, with the element "logo" (holding the
// image "logo") and the button "start". The scene objects `logo` and `start`
// follow the same state. The button takes no tap before the main window is
// showing, because the handlers of the start hook are added while the windows
// are built; pressing it hides the button and the title screen, uncovering
// the main screen.
//
// While it exists, the P key wipes every stored preference, but only with the
// debug switch on: a player's key press must not lose their data.

#include "platform/Behaviour.h"
#include "platform/SceneObject.h"

#include <functional>
#include <vector>

namespace toolkit {
class Component;
}

class GameEnter : public platform::Behaviour {
public:
	static constexpr float kLogoFadeSeconds = 3.0f;
	static constexpr float kNameFadeSeconds = 0.6f;

	// Bound to the start button: hides it and fires onStart.
	void OnClickStart();
	// The logo's opacity, 1 to 0 over the fade.
	float LogoAlpha() const;
	// The game's name that the title keeps once the logo has gone (null when undrawn).
	toolkit::Component* NameView() const { return nameView; }
	// The title's component, null when the public package could not be read.
	toolkit::Component* View() const { return view; }

protected:
	void onCreate() override;
	void onFirstFrame() override;
	void onFrame() override;
	void onDestroy() override;

private:
	platform::Routine FadeLogo();
	void BuildView();
	void SetLogoAlpha(float alpha);

public:
	platform::SceneObject* logo = nullptr;
	platform::SceneObject* start = nullptr;
	// The start hook; handlers are appended by other parts of the game.
	static std::vector<std::function<void()>> onStart;

private:
	float logoAlpha = 1.0f;
	toolkit::Component* view = nullptr;
	toolkit::Component* logoView = nullptr;
	toolkit::Component* logoImage = nullptr;
	toolkit::Component* logoGlow = nullptr;
	toolkit::Component* nameView = nullptr;
	toolkit::Component* startView = nullptr;
	bool started = false;
};

#pragma once

// The built-in ad service on screen: a full-screen page above every window
// while a video runs. It shows our own animated ad card, the seconds left
// until the reward and a bar that fills with them, and a skip button; once the
// reward is earned the skip button gives way to the close button, whose tap
// hands the reward over (granted on the main thread in the next frame).
// Skipping before the end earns nothing, and the page says so in a notice.
//
// The page is made where something draws (a window, a screenshot, a test of
// the window tree); while it exists the service knows it is watched. Without
// it the video runs unwatched and pays at its end.

#include "ui/framework/WaveTip.h"

#include "platform/Behaviour.h"

#include <string>

namespace toolkit {
class Component;
class ProgressBar;
class Transition;
}

class LocalAdService;

class AdPage : public platform::Behaviour {
public:
	static constexpr std::string_view kName = "AdPage";
	static constexpr int32_t kTagText = 5101;
	static constexpr int32_t kCountdownText = 5102;
	static constexpr int32_t kEarnedText = 5103;
	static constexpr int32_t kCloseText = 5104;
	static constexpr int32_t kSkipText = 5105;
	static constexpr int32_t kClosedEarlyText = 5106;
	static constexpr int32_t kCardText = 5107;

	// A persistent page on the engine's current scene, made once.
	static AdPage* Attach();

	// "Reward in 3 s": whole seconds, rounded up, so the last second still reads 1.
	static std::string CountdownText(double secondsLeft);

	// The player's buttons.
	void Skip();
	void Close();

	// The page on the stage (null when it could not be drawn); its parts are found by their
	// paths in the layout.
	toolkit::Component* View() const { return view; }
	// The page is up.
	bool Showing() const;

protected:
	void onCreate() override;
	void onFrame() override;
	void onDestroy() override;

private:
	LocalAdService* Service() const;
	void Build();
	void Draw(const LocalAdService& service);
	void Open();
	void Hide();

	toolkit::Component* view = nullptr;
	toolkit::Component* screen = nullptr;
	toolkit::Component* skip = nullptr;
	toolkit::Component* close = nullptr;
	toolkit::Component* countdown = nullptr;
	toolkit::Component* cardTitle = nullptr;
	toolkit::Component* tag = nullptr;
	toolkit::Component* mascot = nullptr;
	toolkit::ProgressBar* bar = nullptr;
	toolkit::Transition* cardAni = nullptr;
	WaveTip notice;
	// The service this page told it is watched, to tell it again when the page goes.
	LocalAdService* watching = nullptr;
	bool open = false;
};

#pragma once

// The UI's place in the engine: the one toolkit root every window and the
// title screen hang from, the loaded UI packages, and the two clocks the UI
// runs on. It is a behaviour on a persistent scene object named "UIRoot",
// made on first use and gone with its engine.
//
// Each frame, in the engine's animation stage, the root advances by real
// (unscaled) time, so windows, fades, transitions, scrolling and long presses
// keep working over a paused game (popups over a challenge); the game-time
// tweens advance by scaled time, for the animations that must stop with the
// game (danmaku scrolls, bar moves in the live room).
//
// Every touch the engine reads goes to the root first; only a touch the UI
// did not take is handed on to `onGameTouch` (the office view) and kept in
// `GameTouches` for the rest of the frame.
//
// Packages come from the resource manager's bundle pairs; a content root
// without built bundles (the source tree's content/) serves them from its
// ui/<package>/ folders, so tests and a run from the source tree build the
// same windows.

#include "platform/Behaviour.h"
#include "platform/TouchEvent.h"

#include "toolkit/DelegateList.h"
#include "toolkit/Root.h"
#include "toolkit/TweenManager.h"
#include "toolkit/UIPackages.h"

#include <cstddef>
#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class AssetBundle;
class ResourceManager;

class UIStage : public platform::Behaviour {
public:
	static constexpr std::string_view kName = "UIRoot";

	// The stage of the current engine, made on first use (null without an engine).
	static UIStage* Instance();
	static UIStage* Existing();

	toolkit::Root& root() { return uiRoot; }
	toolkit::UIPackages& packages() { return uiPackages; }
	// Tweens that follow the game's time scale.
	toolkit::TweenManager& gameTweens() { return gameTweenManager; }

	// Loads UI package `index` (1-based, the panels' asset indexes) once;
	// false when neither its bundles nor its source folder can be read.
	bool LoadPackage(int index, std::string* error = nullptr);
	bool LoadPackage(std::string_view packageName, std::string* error = nullptr);
	// The bundles opened here before the resource manager existed (the title's) become its
	// own, so the start opens each bundle once.
	void HandBundlesTo(ResourceManager& resources);
	// Opens the UI bundles not open yet and reads their packages on a thread of its own, while
	// the start's other work runs; LoadPackage (for one of those packages) and HandBundlesTo take
	// what it read, waiting for it to end. A package it could not read is read again by LoadPackage, which reports why.
	// `except` is a package its caller reads itself at once (the title's): it is not waited for.
	void StartReadingPackages(std::string_view except = {});

	// Components kept above every window while they are shown (the title screen).
	// Among them a lower rank stays below a higher one (the tutorial's overlay
	// under the title); equal ranks stack in the order they were added.
	void KeepOnTop(toolkit::Component* layer, int rank = 0);

	// Touches the UI left this frame, and their listeners.
	const std::vector<platform::TouchEvent>& GameTouches() const { return untaken; }
	toolkit::DelegateList<const platform::TouchEvent&> onGameTouch;

	// One frame of the UI: normally called from the engine's animation stage.
	void Advance(float realSeconds, float gameSeconds);

	// The UI's seconds since the start built its first windows (0 before). The start builds the
	// other screens' windows a few frames later, or their first opening does: an animation that
	// runs from its window's building starts from this, so it shows the same whenever its
	// window was built.
	void StartWindowsClock() { windowsClockRunning = true; }
	double SinceWindowsBuilt() const { return windowsSeconds; }

protected:
	void onCreate() override;
	void onDestroy() override;

private:
	void Route(const platform::TouchEvent& event);
	void RaiseTopLayers();

private:
	inline static UIStage* instance = nullptr;
	toolkit::Root uiRoot;
	toolkit::UIPackages uiPackages;
	toolkit::TweenManager gameTweenManager;
	std::vector<platform::TouchEvent> untaken;
	std::vector<std::weak_ptr<const int>> topLifetimes;
	std::vector<toolkit::Component*> topLayers;
	std::vector<int> topRanks;
	struct EarlyBundles {
		std::size_t slot = 0;
		std::shared_ptr<AssetBundle> desc;
		std::shared_ptr<AssetBundle> res;
	};
	std::vector<EarlyBundles> openedEarly;
	struct ReadAhead {
		std::size_t slot = 0;
		std::shared_ptr<AssetBundle> desc;
		std::shared_ptr<AssetBundle> res;
		std::unique_ptr<toolkit::Package> package;
	};
	void TakeReadAhead();
	std::future<std::vector<ReadAhead>> reading;
	std::string readingContent;
	std::vector<std::size_t> readingSlots;
	std::vector<ReadAhead> readAhead;
	int64_t untakenFrame = -1;
	double windowsSeconds = 0;
	bool windowsClockRunning = false;
	int stageHook = 0;
	int touchListener = 0;
};

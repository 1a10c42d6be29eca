#pragma once

// The window manager: makes windows from the registry of window classes,
// caches them by name for the whole run, shows and hides them, and runs the
// start-up preload that builds every window of the six panels once (the main
// panel's with the UI load, the others' on the frames after the title is up). It is a
// persistent singleton object named "UIManager"; once the game is quitting its
// accessor no longer makes a new one.
//
// The preload runs while the resource manager's preload flag is up, so every
// missing window class, package component or named transition met there is a
// start-up error naming it. Afterwards a miss is only logged: closing an
// unknown window, showing one whose build failed.

#include "core/SceneSingleton.h"

#include "platform/OrderedMap.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class BackKey;
class ILanguageSwitch;
class MessageData;
class UIBase;

class UIManager : public SceneSingleton<UIManager> {
public:
	static constexpr std::string_view kName = "UIManager";

	// Panel names.
	static constexpr std::string_view DefaultPanel = "MainPanel";
	static constexpr std::string_view BAGPANEL = "BagPanel";
	static constexpr std::string_view SHOPPANEL = "ShopPanel";
	static constexpr std::string_view BATTLEPANEL = "BattlePanel";
	static constexpr std::string_view ACHIVEMENTPANEL = "AchivementPanel";
	static constexpr std::string_view TELENTPANEL = "TalentPanel";
	// Window names.
	static constexpr std::string_view BOSSWIN = "BossWin";
	static constexpr std::string_view TEAMWIN = "TeamWin";
	static constexpr std::string_view TALENTWIN = "TalentWin";
	static constexpr std::string_view TASKWIN = "TaskWin";
	static constexpr std::string_view ARCHIVEWIN = "ArchiveWin";
	static constexpr std::string_view TRAININGWIN = "TrainingWin";
	static constexpr std::string_view BAGWIN = "BagWin";

	static constexpr int DefaultResolutionX = 640;
	static constexpr int DefaultResolutionY = 1136;

	using WindowFactory = std::function<std::unique_ptr<UIBase>()>;

	// The instance, made on first use unless the game is quitting.
	static UIManager* Instance();
	~UIManager() override;

	// The registry of window classes: the thirteen windows, and any added.
	static void RegisterWindowClass(const std::string& winName, WindowFactory factory);
	static std::vector<std::string> WindowClassNames();

	// Windows by name.
	UIBase* ShowWind(std::string_view winName);
	bool CloseWind(std::string_view winName);
	UIBase* GetWindow(std::string_view uiName) const;
	UIBase* CreateWindow(std::string_view uiNanme);
	bool IsShowing(std::string_view winName) const;

	// Goes to the main panel, then closes every window of `panelName`'s group.
	void BackToMain(std::string_view panelName);

	// The start-up preload of the main panel: each window of its group built, shown and hidden
	// once. The other five panels follow, in order, one a frame from the
	// kFramesBeforeLaterScreens-th frame after it on; ScreensBuilt() says when all are.
	void InitPanel();
	void PreLoadWin(const std::vector<std::string>& winNames);
	static const std::vector<std::string_view>& LaterScreens();
	bool PreLoadScreen(std::string_view panelName);
	bool ScreensBuilt() const { return screensBuilt; }
	// Past the frame on which the title first takes taps.
	static constexpr int kFramesBeforeLaterScreens = 3;

	// Every window, shown or cached, in the language just chosen.
	void RetranslateAll(const std::string& from);

	// The game's language switch, connected by the start-up wiring; null in tests without a game.
	static ILanguageSwitch* languageSwitch;

	// The back key's handling, once the windows are built.
	BackKey* Back() const { return backKey.get(); }

public:
	float LogicalResolutionX = 0;
	float LogicalResolutionY = 0;
	// The window that last opened the training window.
	std::string lastWin;

protected:
	void OnSingletonCreate() override;
	void onFirstFrame() override;

private:
	platform::Routine LoadUIAtStart();
	void OnChangeLanguage(const MessageData* data);
	// A start-up error while the preload runs, a logged error afterwards.
	static void Report(const std::string& message);

private:
	platform::OrderedMap<std::string, UIBase*> windows;
	std::unique_ptr<BackKey> backKey;
	bool screensBuilt = false;
};

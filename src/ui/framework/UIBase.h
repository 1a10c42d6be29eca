#pragma once

// The base of every window: a toolkit window whose content is the package
// component named after the window. Building it (once, in the start-up
// preload) indexes the content's direct children, controllers and the named
// transitions the window asks for, so each window's own code looks its parts
// up by name and keeps the pointers. Showing fades the content in over 0.3 s
// and then calls OnShowComplete; hiding fades it out and then hides the
// window; from the start of the hide the window takes no touches.
//
// While the start-up preload runs every window is shown and hidden once with
// no fade, no show-complete call and (in each concrete window) no refresh.
// A window shown while the game is paused is modal for that showing, so
// nothing under it (a paused challenge) can be tapped.
//
// A failed build leaves isLoaded false and the reason in InitError; the
// window manager turns it into a start-up error during the preload.

#include "toolkit/Controller.h"
#include "toolkit/Transition.h"
#include "toolkit/Window.h"

#include "platform/OrderedMap.h"

#include <any>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class WindowParts;

class UIBase : public toolkit::Window {
public:
	static constexpr float kFadeSeconds = 0.3f;
	static constexpr std::string_view CloseBtnName = "Btn_Close";
	static constexpr std::string_view DragAreanName = "Img_DragArea";

	// The fixed properties: the window's (and its component's) name, the
	// package the component lives in, and the owning panel.
	virtual std::string_view WinName() const = 0;
	virtual std::string_view PanelName() const = 0;
	virtual std::string_view Panel() const = 0;
	// Transitions the content must have; none by default.
	virtual std::vector<std::string> TionNameArray() const;

	// Hooks for the concrete windows; nothing by default.
	virtual void AddListener();
	virtual void RemoveListener();
	virtual void OnBtnClose();
	virtual void OnShowComplete();
	// Whether this showing and hiding skip the fade (the window comes and goes at once); false by default.
	virtual bool ComesAtOnce() const;

	// Builds the window now (OnInit, once).
	void PreInit();
	const std::string& InitError() const { return initError; }

	// The object handed to the window.
	const std::any& GetData() const { return WinData; }
	void SetData(std::any data) { WinData = std::move(data); }

	// Fills a table text's "{0}", "{1}" ... by literal replacement only.
	static std::string FillText(std::string_view text, const std::vector<std::string>& args);

	// Whether the start-up preload is running (every window's OnShown returns at once then).
	static bool IsPreLoading();

	// After a language change: the layout's text ids and every text that is a
	// row of the language table (as `from` had it) show the new language, then
	// OnLanguageChanged lets the window compose its own texts again.
	void Retranslate(const std::string& from);

public:
	platform::OrderedMap<std::string, toolkit::Component*> uiObjs;
	platform::OrderedMap<std::string, toolkit::Controller*> uiCtrls;
	platform::OrderedMap<std::string, toolkit::Transition*> uiTions;
	std::any WinData;
	bool isLoaded = false;
	toolkit::Component* closeButton = nullptr;
	toolkit::Component* dragArea = nullptr;

protected:
	// The window's build and show steps, under the game's names.
	virtual void OnInit();
	virtual void DoShowAnimation();
	virtual void DoHideAnimation();
	virtual void OnShown();
	virtual void OnHide();
	// Texts the window puts together itself (figures, names in sentences); nothing by default.
	virtual void OnLanguageChanged();

	// Fades the content's opacity to `alpha` over kFadeSeconds of real time.
	void FadeContent(float alpha, std::function<void()> done);
	// Marks the build failed with `message` (the preload reports it); false.
	bool Fail(std::string message);
	// The frame of a concrete window's OnInit: BeginBuild runs the base build
	// once and says whether the window should look its parts up now;
	// FinishBuild fails the build with every missing part's name and says
	// whether the window may bind its handlers.
	bool BeginBuild();
	bool FinishBuild(const WindowParts& parts);

private:
	void onInit() final;
	void doShowAnimation() final;
	void doHideAnimation() final;
	void onShown() final;
	void onHide() final;

private:
	std::string initError;
	uint64_t fadeTween = 0;
	bool modalForPause = false;
};

#pragma once

// The settings window over the main screen: the player's head picture and its picker (every
// streamer of the hero table, the owned ones choosable, with a confirmation), the sound switch,
// the page of the maker's other games, and the currency bar with its live-earnings kind.
//
// The window never keeps a choice itself: the head goes to the settings manager, the sound to
// the voice manager, and the window redraws from them. While it is up the office editor is
// closed, and it is made ready again once the window has faded out. Every part is looked up
// once when the window is built; a missing one fails the build at the start-up preload.

#include "ui/framework/TopInfoBar.h"
#include "ui/framework/UIBase.h"
#include "ui/framework/WaveTip.h"

#include "toolkit/List.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The language row of the offline forecast ("离线收益将在 {0} 存满").
inline constexpr int32_t kOfflineForecastText = 5201;

class SettingWin : public UIBase {
public:
	// Pages of the window's "headChange".
	static constexpr int kPageSettings = 0;
	static constexpr int kPageHeads = 1;
	static constexpr int kPageMoreGames = 2;
	static constexpr int kPageOptions = 3;
	// The figure the number-style button writes in the chosen style.
	static constexpr int64_t kNumberSample = 12345;
	static constexpr int kNumberStyles = 3;

	// The store pages of the maker's other games, and what opens an address (the front end
	// installs it; without one the tap is only logged).
	struct StoreLinks {
		std::string sister;
		std::string animal;
	};
	inline static StoreLinks storeLinks;
	inline static std::function<void(const std::string&)> openStore;

	std::string_view WinName() const override;
	std::string_view PanelName() const override;
	std::string_view Panel() const override;

	// Drawing.
	void RefreshHead();
	void RefreshVoice();
	void RefreshOfflineForecast();
	// The forecast moves with the clock (and appears once the start's time is settled).
	void update(float dt) override;
	static std::string HeadIcon(int32_t heroId);

	// The head picker.
	void OpenHeadPicker();
	void SelectHead(int32_t heroId);
	void ConfirmHead();
	void CancelConfirm();
	void BackToSettings();
	static bool Owns(int32_t heroId);

	// The other buttons.
	void SwitchVoice();
	void ShowMoreGames();
	void OpenStore(const std::string& address);

	// The page of further settings: language, music, effects, figures, motion.
	void ShowOptions();
	void RefreshOptions();
	void ChooseLanguage(const std::string& language);
	void SwitchMusic();
	void SwitchEffects();
	void NextNumberStyle();
	void SwitchMotion();

public:
	TopInfoBar topInfo;
	WaveTip tipAni;
	toolkit::Controller* headChange = nullptr;
	toolkit::Component* btnMain = nullptr;
	toolkit::Component* bgmask = nullptr;
	toolkit::Component* loaderHead = nullptr;
	toolkit::Component* btnVoice = nullptr;
	toolkit::Controller* voicePage = nullptr;
	toolkit::Component* btnMoreGame = nullptr;
	// When the offline earnings' cap is full if the player leaves now.
	toolkit::Component* offlineForecast = nullptr;
	float forecastAge = 0.0f;

	toolkit::Component* headWin = nullptr;
	toolkit::Controller* headConfirm = nullptr;
	toolkit::List* headList = nullptr;
	toolkit::Component* headClose = nullptr;
	toolkit::Component* confirmWin = nullptr;
	toolkit::Component* confirmHead = nullptr;
	toolkit::Component* btnConfirm = nullptr;
	toolkit::Component* confirmClose = nullptr;

	toolkit::Component* moreGame = nullptr;
	toolkit::Component* moreClose = nullptr;
	toolkit::Component* btnSister1 = nullptr;
	toolkit::Component* btnSister2 = nullptr;
	toolkit::Component* btnAnimal1 = nullptr;
	toolkit::Component* btnAnimal2 = nullptr;

	toolkit::Component* btnOptions = nullptr;
	toolkit::Component* options = nullptr;
	toolkit::Controller* languagePage = nullptr;
	toolkit::Component* btnLangCh = nullptr;
	toolkit::Component* btnLangEn = nullptr;
	toolkit::Component* btnMusic = nullptr;
	toolkit::Controller* musicPage = nullptr;
	toolkit::Component* btnEffects = nullptr;
	toolkit::Controller* effectsPage = nullptr;
	toolkit::Component* btnNumberStyle = nullptr;
	toolkit::Component* btnMotion = nullptr;
	toolkit::Controller* motionPage = nullptr;
	toolkit::Component* optionsClose = nullptr;

	// The hero table's ids in key order, one per picker entry.
	std::vector<int32_t> headRows;
	// The streamer waiting for confirmation (0: none).
	int32_t selectedHead = 0;

protected:
	void OnInit() override;
	void OnShown() override;
	void OnHide() override;
	void DoHideAnimation() override;
	void OnLanguageChanged() override;

private:
	void RenderHeadCell(int index, toolkit::Component& cell);
	static void ReadyEditor();

private:
	// The picture the layout gives the head before one is chosen.
	std::string defaultHead;
};

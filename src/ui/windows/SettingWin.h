#pragma once

// The settings window over the main screen: the player's head picture and its picker (every
// streamer of the hero table, the owned ones choosable, with a confirmation), the sound switch,
// the page of the maker's other games, the currency bar with its live-earnings kind, and two
// pages for the save: its rolling backups (each with its time and progress, restored after a
// question) and its text form (copied to the clipboard, or pasted back after a question).
//
// Restoring or importing checks the file exactly as a load does before anything is replaced,
// keeps the current file as one more backup, and then ends the run (nothing more is saved, so
// the game in memory cannot write over it): the next start loads the file put in place.
//
// The window never keeps a choice itself: the head goes to the settings manager, the sound to
// the voice manager, and the window redraws from them. While it is up the office editor is
// closed, and it is made ready again once the window has faded out. Every part is looked up
// once when the window is built; a missing one fails the build at the start-up preload.

#include "ui/framework/TopInfoBar.h"
#include "ui/framework/UIBase.h"
#include "ui/framework/WaveTip.h"

#include "save/SaveSummary.h"

#include "toolkit/List.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class SaveCenter;
class WindowParts;

// The language row of the offline forecast ("离线收益将在 {0} 存满").
inline constexpr int32_t kOfflineForecastText = 5201;

class SettingWin : public UIBase {
public:
	// Pages of the window's "headChange".
	static constexpr int kPageSettings = 0;
	static constexpr int kPageHeads = 1;
	static constexpr int kPageMoreGames = 2;
	static constexpr int kPageOptions = 5;
	// The questions and notices of the save's pages, with their figures as "{0}", "{1}".
	static constexpr int32_t kRestoreQuestion = 60270;
	static constexpr int32_t kCopiedText = 60271;
	static constexpr int32_t kImportQuestion = 60272;
	// The figure the number-style button writes in the chosen style.
	static constexpr int64_t kNumberSample = 12345;
	static constexpr int kPageBackups = 3;
	static constexpr int kPageSaveText = 4;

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

	// The save's backups and its text form.
	void OpenBackups();
	void AskRestore(int index);
	void ConfirmRestore();
	void OpenSaveText();
	void ExportSave();
	void AskImport();
	void ConfirmImport();
	void CloseQuestion();
	// The player's answer after a done restore or import: the run ends.
	void FinishReplace();
	// Writes the game's state of this moment and waits for the file.
	static void SaveNow(SaveCenter& center);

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

	// The hero table's ids the head picker lists, one per entry in its order.
	const std::vector<int32_t>& HeadRows() const { return headRows; }

	// The backups the backup page lists, newest first, with what each holds.
	struct Backup {
		std::filesystem::path path;
		std::string when;
		SaveSummary summary;
	};
	const std::vector<Backup>& ListedBackups() const { return backups; }

private:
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
	toolkit::Component* btnBackups = nullptr;
	toolkit::Component* backupWin = nullptr;
	toolkit::List* backupList = nullptr;
	toolkit::Component* backupEmpty = nullptr;
	toolkit::Component* backupClose = nullptr;
	toolkit::Controller* backupConfirm = nullptr;
	struct Question {
		toolkit::Component* text = nullptr;
		toolkit::Component* yes = nullptr;
		toolkit::Component* no = nullptr;
		toolkit::Component* done = nullptr;
		toolkit::Controller* step = nullptr;
	};
	Question restoreQuestion;

	toolkit::Component* btnSaveText = nullptr;
	toolkit::Component* saveTextWin = nullptr;
	toolkit::Component* btnExport = nullptr;
	toolkit::Component* btnImport = nullptr;
	toolkit::Component* saveTextStatus = nullptr;
	toolkit::Component* saveTextClose = nullptr;
	toolkit::Controller* importConfirm = nullptr;
	Question importQuestion;

	std::vector<Backup> backups;
	int selectedBackup = -1;
	// The save a paste brought, checked, waiting for the player's answer.
	std::vector<uint8_t> pendingImport;
	// A restore or import was done: the run ends at the player's answer.
	bool replaced = false;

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
	void RenderBackupCell(int index, toolkit::Component& cell);
	void BindQuestion(WindowParts& parts, toolkit::Component* label, Question& question);
	// Puts `bytes` in place of the save; the text for the player either way.
	bool Replace(const std::vector<uint8_t>& bytes, std::string& said);
	static bool English();
	static void ReadyEditor();

private:
	// The picture the layout gives the head before one is chosen.
	std::string defaultHead;
};

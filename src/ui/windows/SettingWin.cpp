/*
 * Builds the settings window and answers its taps. OnInit looks up the parts and wires each button
 * to a method; OnShown then puts the window back on its first page with nothing selected. Pages
 * are changed by setting `headChange`, and the sound, head and display values are read back from
 * their managers after each change instead of being kept here. A restore and an import both go
 * question first, then Replace, then a notice whose button calls FinishReplace. They share
 * `replaced`, which decides whether that button ends the run or merely closes the notice.
 */
#include "ui/windows/SettingWin.h"

#include "ui/windows/SettingManager.h"
#include "ui/framework/ILanguageSwitch.h"
#include "ui/framework/UIManager.h"
#include "ui/audio/VoiceManager.h"
#include "ui/framework/WindowAccess.h"
#include "ui/framework/WindowChrome.h"
#include "ui/framework/WindowParts.h"

#include "core/Global.h"
#include "core/MathUtil.h"
#include "data/LanguageManager.h"
#include "hero/HeroManager.h"
#include "office/MapManager.h"
#include "save/SaveCenter.h"
#include "save/SaveText.h"
#include "time/TimeClock.h"

#include "nrbf/Limits.h"
#include "platform/Engine.h"
#include "platform/Log.h"

#include <fmt/format.h>

#include <algorithm>
#include <ctime>
#include <optional>

namespace {

constexpr std::string_view kTag = "SettingWin";

} // namespace

// The main button hands this name to CloseWind and OnInit gives it to the part lookup, so it has
// to stay the name the UI manager knows the window by.
std::string_view SettingWin::WinName() const
{
	return "SettingWin";
}

std::string_view SettingWin::PanelName() const
{
	return "02_Main";
}

std::string_view SettingWin::Panel() const
{
	return "MainPanel";
}

// The work has two halves: first every part is looked up, then, once FinishBuild accepts them, the
// handlers are attached. A new part belongs in the first half, because the second half and the
// methods it wires use the pointers mostly without checking them.
void SettingWin::OnInit()
{
	if (!BeginBuild())
		return;
	toolkit::Component* pane = contentPane();
	WindowParts parts{std::string(WinName())};

	headChange = parts.NeedController(pane, "headChange");
	WindowChrome::BindTips(pane, parts, tipAni, topInfo);
	btnMain = parts.Need(pane, "Btn_main");
	bgmask = parts.Need(pane, "bgmask");
	loaderHead = parts.Need(pane, "Loader_head");
	btnVoice = parts.Need(pane, "Btn_voice");
	// This controller sits on the button itself, not on the pane. The music, effects and motion
	// buttons below each have one of the same name, so each lookup must start from its own button.
	voicePage = parts.NeedController(btnVoice, "voice");
	btnMoreGame = parts.Need(pane, "Btn_moreGame");
	offlineForecast = parts.Need(pane, "Label_offline");

	headWin = parts.Need(pane, "HeadWin");
	headConfirm = parts.NeedController(headWin, "headConfirm");
	headList = parts.Need<toolkit::List>(headWin, "List_hasHead", "list");
	headClose = parts.Need(headWin, "Btn_popupClose");
	confirmWin = parts.Need(headWin, "Label_confirmWin");
	confirmHead = parts.Need(confirmWin, "Loader_head");
	btnConfirm = parts.Need(confirmWin, "Btn_confirm");
	confirmClose = parts.Need(confirmWin, "Btn_popupClose");

	moreGame = parts.Need(pane, "MorGame");
	moreClose = parts.Need(moreGame, "Btn_popupClose");
	btnSister1 = parts.Need(moreGame, "Btn_sister1");
	btnSister2 = parts.Need(moreGame, "Btn_sister2");
	btnAnimal1 = parts.Need(moreGame, "Btn_animal1");
	btnAnimal2 = parts.Need(moreGame, "Btn_animal2");

	btnOptions = parts.Need(pane, "Btn_options");
	options = parts.Need(pane, "Label_options");
	languagePage = parts.NeedController(options, "language");
	btnLangCh = parts.Need(options, "Btn_langCh");
	btnLangEn = parts.Need(options, "Btn_langEn");
	btnMusic = parts.Need(options, "Btn_music");
	musicPage = parts.NeedController(btnMusic, "voice");
	btnEffects = parts.Need(options, "Btn_effects");
	effectsPage = parts.NeedController(btnEffects, "voice");
	btnNumberStyle = parts.Need(options, "Btn_numberStyle");
	btnMotion = parts.Need(options, "Btn_motion");
	motionPage = parts.NeedController(btnMotion, "voice");
	optionsClose = parts.Need(options, "Btn_popupClose");
	btnBackups = parts.Need(pane, "Btn_backups");
	backupWin = parts.Need(pane, "BackupWin");
	backupList = parts.Need<toolkit::List>(backupWin, "List_backup", "list");
	backupEmpty = parts.Need(backupWin, "emptyText");
	backupClose = parts.Need(backupWin, "Btn_popupClose");
	backupConfirm = parts.NeedController(backupWin, "confirm");
	BindQuestion(parts, parts.Need(backupWin, "Label_restoreConfirm"), restoreQuestion);

	btnSaveText = parts.Need(pane, "Btn_saveText");
	saveTextWin = parts.Need(pane, "SaveTextWin");
	btnExport = parts.Need(saveTextWin, "Btn_export");
	btnImport = parts.Need(saveTextWin, "Btn_import");
	saveTextStatus = parts.Need(saveTextWin, "status");
	saveTextClose = parts.Need(saveTextWin, "Btn_popupClose");
	importConfirm = parts.NeedController(saveTextWin, "confirm");
	BindQuestion(parts, parts.Need(saveTextWin, "Label_importConfirm"), importQuestion);

	// Everything after this dereferences the parts found above, so a failed build has to leave
	// here.
	if (!FinishBuild(parts))
		return;

	// Taken before the first RefreshHead, which overwrites the loader's icon; read any later, it
	// could hold a streamer's picture instead of the layout's own.
	defaultHead = loaderHead->icon();
	topInfo.Listen();

	btnMain->onClick.add([this](toolkit::Event&) {
		if (UIManager* ui = UIManager::Instance())
			ui->CloseWind(WinName());
	});
	bgmask->onClick.add([this](toolkit::Event&) { hide(); });
	loaderHead->onClick.add([this](toolkit::Event&) { OpenHeadPicker(); });
	btnMoreGame->onClick.add([this](toolkit::Event&) { ShowMoreGames(); });
	btnVoice->onClick.add([this](toolkit::Event&) { SwitchVoice(); });
	headClose->onClick.add([this](toolkit::Event&) { BackToSettings(); });
	btnOptions->onClick.add([this](toolkit::Event&) { ShowOptions(); });
	optionsClose->onClick.add([this](toolkit::Event&) { BackToSettings(); });
	btnLangCh->onClick.add([this](toolkit::Event&) { ChooseLanguage("ch"); });
	btnLangEn->onClick.add([this](toolkit::Event&) { ChooseLanguage("en"); });
	btnMusic->onClick.add([this](toolkit::Event&) { SwitchMusic(); });
	btnEffects->onClick.add([this](toolkit::Event&) { SwitchEffects(); });
	btnNumberStyle->onClick.add([this](toolkit::Event&) { NextNumberStyle(); });
	btnMotion->onClick.add([this](toolkit::Event&) { SwitchMotion(); });
	moreClose->onClick.add([this](toolkit::Event&) { BackToSettings(); });
	btnConfirm->onClick.add([this](toolkit::Event&) { ConfirmHead(); });
	confirmClose->onClick.add([this](toolkit::Event&) { CancelConfirm(); });
	// Both buttons of a pair open the same address. It is read when the tap comes, so links filled
	// in after the window was built still count.
	for (toolkit::Component* button : {btnSister1, btnSister2})
		button->onClick.add([this](toolkit::Event&) { OpenStore(storeLinks.sister); });
	for (toolkit::Component* button : {btnAnimal1, btnAnimal2})
		button->onClick.add([this](toolkit::Event&) { OpenStore(storeLinks.animal); });

	btnBackups->onClick.add([this](toolkit::Event&) { OpenBackups(); });
	backupClose->onClick.add([this](toolkit::Event&) { BackToSettings(); });
	// The renderer only maps an index to an entry of `backups`, so OpenBackups must fill that
	// vector before it sets the item count.
	backupList->itemRenderer = [this](int index, toolkit::Component& cell) { RenderBackupCell(index, cell); };
	restoreQuestion.yes->onClick.add([this](toolkit::Event&) { ConfirmRestore(); });
	restoreQuestion.no->onClick.add([this](toolkit::Event&) { CloseQuestion(); });
	restoreQuestion.done->onClick.add([this](toolkit::Event&) { FinishReplace(); });
	btnSaveText->onClick.add([this](toolkit::Event&) { OpenSaveText(); });
	saveTextClose->onClick.add([this](toolkit::Event&) { BackToSettings(); });
	btnExport->onClick.add([this](toolkit::Event&) { ExportSave(); });
	btnImport->onClick.add([this](toolkit::Event&) { AskImport(); });
	importQuestion.yes->onClick.add([this](toolkit::Event&) { ConfirmImport(); });
	importQuestion.no->onClick.add([this](toolkit::Event&) { CloseQuestion(); });
	// Both questions' last buttons share FinishReplace, since `replaced` tells it how either of
	// them ended.
	importQuestion.done->onClick.add([this](toolkit::Event&) { FinishReplace(); });

	headList->itemRenderer = [this](int index, toolkit::Component& cell) { RenderHeadCell(index, cell); };
	headList->onClickItem.add([this](toolkit::Event& e) {
		// The entry's position is turned into a hero id through `headRows`, which therefore has to
		// keep the order the cells were drawn in.
		if (e.index >= 0 && e.index < static_cast<int>(headRows.size()))
			SelectHead(headRows[static_cast<std::size_t>(e.index)]);
	});
}

// A preload pass stops at once, so it neither closes the office editor nor attaches the top bar.
// On a real showing each leftover of the last visit is dropped: the page, the head awaiting
// confirmation, and any open question with its pending data.
void SettingWin::OnShown()
{
	if (IsPreLoading())
		return;
	UIBase::OnShown();
	// Paired with the FollowSettings(false) in OnHide.
	topInfo.FollowSettings(true);
	topInfo.Refresh();
	RefreshHead();
	RefreshVoice();
	RefreshOfflineForecast();
	headConfirm->setSelectedIndex(0);
	headChange->setSelectedIndex(kPageSettings);
	selectedHead = 0;
	CloseQuestion();
	// DoHideAnimation undoes this through ReadyEditor once the fade is over.
	if (MapManager* office = WindowAccess::Map())
		office->CloseMapEditor();
}

// Redraws the forecast about once a second while the window shows. The age keeps growing while it
// is hidden, so after a second or more away the first update redraws at once. The remainder is
// dropped: steps of 0.6 and 0.6 reach 1.2, redraw, and start again from 0.
void SettingWin::update(float dt)
{
	UIBase::update(dt);
	forecastAge += dt;
	if (forecastAge < 1.0f || !isShowing())
		return;
	forecastAge = 0.0f;
	RefreshOfflineForecast();
}

// The clock's stamp and the payer's cap: the same two figures the next start pays by.
void SettingWin::RefreshOfflineForecast()
{
	if (!offlineForecast)
		return;
	TimeClock* clock = WindowAccess::Clock();
	// No clock and no known time are treated alike: the label is emptied, so an outdated time does
	// not stay on screen.
	const std::optional<int64_t> full = clock ? clock->OfflineCapFullAt() : std::nullopt;
	if (!full) {
		offlineForecast->setText({});
		return;
	}
	const std::time_t at = static_cast<std::time_t>(*full);
	std::tm local{};
	localtime_r(&at, &local);
	std::string text = LanguageManager::GetString(kOfflineForecastText);
	// Hours and minutes are padded to two digits in the device's local time, so five past seven in
	// the morning reads "07:05". The day is not shown.
	const std::string clockText = fmt::format("{0:02}:{1:02}", local.tm_hour, local.tm_min);
	// The 3 is the length of "{0}". A language row without the slot is shown as it stands.
	if (const std::size_t slot = text.find("{0}"); slot != std::string::npos)
		text.replace(slot, 3, clockText);
	offlineForecast->setText(text);
}

void SettingWin::OnHide()
{
	UIBase::OnHide();
	topInfo.FollowSettings(false);
}

// The editor comes back only once the window is out of the way, so a tap that closes the
// window cannot also land on the office behind it.
void SettingWin::DoHideAnimation()
{
	// A preload pass did not close the editor in OnShown, so this path leaves the editor alone and
	// lets the base class hide the window.
	if (IsPreLoading() || !contentPane()) {
		UIBase::DoHideAnimation();
		return;
	}
	FadeContent(0, [this] {
		hideImmediately();
		ReadyEditor();
	});
}

void SettingWin::ReadyEditor()
{
	if (MapManager* office = WindowAccess::Map())
		office->ReadyToMapEditor();
}

// ---- drawing ----

std::string SettingWin::HeadIcon(int32_t heroId)
{
	const HeroManager* heroes = WindowAccess::Roster();
	const HeroInfo* row = heroes ? heroes->itemDic.find(heroId) : nullptr;
	if (!row || row->url.empty())
		return {};
	return std::string(Global::TEXTURHEAD) + row->url;
}

// `itemDic` has a row for streamers the player lacks too, so ownership is asked of GetHero
// instead. Without a roster nothing counts as owned.
bool SettingWin::Owns(int32_t heroId)
{
	const HeroManager* heroes = WindowAccess::Roster();
	return heroes && heroes->GetHero(heroId) != nullptr;
}

// A head the roster no longer holds (a save from another build) keeps the default picture
// rather than showing a streamer the player cannot have.
void SettingWin::RefreshHead()
{
	// Existing() may give null, which is read as head 0 and so as the default picture; drawing
	// does not need the manager to have been made.
	const SettingManager* settings = SettingManager::Existing();
	const int32_t head = settings ? settings->CurHead() : 0;
	const std::string icon = head > 0 && Owns(head) ? HeadIcon(head) : std::string();
	loaderHead->setIcon(icon.empty() ? defaultHead : icon);
}

void SettingWin::RefreshVoice()
{
	const VoiceManager* voice = VoiceManager::Existing();
	// Page 1 is sound off. A missing voice manager shows as on.
	voicePage->setSelectedIndex(voice && !voice->VoiceState() ? 1 : 0);
}

// ---- the head picker ----

void SettingWin::OpenHeadPicker()
{
	headRows.clear();
	if (const HeroManager* heroes = WindowAccess::Roster())
		for (const auto& [id, row] : heroes->itemDic)
			headRows.push_back(id);
	// Sorting by id gives the entries a fixed order that does not hang on how the table iterates.
	std::sort(headRows.begin(), headRows.end());
	selectedHead = 0;
	headConfirm->setSelectedIndex(0);
	headList->setNumItems(static_cast<int>(headRows.size()));
	// Cells that exist are drawn again by hand, so a streamer gained since the last opening shows
	// as owned even if the number of entries is unchanged. Positions without a cell are skipped.
	for (int i = 0; i < headList->numItems(); ++i)
		if (toolkit::Component* cell = headList->itemAt(i))
			RenderHeadCell(i, *cell);
	headChange->setSelectedIndex(kPageHeads);
}

void SettingWin::RenderHeadCell(int index, toolkit::Component& cell)
{
	if (index < 0 || index >= static_cast<int>(headRows.size()))
		return;
	const int32_t id = headRows[static_cast<std::size_t>(index)];
	cell.setIcon(HeadIcon(id));
	cell.data = id;
	// Page 0 is an owned streamer, page 1 one the player does not have. The cell stays tappable
	// either way; SelectHead is what turns the tap down.
	if (toolkit::Controller* clock = cell.controller("clock"))
		clock->setSelectedIndex(Owns(id) ? 0 : 1);
}

// Only opens the confirmation; the head itself changes in ConfirmHead.
void SettingWin::SelectHead(int32_t heroId)
{
	if (!Owns(heroId))
		return;
	selectedHead = heroId;
	confirmHead->setIcon(HeadIcon(heroId));
	headConfirm->setSelectedIndex(1);
}

void SettingWin::ConfirmHead()
{
	// Ownership is asked again at the moment of the change, and 0 means nothing was selected.
	if (selectedHead > 0 && Owns(selectedHead))
		SettingManager::Instance()->ChangeHead(selectedHead);
	selectedHead = 0;
	headConfirm->setSelectedIndex(0);
	// Comes after ChangeHead because the picture is drawn from the manager's value, not from the
	// selection.
	RefreshHead();
}

void SettingWin::CancelConfirm()
{
	selectedHead = 0;
	headConfirm->setSelectedIndex(0);
}

// The shared way back from the sub-pages. It drops the pending head, backup and import as well, so
// a later visit cannot confirm a choice made in this one.
void SettingWin::BackToSettings()
{
	CancelConfirm();
	CloseQuestion();
	headChange->setSelectedIndex(kPageSettings);
}

// ---- the save's backups and its text form ----

bool SettingWin::English()
{
	return LanguageManager::CurrentLanguage() == "en";
}

// Fills one question panel, used alike for restore and import. Its `step` controller shows the
// question on page 0 and the outcome on page 1.
void SettingWin::BindQuestion(WindowParts& parts, toolkit::Component* label, Question& question)
{
	if (!label)
		return;
	question.text = parts.Need(label, "question");
	question.yes = parts.Need(label, "Btn_confirm");
	question.no = parts.Need(label, "Btn_cancel");
	question.done = parts.Need(label, "Btn_done");
	question.step = parts.NeedController(label, "step");
}

// Takes a fresh snapshot of the backups, with a summary read from each file. `selectedBackup` is
// an index into this vector, so it is reset whenever the vector is rebuilt.
void SettingWin::OpenBackups()
{
	backups.clear();
	if (SaveCenter* center = WindowAccess::Save()) {
		for (const SaveBackups::Entry& entry : center->Backups().List())
			backups.push_back({entry.path, SaveSummary::When(entry.written), SaveSummary::OfFile(entry.path)});
	}
	selectedBackup = -1;
	CloseQuestion();
	backupList->setNumItems(static_cast<int>(backups.size()));
	for (int i = 0; i < backupList->numItems(); ++i)
		if (toolkit::Component* cell = backupList->itemAt(i))
			RenderBackupCell(i, *cell);
	backupEmpty->setVisible(backups.empty());
	headChange->setSelectedIndex(kPageBackups);
}

void SettingWin::RenderBackupCell(int index, toolkit::Component& cell)
{
	if (index < 0 || index >= static_cast<int>(backups.size()))
		return;
	const Backup& backup = backups[static_cast<std::size_t>(index)];
	cell.data = index;
	if (toolkit::Component* title = cell.child("title"))
		title->setText(backup.when);
	if (toolkit::Component* progress = cell.child("progress"))
		progress->setText(backup.summary.Progress(English()));
	if (toolkit::Component* restore = cell.child("Btn_restore")) {
		restore->setText(LanguageManager::GetString(60250));
		// A file the game would refuse is listed, and never offered.
		restore->setGrayed(!backup.summary.loads);
		restore->setTouchable(backup.summary.loads);
		// A cell is drawn more than once, and each drawing adds a handler. Without the clear, a
		// cell drawn first for entry 0 and then for entry 2 would ask about both on one tap.
		restore->onClick.clear();
		restore->onClick.add([this, index](toolkit::Event&) { AskRestore(index); });
	}
}

void SettingWin::AskRestore(int index)
{
	// Checks the range and `loads` again, so the rule holds for callers other than the grayed
	// button too.
	if (index < 0 || index >= static_cast<int>(backups.size()) || !backups[static_cast<std::size_t>(index)].summary.loads)
		return;
	selectedBackup = index;
	const Backup& backup = backups[static_cast<std::size_t>(index)];
	restoreQuestion.text->setText(
		FillText(LanguageManager::GetString(kRestoreQuestion), {backup.when, backup.summary.Progress(English())}));
	// Back to the question page first; the panel may still be on the outcome of an earlier
	// attempt.
	restoreQuestion.step->setSelectedIndex(0);
	backupConfirm->setSelectedIndex(1);
}

// The file is read again here, at the answer, since the list kept only its path and summary.
// Success and failure both end on the outcome page, with `said` holding the text for either.
void SettingWin::ConfirmRestore()
{
	if (selectedBackup < 0 || selectedBackup >= static_cast<int>(backups.size()))
		return;
	std::string error;
	std::optional<std::vector<uint8_t>> bytes =
		SaveFile::ReadAll(backups[static_cast<std::size_t>(selectedBackup)].path, nrbf::Limits{}.maxFileBytes, error);
	std::string said;
	if (!bytes) {
		said = (LanguageManager::GetString(60260)) + error;
	} else {
		Replace(*bytes, said);
	}
	restoreQuestion.text->setText(said);
	restoreQuestion.step->setSelectedIndex(1);
}

// The order matters: check the new bytes, write the current game, then swap. Bytes that fail the
// check return before anything is written. `said` is filled on every path, and `replaced` is set
// only after the swap succeeded.
bool SettingWin::Replace(const std::vector<uint8_t>& bytes, std::string& said)
{
	const bool en = English();
	std::string error;
	// Exactly the checks of a load, on the bytes that will be put in place.
	if (!SaveText::Check(bytes, error)) {
		said = (LanguageManager::GetString(60261)) +
			error + (en ? ")." : "）。");
		return false;
	}
	SaveCenter* center = WindowAccess::Save();
	// The progress of this moment reaches the file first, so the copy kept of it is current.
	if (center)
		SaveNow(*center);
	// Without a save center the swap is not tried and the message says "no save" in place of an
	// error.
	if (!center || !center->Replace(bytes, error)) {
		said = (LanguageManager::GetString(60262)) + (center ? error : std::string("no save"));
		return false;
	}
	replaced = true;
	said = LanguageManager::GetString(60263);
	return true;
}

// Blocks the caller while the writer works: one round normally, a second only if a save is still
// pending after the first. Each wait is given kQuitWaitSeconds.
void SettingWin::SaveNow(SaveCenter& center)
{
	center.SaveGame();
	center.WaitForWriter(SaveCenter::kQuitWaitSeconds);
	// A writer that was already running served an older snapshot; this one is of now.
	if (center.HasPendingSave()) {
		center.SaveGame();
		center.WaitForWriter(SaveCenter::kQuitWaitSeconds);
	}
}

// Closes both questions and forgets what they were about. With the index at -1 and the import
// bytes gone, ConfirmRestore and ConfirmImport do nothing until a new question is asked.
void SettingWin::CloseQuestion()
{
	if (backupConfirm)
		backupConfirm->setSelectedIndex(0);
	if (importConfirm)
		importConfirm->setSelectedIndex(0);
	selectedBackup = -1;
	pendingImport.clear();
}

void SettingWin::FinishReplace()
{
	// After a failed attempt the same button only closes the notice, and the game goes on.
	if (!replaced) {
		CloseQuestion();
		return;
	}
	if (platform::Engine* engine = platform::Engine::current())
		engine->quit();
}

void SettingWin::OpenSaveText()
{
	CloseQuestion();
	// Clears the message of an earlier export or import.
	saveTextStatus->setText("");
	headChange->setSelectedIndex(kPageSaveText);
}

// The game's state now, not the last file: a save is written first and the text made from it.
void SettingWin::ExportSave()
{
	const bool en = English();
	SaveCenter* center = WindowAccess::Save();
	// An empty path means there is no file to read the text from.
	if (!center || center->File().path().empty()) {
		saveTextStatus->setText(LanguageManager::GetString(60264));
		return;
	}
	SaveNow(*center);
	std::string error;
	std::optional<std::vector<uint8_t>> bytes = SaveFile::ReadAll(center->File().path(), nrbf::Limits{}.maxFileBytes, error);
	platform::Engine* engine = platform::Engine::current();
	if (!bytes || !engine) {
		saveTextStatus->setText((LanguageManager::GetString(60265)) + error);
		return;
	}
	std::string text = SaveText::Export(*bytes);
	if (!engine->clipboard().setText(text)) {
		saveTextStatus->setText(LanguageManager::GetString(60266));
		return;
	}
	// Summarises the very bytes that were copied, so the progress shown matches the text on the
	// clipboard. The first figure is the text's length in bytes.
	SaveSummary summary = SaveSummary::Of(*bytes);
	saveTextStatus->setText(
		FillText(LanguageManager::GetString(kCopiedText), {std::to_string(text.size()), summary.Progress(en)}));
}

void SettingWin::AskImport()
{
	const bool en = English();
	// The old paste is dropped before anything can fail, so an unusable clipboard cannot leave an
	// earlier save waiting to be confirmed.
	pendingImport.clear();
	platform::Engine* engine = platform::Engine::current();
	std::optional<std::string> text = engine ? engine->clipboard().text() : std::nullopt;
	if (!text || text->empty()) {
		saveTextStatus->setText(LanguageManager::GetString(60267));
		return;
	}
	std::string error;
	std::optional<std::vector<uint8_t>> bytes = SaveText::Import(*text, error);
	if (!bytes) {
		saveTextStatus->setText((LanguageManager::GetString(60268)) + error);
		return;
	}
	SaveSummary summary = SaveSummary::Of(*bytes);
	// Text that decodes is not enough; the save in it must also load before the question is put to
	// the player.
	if (!summary.loads) {
		saveTextStatus->setText((LanguageManager::GetString(60269)) + summary.problem);
		return;
	}
	// The bytes are moved out, so the summary had to be made before this.
	pendingImport = std::move(*bytes);
	importQuestion.text->setText(FillText(LanguageManager::GetString(kImportQuestion), {summary.Progress(en)}));
	importQuestion.step->setSelectedIndex(0);
	importConfirm->setSelectedIndex(1);
}

void SettingWin::ConfirmImport()
{
	if (pendingImport.empty())
		return;
	std::string said;
	// The result is not needed here: `said` carries the message, and FinishReplace looks at
	// `replaced`.
	Replace(pendingImport, said);
	// Emptied whatever the outcome, so a second tap on the confirm button stops at the check
	// above.
	pendingImport.clear();
	importQuestion.text->setText(said);
	importQuestion.step->setSelectedIndex(1);
}

// ---- the other buttons ----

void SettingWin::SwitchVoice()
{
	VoiceManager::Instance()->VoiceChange();
	RefreshVoice();
}

void SettingWin::ShowMoreGames()
{
	headChange->setSelectedIndex(kPageMoreGames);
}

void SettingWin::OpenStore(const std::string& address)
{
	if (address.empty()) {
		platform::Log::info(kTag, "no store address set");
		return;
	}
	// Calling an empty std::function throws, so a missing opener is logged instead.
	if (!openStore) {
		platform::Log::info(kTag, "no way to open {0}", address);
		return;
	}
	openStore(address);
}

// ---- the page of further settings ----

void SettingWin::ShowOptions()
{
	RefreshOptions();
	headChange->setSelectedIndex(kPageOptions);
}

void SettingWin::RefreshOptions()
{
	languagePage->setSelectedIndex(LanguageManager::CurrentLanguage() == "en" ? 1 : 0);
	const VoiceManager* voice = VoiceManager::Existing();
	musicPage->setSelectedIndex(voice && !voice->MusicOn() ? 1 : 0);
	effectsPage->setSelectedIndex(voice && !voice->EffectsOn() ? 1 : 0);
	const SettingManager* settings = SettingManager::Existing();
	// The page follows the setting's own sense: 0 is on, as for music and effects, so 0 here means
	// motion is reduced. Without a manager it shows 1, full motion.
	motionPage->setSelectedIndex(settings && settings->ReduceMotion() ? 0 : 1);
	// The button shows a figure in the chosen style.
	btnNumberStyle->setText(MathUtil::GetCurrencyDisplay(kNumberSample));
}

// The page is redrawn from the language manager, not from the button tapped, so with no switch
// installed it goes on showing the current language.
void SettingWin::ChooseLanguage(const std::string& language)
{
	if (UIManager::languageSwitch)
		UIManager::languageSwitch->SwitchLanguage(language);
	RefreshOptions();
}

// Music is also drawn on the options page and the sound switch on the first page, so both are
// refreshed from the voice manager.
void SettingWin::SwitchMusic()
{
	VoiceManager* voice = VoiceManager::Instance();
	voice->SetMusicOn(!voice->MusicOn());
	RefreshVoice();
	RefreshOptions();
}

void SettingWin::SwitchEffects()
{
	VoiceManager* voice = VoiceManager::Instance();
	voice->SetEffectsOn(!voice->EffectsOn());
	RefreshVoice();
	RefreshOptions();
}

void SettingWin::NextNumberStyle()
{
	// Steps 0, 1, 2 and back to 0: with three styles, (2 + 1) % 3 is 0. The modulo keeps the value
	// inside the range SetNumberStyle expects.
	if (SettingManager* settings = SettingManager::Instance())
		settings->SetNumberStyle((settings->NumberStyle() + 1) % SettingManager::kNumberStyles);
	RefreshOptions();
	// Every window writes its figures again.
	if (UIManager* ui = UIManager::Instance())
		ui->RetranslateAll(LanguageManager::CurrentLanguage());
}

void SettingWin::SwitchMotion()
{
	if (SettingManager* settings = SettingManager::Instance())
		settings->SetReduceMotion(!settings->ReduceMotion());
	RefreshOptions();
}

void SettingWin::OnLanguageChanged()
{
	RefreshOptions();
	// The top bar can wait while the window is hidden, because OnShown refreshes it at the next
	// opening.
	if (isShowing())
		topInfo.Refresh();
}

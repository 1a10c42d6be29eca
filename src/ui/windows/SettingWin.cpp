#include "ui/windows/SettingWin.h"

#include "ui/windows/SettingManager.h"
#include "ui/framework/ILanguageSwitch.h"
#include "ui/framework/UIManager.h"
#include "ui/audio/VoiceManager.h"
#include "ui/framework/WindowAccess.h"
#include "ui/framework/WindowChrome.h"
#include "ui/framework/WindowParts.h"

#include "core/GameManager.h"
#include "core/Global.h"
#include "core/MathUtil.h"
#include "data/LanguageManager.h"
#include "hero/HeroManager.h"
#include "office/MapManager.h"
#include "time/TimeClock.h"

#include "platform/Log.h"

#include <fmt/format.h>

#include <algorithm>
#include <ctime>
#include <optional>

namespace {

constexpr std::string_view kTag = "SettingWin";

} // namespace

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

	if (!FinishBuild(parts))
		return;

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
	for (toolkit::Component* button : {btnSister1, btnSister2})
		button->onClick.add([this](toolkit::Event&) { OpenStore(storeLinks.sister); });
	for (toolkit::Component* button : {btnAnimal1, btnAnimal2})
		button->onClick.add([this](toolkit::Event&) { OpenStore(storeLinks.animal); });

	headList->itemRenderer = [this](int index, toolkit::Component& cell) { RenderHeadCell(index, cell); };
	headList->onClickItem.add([this](toolkit::Event& e) {
		if (e.index >= 0 && e.index < static_cast<int>(headRows.size()))
			SelectHead(headRows[static_cast<std::size_t>(e.index)]);
	});
}

void SettingWin::OnShown()
{
	if (IsPreLoading())
		return;
	UIBase::OnShown();
	topInfo.FollowSettings(true);
	topInfo.Refresh();
	RefreshHead();
	RefreshVoice();
	RefreshOfflineForecast();
	headConfirm->setSelectedIndex(0);
	headChange->setSelectedIndex(kPageSettings);
	selectedHead = 0;
	if (MapManager* office = MapManager::Existing())
		office->CloseMapEditor();
}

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
	TimeClock* clock = TimeClock::Existing();
	const std::optional<int64_t> full = clock ? clock->OfflineCapFullAt() : std::nullopt;
	if (!full) {
		offlineForecast->setText({});
		return;
	}
	const std::time_t at = static_cast<std::time_t>(*full);
	std::tm local{};
	localtime_r(&at, &local);
	std::string text = LanguageManager::GetString(kOfflineForecastText);
	const std::string clockText = fmt::format("{0:02}:{1:02}", local.tm_hour, local.tm_min);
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
	if (MapManager* office = MapManager::Existing())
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

bool SettingWin::Owns(int32_t heroId)
{
	const HeroManager* heroes = WindowAccess::Roster();
	return heroes && heroes->GetHero(heroId) != nullptr;
}

// A head the roster no longer holds (a save from another build) keeps the default picture
// rather than showing a streamer the player cannot have.
void SettingWin::RefreshHead()
{
	const SettingManager* settings = SettingManager::Existing();
	const int32_t head = settings ? settings->CurHead() : 0;
	const std::string icon = head > 0 && Owns(head) ? HeadIcon(head) : std::string();
	loaderHead->setIcon(icon.empty() ? defaultHead : icon);
}

void SettingWin::RefreshVoice()
{
	const VoiceManager* voice = VoiceManager::Existing();
	voicePage->setSelectedIndex(voice && !voice->VoiceState() ? 1 : 0);
}

// ---- the head picker ----

void SettingWin::OpenHeadPicker()
{
	headRows.clear();
	if (const HeroManager* heroes = WindowAccess::Roster())
		for (const auto& [id, row] : heroes->itemDic)
			headRows.push_back(id);
	std::sort(headRows.begin(), headRows.end());
	selectedHead = 0;
	headConfirm->setSelectedIndex(0);
	headList->setNumItems(static_cast<int>(headRows.size()));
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
	if (toolkit::Controller* clock = cell.controller("clock"))
		clock->setSelectedIndex(Owns(id) ? 0 : 1);
}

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
	if (selectedHead > 0 && Owns(selectedHead))
		SettingManager::Instance()->ChangeHead(selectedHead);
	selectedHead = 0;
	headConfirm->setSelectedIndex(0);
	RefreshHead();
}

void SettingWin::CancelConfirm()
{
	selectedHead = 0;
	headConfirm->setSelectedIndex(0);
}

void SettingWin::BackToSettings()
{
	CancelConfirm();
	headChange->setSelectedIndex(kPageSettings);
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
	motionPage->setSelectedIndex(settings && settings->ReduceMotion() ? 0 : 1);
	// The button shows a figure in the chosen style.
	btnNumberStyle->setText(MathUtil::GetCurrencyDisplay(kNumberSample));
}

void SettingWin::ChooseLanguage(const std::string& language)
{
	if (UIManager::languageSwitch)
		UIManager::languageSwitch->SwitchLanguage(language);
	RefreshOptions();
}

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
	if (SettingManager* settings = SettingManager::Instance())
		settings->SetNumberStyle((settings->NumberStyle() + 1) % kNumberStyles);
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
	if (isShowing())
		topInfo.Refresh();
}

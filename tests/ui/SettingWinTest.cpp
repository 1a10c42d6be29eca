// The settings window on the real window tree of the main panel: the sound switch reaching the
// voice service, the head picker (owned streamers only, the confirmation, the head it leaves),
// the more-games page and its store links, the live-earnings kind of its top bar, and the
// offline forecast.

#include "SettingWinFixture.h"

#include "battle/HeroLiveManager.h"
#include "data/LanguageManager.h"
#include "time/TimeClock.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>
#include <thread>
#include <utility>

class SettingWinTest : public SettingWinFixture {};

TEST_F(SettingWinTest, TheSoundSwitchSilencesMusicEffectsAndClicksAndComesBack)
{
	VoiceManager* voice = VoiceManager::Instance();
	ASSERT_TRUE(voice->VoiceState()) << "every start begins with sound on";
	EXPECT_EQ(PartController(win, "Btn_voice", "voice")->selectedIndex(), 0);
	voice->PlayContenEffect("success_sound");

	Tap(Part(win, "Btn_voice"));
	EXPECT_FALSE(voice->VoiceState());
	EXPECT_EQ(PartController(win, "Btn_voice", "voice")->selectedIndex(), 1);
	EXPECT_FLOAT_EQ(output.musicVolume, 0);
	for (const auto& [source, volume] : output.effectVolume)
		EXPECT_FLOAT_EQ(volume, 0) << "effect source " << source;
	output.clickVolumes.clear();
	Tap(Part(win, "Btn_moreGame"));
	for (float volume : output.clickVolumes)
		EXPECT_FLOAT_EQ(volume, 0) << "a click while the sound is off";
	Tap(Part(win, "MorGame/Btn_popupClose"));

	// The window shown again shows the switch as the service holds it.
	ui->CloseWind("SettingWin");
	Frames(30);
	Open();
	EXPECT_EQ(PartController(win, "Btn_voice", "voice")->selectedIndex(), 1);

	Tap(Part(win, "Btn_voice"));
	EXPECT_TRUE(voice->VoiceState());
	EXPECT_EQ(PartController(win, "Btn_voice", "voice")->selectedIndex(), 0);
	EXPECT_FLOAT_EQ(output.musicVolume, 1);
	for (const auto& [source, volume] : output.effectVolume)
		EXPECT_FLOAT_EQ(volume, 1) << "effect source " << source;
}

TEST_F(SettingWinTest, OnlyOwnedStreamersCanBeChosenAndTheConfirmedOneIsTheHead)
{
	const std::string defaultHead = Part(win, "Loader_head")->icon();
	ASSERT_EQ(settings->CurHead(), 0);
	const int32_t locked = Unowned();
	const int32_t owned = heroes->itemDic.begin()->first == locked ? 0 : heroes->itemDic.begin()->first;
	ASSERT_GT(locked, 0);
	ASSERT_GT(owned, 0);
	heroes->GotHero(owned);
	ASSERT_TRUE(heroes->GetHero(owned));

	Tap(Part(win, "Loader_head"));
	ASSERT_EQ(PartController(win, "", "headChange")->selectedIndex(), SettingWin::kPageHeads);
	ASSERT_EQ(static_cast<int>(win->HeadRows().size()), static_cast<int>(heroes->itemDic.size()));
	for (std::size_t i = 1; i < win->HeadRows().size(); ++i)
		ASSERT_LT(win->HeadRows()[i - 1], win->HeadRows()[i]) << "entries follow the table's keys";

	toolkit::Component* lockedCell = HeadCell(locked);
	ASSERT_TRUE(lockedCell);
	EXPECT_EQ(lockedCell->controller("clock")->selectedIndex(), 1);
	EXPECT_EQ(lockedCell->icon(), "ui://Texture_Head/" + heroes->itemDic.find(locked)->url);
	Tap(lockedCell);
	EXPECT_EQ(PartController(win, "HeadWin", "headConfirm")->selectedIndex(), 0) << "a streamer not owned does not react";

	// Asked, then turned down: nothing changes.
	toolkit::Component* ownedCell = HeadCell(owned);
	ASSERT_TRUE(ownedCell);
	EXPECT_EQ(ownedCell->controller("clock")->selectedIndex(), 0);
	Tap(ownedCell);
	ASSERT_EQ(PartController(win, "HeadWin", "headConfirm")->selectedIndex(), 1);
	const std::string ownedIcon = "ui://Texture_Head/" + heroes->itemDic.find(owned)->url;
	EXPECT_EQ(Part(win, "HeadWin/Label_confirmWin/Loader_head")->icon(), ownedIcon);
	Tap(Part(win, "HeadWin/Label_confirmWin/Btn_popupClose"));
	EXPECT_EQ(PartController(win, "HeadWin", "headConfirm")->selectedIndex(), 0);
	EXPECT_EQ(settings->CurHead(), 0);
	EXPECT_EQ(Part(win, "Loader_head")->icon(), defaultHead) << "no head chosen keeps the default picture";

	Tap(ownedCell);
	Tap(Part(win, "HeadWin/Label_confirmWin/Btn_confirm"));
	EXPECT_EQ(settings->CurHead(), owned);
	EXPECT_EQ(PartController(win, "HeadWin", "headConfirm")->selectedIndex(), 0);
	EXPECT_EQ(Part(win, "Loader_head")->icon(), ownedIcon);

	Tap(Part(win, "HeadWin/Btn_popupClose"));
	EXPECT_EQ(PartController(win, "", "headChange")->selectedIndex(), SettingWin::kPageSettings);
	ui->CloseWind("SettingWin");
	Frames(30);
	Open();
	EXPECT_EQ(Part(win, "Loader_head")->icon(), ownedIcon) << "the head is drawn from the settings on showing";
}

TEST_F(SettingWinTest, TheMoreGamesPageOpensEachStoreAddress)
{
	SettingWin::storeLinks = {"https://example.invalid/sister", "https://example.invalid/animal"};
	std::vector<std::string> opened;
	SettingWin::openStore = [&opened](const std::string& address) { opened.push_back(address); };

	const struct {
		const char* button;
		const char* address;
	} cases[] = {
		{"MorGame/Btn_sister1", "https://example.invalid/sister"},
		{"MorGame/Btn_sister2", "https://example.invalid/sister"},
		{"MorGame/Btn_animal1", "https://example.invalid/animal"},
		{"MorGame/Btn_animal2", "https://example.invalid/animal"},
	};
	for (const auto& c : cases) {
		Tap(Part(win, "Btn_moreGame"));
		ASSERT_EQ(PartController(win, "", "headChange")->selectedIndex(), SettingWin::kPageMoreGames);
		opened.clear();
		Tap(Part(win, c.button));
		EXPECT_EQ(opened, std::vector<std::string>{c.address});
		Tap(Part(win, "MorGame/Btn_popupClose"));
		EXPECT_EQ(PartController(win, "", "headChange")->selectedIndex(), SettingWin::kPageSettings);
	}

	// Without an address the tap opens nothing.
	SettingWin::storeLinks = {};
	opened.clear();
	Tap(Part(win, "Btn_moreGame"));
	Tap(Part(win, "MorGame/Btn_sister1"));
	EXPECT_TRUE(opened.empty());
}

TEST_F(SettingWinTest, TheBarsKindStepsOnItsMaskAndTheMaskBehindHidesTheWindow)
{
	toolkit::Component* kindMask = Part(win, "Lable_topInfo/mask");
	ASSERT_TRUE(kindMask);
	const int expected[] = {SettingManager::kSubscribers, SettingManager::kSkillPoints, SettingManager::kDiamonds,
		SettingManager::kViews};
	for (int kind : expected) {
		Tap(kindMask);
		EXPECT_EQ(settings->Type(), kind);
	}

	// A tap on the panel stays on it; one beside it closes the window.
	Tap(win->contentPane()->child("panel"));
	EXPECT_TRUE(ui->IsShowing("SettingWin"));
	TapAt(320, 1060);
	Frames(30);
	EXPECT_FALSE(ui->IsShowing("SettingWin"));
}

// The forecast is the settled stamp plus the payer's cap, the rule the next start pays by, in
// the local time of day and either language; it moves on as the game runs.
TEST_F(SettingWinTest, TheOfflineForecastSaysWhenTheCapIsFullIfThePlayerLeavesNow)
{
	TimeClock* clock = TimeClock::Existing();
	for (int i = 0; i < 2000 && !clock->Settled(); ++i) {
		std::this_thread::sleep_for(std::chrono::milliseconds(1));
		Frames(1);
	}
	ASSERT_TRUE(clock->Settled());
	// The clock's time of day at the stamp plus the cap, `back` seconds ago (the text was made
	// a few frames before it is read).
	auto expected = [&](int back) {
		const std::time_t at = static_cast<std::time_t>(clock->StampNow() - back + HeroLiveManager::kOfflineCap);
		std::tm local{};
		localtime_r(&at, &local);
		char hhmm[8];
		std::snprintf(hhmm, sizeof hhmm, "%02d:%02d", local.tm_hour, local.tm_min);
		return std::string(hhmm);
	};
	auto shows = [&](const std::string& words) {
		const std::string text = Part(win, "Label_offline")->text();
		return text == words + expected(0) || text == words + expected(2);
	};
	for (const auto& [language, words] : {std::pair{"ch", "离线收益将在 "}, std::pair{"en", "Offline earnings will be full at "}}) {
		SCOPED_TRACE(language);
		LanguageManager::SetLanguage(language);
		ui->CloseWind("SettingWin");
		Frames(30);
		Open();
		const std::string tail = std::string(language) == "ch" ? " 存满" : "";
		const std::string text = Part(win, "Label_offline")->text();
		EXPECT_TRUE(text == words + expected(0) + tail || text == words + expected(2) + tail) << text;
	}
	const int64_t before = clock->StampNow();
	Frames(3000);
	EXPECT_EQ(clock->StampNow(), before + 60) << "a minute played is a minute the next absence starts later";
	EXPECT_TRUE(shows("Offline earnings will be full at "));
	LanguageManager::SetLanguage("ch");
}

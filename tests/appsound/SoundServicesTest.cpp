// The voice manager's sources over the silent output, with clips read through
// the asset manager from a small data folder, and the settings manager's
// live-earnings cycle and office-floor switch.

#include "ContentBuilder.h"

#include "assets/AssetManager.h"
#include "assets/GameConfigs.h"

#include "ui/windows/SettingManager.h"
#include "ui/audio/SilentAudio.h"
#include "ui/audio/VoiceManager.h"
#include "ui/framework/WindowLinks.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"

#include "toolkit/Button.h"
#include "toolkit/Root.h"
#include "toolkit/UIConfig.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

class SoundServices : public ::testing::Test {
protected:
	void SetUp() override
	{
		folder = fs::temp_directory_path() / ("agency-sound-" + std::to_string(::getpid()));
		fs::remove_all(folder);
		// The built content of the asset tests' fixture, with our sounds.
		const fs::path fixture = fs::path(AGENCY_FIXTURES_DIR) / "assets";
		fs::create_directories(folder / "sound");
		for (const char* name : {"click_sound", "success_sound", "faile_sound", "attack4_sound", "main_bgm",
				 "live_bgm"})
			fs::copy_file(fixture / "sound" / "Click_Sound.mp3", folder / "sound" / (std::string(name) + ".mp3"));
		ContentBuilder::Options options;
		options.uiDirectory = (fixture / "ui").string();
		options.artDirectory = (fixture / "art").string();
		options.tablesDirectory = (fixture / "tables").string();
		options.soundDirectory = (folder / "sound").string();
		options.outDirectory = (folder / "content").string();
		ContentBuilder builder(options);
		ASSERT_TRUE(builder.Build()) << (builder.errors().empty() ? "" : builder.errors().front());
		GameConfigs::SetContentDirectory(options.outDirectory);
		// The game's wiring keeps the windows' link to the assets in step; this test has none.
		AssetManager::Watch([](AssetManager* assets) { WindowLinks::Get().assets = assets; });
		ASSERT_NE(AssetManager::Instance(), nullptr);
		VoiceManager::SetOutput(&audio);
		voice = VoiceManager::Instance();
	}
	void TearDown() override
	{
		VoiceManager::SetOutput(nullptr);
		platform::Log::setSink({});
		platform::Log::setEnabled(false);
		fs::remove_all(folder);
	}

	platform::Engine engine;
	fs::path folder;
	SilentAudio audio;
	VoiceManager* voice = nullptr;
};

} // namespace

// Busy sources make the pool grow to five; the sixth effect cuts off the
// first source and plays there; a free source is reused before growing.
TEST_F(SoundServices, SixEffectsAtOnceReuseTheFirstSource)
{
	const char* effects[] = {"success_sound", "faile_sound", "attack4_sound", "success_sound", "faile_sound",
		"attack4_sound"};
	for (const char* name : effects)
		voice->PlayContenEffect(name);
	EXPECT_EQ(voice->EffectSourceCount(), 5);
	EXPECT_EQ(audio.effect(0).starts, 2);
	EXPECT_EQ(audio.effect(0).clip, "attack4_sound");
	EXPECT_TRUE(audio.effect(0).playing);
	for (int source = 1; source < 5; ++source) {
		EXPECT_EQ(audio.effect(source).starts, 1) << source;
		EXPECT_EQ(audio.effect(source).clip, effects[source]) << source;
	}

	audio.stopEffect(3);
	voice->PlayContenEffect("success_sound");
	EXPECT_EQ(audio.effect(3).starts, 2);
	EXPECT_EQ(audio.effect(0).starts, 2);

	audio.finishEffects();
	voice->PlayContenEffect("faile_sound");
	EXPECT_EQ(audio.effect(0).starts, 3);
	EXPECT_EQ(voice->EffectSourceCount(), 5);
}

// Switched off, music, effects and button clicks are silent, sources made
// afterwards included; switched on again, everything is back at full volume.
TEST_F(SoundServices, SwitchSilencesEverySourceIncludingLaterOnes)
{
	ASSERT_EQ(toolkit::UIConfig::soundPlayer, voice);
	toolkit::Root root;
	auto* button = root.addChild(std::make_unique<toolkit::Button>());
	button->setSize(100, 100);
	auto click = [&] {
		root.touchBegin(0, {50, 50});
		root.touchEnd(0, {50, 50});
	};

	voice->PlayBgAudio("main_bgm");
	voice->PlayContenEffect("success_sound");
	click();
	EXPECT_EQ(audio.interfaceSounds(), 1);
	EXPECT_EQ(audio.lastInterfaceVolume(), 1.0f);

	voice->VoiceChange();
	EXPECT_FALSE(voice->VoiceState());
	EXPECT_EQ(audio.musicVolume(), 0.0f);
	EXPECT_EQ(audio.effect(0).volume, 0.0f);
	EXPECT_EQ(toolkit::UIConfig::buttonSoundVolume, 0.0f);
	voice->PlayContenEffect("faile_sound");
	voice->PlayContenEffect("attack4_sound");
	EXPECT_EQ(voice->EffectSourceCount(), 3);
	EXPECT_EQ(audio.effect(1).volume, 0.0f);
	EXPECT_EQ(audio.effect(2).volume, 0.0f);
	click();
	// A button with a sound of its own is silenced too.
	static_cast<toolkit::Button*>(button)->setSound("success_sound", 0.8f);
	click();
	EXPECT_EQ(audio.interfaceSounds(), 1);

	voice->VoiceChange();
	EXPECT_EQ(audio.musicVolume(), 1.0f);
	for (int source = 0; source < 3; ++source)
		EXPECT_EQ(audio.effect(source).volume, 1.0f) << source;
	click();
	EXPECT_EQ(audio.interfaceSounds(), 2);
	EXPECT_EQ(audio.lastInterfaceVolume(), 0.8f);
}

// A clip that is not in the content is logged once and plays nothing: the
// music stops and a full pool keeps its effects.
TEST_F(SoundServices, MissingClipsStaySilentAndCutNothingOff)
{
	int warnings = 0;
	platform::Log::setEnabled(true);
	platform::Log::setSink([&](platform::LogLevel, std::string_view line) {
		if (line.find("no sound shopping_bgm") != std::string_view::npos)
			++warnings;
	});
	voice->PlayBgAudio("live_bgm");
	EXPECT_EQ(voice->GetCurBGM(), "live_bgm");
	EXPECT_EQ(audio.music(), "live_bgm");
	voice->PlayBgAudio("shopping_bgm");
	voice->PlayBgAudio("shopping_bgm");
	EXPECT_EQ(voice->GetCurBGM(), "");
	EXPECT_EQ(audio.music(), "");

	for (int i = 0; i < 5; ++i)
		voice->PlayContenEffect("success_sound");
	voice->PlayContenEffect("shopping_bgm");
	EXPECT_EQ(audio.effect(0).starts, 1);
	EXPECT_TRUE(audio.effect(0).playing);
	EXPECT_EQ(warnings, 1);
}

TEST_F(SoundServices, LiveEarningsKindCyclesBackToViewsAfterFourTaps)
{
	SettingManager* settings = SettingManager::Instance();
	EXPECT_EQ(settings->Type(), SettingManager::kViews);
	int heard = 0;
	settings->onChangeToInfo.add([&] { ++heard; });
	const int expected[] = {SettingManager::kSubscribers, SettingManager::kSkillPoints, SettingManager::kDiamonds,
		SettingManager::kViews, SettingManager::kSubscribers};
	for (int kind : expected) {
		settings->ChangeLiveRewardType();
		EXPECT_EQ(settings->Type(), kind);
	}
	EXPECT_EQ(heard, 5);

	settings->ChangeHead(7);
	EXPECT_EQ(settings->CurHead(), 7);
}

// The office floor is looked for on the manager's first frame only.
TEST_F(SoundServices, GridSwitchActsOnlyOnAFloorPresentAtTheStart)
{
	platform::SceneObject* grid = engine.create(std::string(SettingManager::kGridName));
	SettingManager* settings = SettingManager::Instance();
	engine.step(0.02);
	settings->ControlGridShow(false);
	EXPECT_FALSE(grid->activeSelf());
	settings->ControlGridShow(true);
	EXPECT_TRUE(grid->activeSelf());
}

TEST_F(SoundServices, GridSwitchWithoutAFloorDoesNothing)
{
	SettingManager* settings = SettingManager::Instance();
	engine.step(0.02);
	platform::SceneObject* late = engine.create(std::string(SettingManager::kGridName));
	settings->ControlGridShow(false);
	EXPECT_TRUE(late->activeSelf());
}

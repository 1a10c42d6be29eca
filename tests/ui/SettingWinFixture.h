#pragma once

// The whole game booted headless on the manual clock with the main panel up and the settings
// window shown over it, a recording sound output in place of the speakers, and helpers: tap a
// component of the real window tree or a point of the screen, step frames. The codex window's
// tests use it too: it lives on the same panel.

#include "GameFixture.h"

#include "game/GameEnter.h"
#include "game/GameManager.h"
#include "hero/HeroManager.h"
#include "ui/audio/AudioOutput.h"
#include "ui/audio/VoiceManager.h"
#include "ui/windows/SettingManager.h"
#include "ui/windows/SettingWin.h"

#include <map>
#include <string>
#include <vector>

// What the voice service asked of the speakers.
class RecordingOutput : public AudioOutput {
public:
	bool playMusic(std::string_view, const std::vector<uint8_t>&) override { return true; }
	void stopMusic() override {}
	void setMusicVolume(float volume) override { musicVolume = volume; }
	bool playEffect(int, std::string_view, const std::vector<uint8_t>&) override { return true; }
	bool effectPlaying(int) const override { return false; }
	void stopEffect(int) override {}
	void setEffectVolume(int source, float volume) override { effectVolume[source] = volume; }
	bool playInterfaceSound(std::string_view, const std::vector<uint8_t>&, float volume) override
	{
		clickVolumes.push_back(volume);
		return true;
	}

	float musicVolume = -1;
	std::map<int, float> effectVolume;
	std::vector<float> clickVolumes;
};

class SettingWinFixture : public GameFixture {
protected:
	void SetUp() override
	{
		UiFixture::SetUp();
		VoiceManager::SetOutput(&output);
		ASSERT_NO_FATAL_FAILURE(Launch("settingwin", false));
		if (platform::SceneObject* title = engine.find("GameEnter"))
			if (GameEnter* enter = title->get<GameEnter>())
				enter->OnClickStart();
		heroes = GameManager::Existing()->heroMgr();
		settings = SettingManager::Instance();
		ASSERT_TRUE(heroes && settings);
		// A new game opens on the main panel.
		PanelManager::Instance()->GoToPanel("MainPanel");
		Frames(30);
		win = dynamic_cast<SettingWin*>(ui->GetWindow("SettingWin"));
		ASSERT_TRUE(win);
		Open();
	}
	void TearDown() override
	{
		GameFixture::TearDown();
		VoiceManager::SetOutput(nullptr);
		SettingWin::openStore = {};
		SettingWin::storeLinks = {};
	}
	void Open()
	{
		ui->ShowWind("SettingWin");
		Frames(30);
		ASSERT_TRUE(ui->IsShowing("SettingWin")) << win->InitError();
	}
	void TapAt(float x, float y)
	{
		engine.input().pushTouch({platform::TouchPhase::Begin, 0, x, y});
		engine.input().pushTouch({platform::TouchPhase::End, 0, x, y});
		engine.step(0.02);
	}
	// The picker's entry of streamer `id`, scrolled into view.
	toolkit::Component* HeadCell(int32_t id)
	{
		toolkit::List* list = Part<toolkit::List>(win, "HeadWin/List_hasHead");
		for (std::size_t i = 0; list && i < win->HeadRows().size(); ++i)
			if (win->HeadRows()[i] == id) {
				list->scrollToView(static_cast<int>(i));
				Frames(2);
				return list->itemAt(static_cast<int>(i));
			}
		return nullptr;
	}
	// A streamer of the table the player does not own yet, taken from the end of the table.
	int32_t Unowned()
	{
		int32_t found = 0;
		for (const auto& [id, row] : heroes->itemDic)
			if (!heroes->GetHero(id))
				found = id;
		return found;
	}

	RecordingOutput output;
	HeroManager* heroes = nullptr;
	SettingManager* settings = nullptr;
	SettingWin* win = nullptr;
};

#pragma once

// The whole game booted headless on the manual clock with the main panel up and the settings
// window shown over it, a recording sound output in place of the speakers, and helpers: tap a
// component of the real window tree or a point of the screen, step frames. The codex window's
// tests use it too: it lives on the same panel.

#include "UiFixture.h"

#include "core/GameEnter.h"
#include "core/GameManager.h"
#include "hero/HeroManager.h"
#include "time/TimeClock.h"
#include "ui/AudioOutput.h"
#include "ui/SettingManager.h"
#include "ui/SettingWin.h"
#include "ui/VoiceManager.h"

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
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


class SettingWinFixture : public UiFixture {
protected:
	void SetUp() override
	{
		UiFixture::SetUp();
		VoiceManager::SetOutput(&output);
		folder = StartGame("settingwin");
		Frames(30);
		for (int i = 0; i < 2000 && !(TimeClock::Existing() && TimeClock::Existing()->OfflineDone()); ++i) {
			std::this_thread::sleep_for(std::chrono::milliseconds(1));
			Frames(1);
		}
		if (platform::SceneObject* title = engine.find("GameEnter"))
			if (GameEnter* enter = title->get<GameEnter>())
				enter->OnClickStart();
		ui = UIManager::Instance();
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
		GameBoot::Reset();
		VoiceManager::SetOutput(nullptr);
		SettingWin::openStore = {};
		SettingWin::storeLinks = {};
		std::filesystem::remove_all(folder);
		UiFixture::TearDown();
	}
	void Frames(int n)
	{
		for (int i = 0; i < n; ++i)
			engine.step(0.02);
	}
	void Open()
	{
		ui->ShowWind("SettingWin");
		Frames(30);
		ASSERT_TRUE(ui->IsShowing("SettingWin")) << win->InitError();
	}
	void Tap(toolkit::Component* target)
	{
		ASSERT_NE(target, nullptr);
		ASSERT_TRUE(target->onStage()) << target->path();
		toolkit::Vec2 at = target->localToRoot({target->width() / 2, target->height() / 2});
		engine.input().pushTouch({platform::TouchPhase::Begin, 0, at.x, at.y});
		engine.input().pushTouch({platform::TouchPhase::End, 0, at.x, at.y});
		engine.step(0.02);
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
		for (std::size_t i = 0; i < win->headRows.size(); ++i)
			if (win->headRows[i] == id) {
				win->headList->scrollToView(static_cast<int>(i));
				Frames(2);
				return win->headList->itemAt(static_cast<int>(i));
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
	std::filesystem::path folder;
	HeroManager* heroes = nullptr;
	SettingManager* settings = nullptr;
	SettingWin* win = nullptr;
};

#pragma once

// The whole game booted headless on the manual clock with the talent panel open (the leader
// window, the talent window over it on demand), the built-in ad service playing one-second
// videos, and helpers: set a currency, tap a component of the real window tree, step frames.

#include "GameFixture.h"

#include "ads/AdManager.h"
#include "ads/LocalAdService.h"
#include "core/MessageManager.h"
#include "core/MessageName.h"
#include "develop/LeaderManager.h"
#include "develop/Talent.h"
#include "develop/TalentManager.h"
#include "economy/ItemManager.h"
#include "game/GameEnter.h"
#include "game/GameManager.h"
#include "time/TimeClock.h"
#include "ui/windows/LeaderWin.h"
#include "ui/windows/TalentWin.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

class TalentPanelFixture : public GameFixture {
protected:
	void SetUp() override
	{
		GameFixture::SetUp();
		ASSERT_NO_FATAL_FAILURE(Launch("talentpanel", true));
		// The player's start tap takes the title screen off the top of every window.
		if (platform::SceneObject* title = engine.find("GameEnter"))
			if (GameEnter* enter = title->get<GameEnter>())
				enter->OnClickStart();
		ui = UIManager::Instance();
		game = GameManager::Existing();
		items = game->itemMgr();
		talents = game->talentMgr();
		tibi = game->leaderMgr();
		clock = TimeClock::Existing();
		ASSERT_TRUE(items && talents && tibi && clock);
		ASSERT_TRUE(PanelManager::Instance()->GoToPanel("TalentPanel"));
		Frames(30); // past the fade-in
		leaderWin = dynamic_cast<LeaderWin*>(ui->GetWindow("LeaderWin"));
		talentWin = dynamic_cast<TalentWin*>(ui->GetWindow("TalentWin"));
		ASSERT_TRUE(leaderWin && talentWin);
		ASSERT_TRUE(ui->IsShowing("LeaderWin"));
	}
	std::shared_ptr<Talent> TalentOf(int32_t id)
	{
		std::shared_ptr<Talent>* found = talents->talentDic.find(id);
		return found ? *found : nullptr;
	}
	// Brings the talent window up over the leader, as its button does.
	void ShowTalents()
	{
		Tap(Part(leaderWin, "Label_talent/Btn_Talent"));
		Frames(20);
		ASSERT_TRUE(ui->IsShowing("TalentWin"));
	}

	GameManager* game = nullptr;
	TalentManager* talents = nullptr;
	LeaderManager* tibi = nullptr;
	TimeClock* clock = nullptr;
	LeaderWin* leaderWin = nullptr;
	TalentWin* talentWin = nullptr;
};

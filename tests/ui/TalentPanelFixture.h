#pragma once

// The whole game booted headless on the manual clock with the talent panel open (the leader
// window, the talent window over it on demand), the built-in ad service playing one-second
// videos, and helpers: set a currency, tap a component of the real window tree, step frames.

#include "UiFixture.h"

#include "ads/AdManager.h"
#include "ads/LocalAdService.h"
#include "core/GameEnter.h"
#include "core/GameManager.h"
#include "core/MessageManager.h"
#include "core/MessageName.h"
#include "develop/LeaderManager.h"
#include "develop/Talent.h"
#include "develop/TalentManager.h"
#include "economy/ItemManager.h"
#include "time/TimeClock.h"
#include "ui/LeaderWin.h"
#include "ui/TalentWin.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

class TalentPanelFixture : public UiFixture {
protected:
	void SetUp() override
	{
		UiFixture::SetUp();
		AdManager::Configure({}, std::make_unique<LocalAdService>(1.0));
		folder = StartGame("talentpanel");
		AdManager::Instance();
		Frames(30);
		// The start's time reading comes from a worker thread; its late arrival must not land mid-test.
		for (int i = 0; i < 2000 && !(TimeClock::Existing() && TimeClock::Existing()->OfflineDone()); ++i) {
			std::this_thread::sleep_for(std::chrono::milliseconds(1));
			Frames(1);
		}
		ASSERT_TRUE(TimeClock::Existing()->OfflineDone());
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
	void TearDown() override
	{
		GameBoot::Reset();
		std::filesystem::remove_all(folder);
		UiFixture::TearDown();
	}
	void Frames(int n)
	{
		for (int i = 0; i < n; ++i)
			engine.step(0.02);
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
	// Sets a balance to exactly `amount`.
	void SetBalance(int32_t id, int64_t amount)
	{
		const int64_t now = items->Count(id);
		if (now > amount)
			items->RemoveItem(id, now - amount);
		else if (now < amount)
			items->AddItem(id, amount - now);
		ASSERT_EQ(items->Count(id), amount);
	}
	std::shared_ptr<Talent> TalentOf(int32_t id)
	{
		std::shared_ptr<Talent>* found = talents->talentDic.find(id);
		return found ? *found : nullptr;
	}
	// Brings the talent window up over the leader, as its button does.
	void ShowTalents()
	{
		Tap(leaderWin->btnTalent);
		Frames(20);
		ASSERT_TRUE(ui->IsShowing("TalentWin"));
	}

	std::filesystem::path folder;
	GameManager* game = nullptr;
	ItemManager* items = nullptr;
	TalentManager* talents = nullptr;
	LeaderManager* tibi = nullptr;
	TimeClock* clock = nullptr;
	LeaderWin* leaderWin = nullptr;
	TalentWin* talentWin = nullptr;
};

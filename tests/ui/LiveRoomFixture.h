#pragma once

// The whole game booted headless on the manual clock with the live room open and its spawner
// stopped, so a test places its own danmaku and taps the real window tree.

#include "BattleParts.h"
#include "GameFixture.h"

#include "battle/BattleManager.h"
#include "data/DataInit.h"
#include "game/GameManager.h"
#include "ui/windows/BattleWin.h"

#include "toolkit/Component.h"

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

class LiveRoomFixture : public GameFixture {
protected:
	void SetUp() override
	{
		GameFixture::SetUp();
		folder = StartGame("liveroom");
		Frames(30);
		ui = UIManager::Instance();
		PanelManager::Instance()->GoToPanel("BattlePanel");
		Frames(30);
		win = dynamic_cast<BattleWin*>(ui->GetWindow("BattleWin"));
		battle = BattleManager::Existing();
		ASSERT_NE(win, nullptr);
		ASSERT_NE(battle, nullptr);
		ASSERT_TRUE(ui->IsShowing("BattleWin"));
		ASSERT_TRUE(battle->isShowBattle) << "showing the room opens it";
		// The tests place their own danmaku.
		battle->StopDanmaku(false);
		for (int32_t label : Labels())
			battle->DestroyMonster(label);
		Frames(1);
	}
	std::vector<int32_t> Labels()
	{
		std::vector<int32_t> labels;
		for (const auto& [label, object] : battle->monsterDic)
			labels.push_back(label);
		return labels;
	}
	int32_t Place()
	{
		EXPECT_TRUE(battle->Spawn(false, false));
		const int32_t label = std::prev(battle->monsterDic.end())->first;
		Frames(1);
		return label;
	}
	// A tap at the component's centre, whether or not it is on the stage.
	void Tap(toolkit::Component* target)
	{
		toolkit::Vec2 at = target->localToRoot({target->width() / 2, target->height() / 2});
		engine.input().pushTouch({platform::TouchPhase::Begin, 0, at.x, at.y});
		engine.input().pushTouch({platform::TouchPhase::End, 0, at.x, at.y});
		engine.step(0.02);
	}
	// A tap at the component's centre reaches it (or one of its parts).
	bool Reachable(toolkit::Component* target)
	{
		toolkit::Vec2 at = target->localToRoot({target->width() / 2, target->height() / 2});
		for (toolkit::Component* hit = Root().hitTestRoot(at); hit; hit = hit->parent())
			if (hit == target)
				return true;
		return false;
	}
	BattleWin::Lane LaneOf(int32_t label)
	{
		return LaneParts(win, false, battle->LabelOf(label)->lane);
	}
	std::vector<toolkit::Component*> WavesShown()
	{
		std::vector<toolkit::Component*> shown;
		for (toolkit::Component* wave : WaveParts(win))
			if (wave->visible())
				shown.push_back(wave);
		return shown;
	}

	BattleWin* win = nullptr;
	BattleManager* battle = nullptr;
};

#pragma once

// The whole game started headless with the start button pressed and the main window up: the
// main window, the office and its touch handling, and a finger that holds, moves and lets go on
// office cells or taps the window's components as a player does.

#include "GameFixture.h"

#include "core/GameManager.h"
#include "core/MessageManager.h"
#include "core/MessageName.h"
#include "data/LanguageManager.h"
#include "economy/Item.h"
#include "economy/ItemManager.h"
#include "game/GameEnter.h"
#include "hero/HeroManager.h"
#include "office/MapManager.h"
#include "ui/office/GameMap.h"
#include "ui/windows/MainWin.h"

#include "platform/SceneObject.h"

#include <memory>

class MainScreenFixture : public GameFixture {
protected:
	void StartMain(std::string_view name, bool ads = false)
	{
		UiFixture::SetUp();
		ASSERT_NO_FATAL_FAILURE(Launch(name, ads));
		if (platform::SceneObject* title = engine.find("GameEnter"))
			if (GameEnter* enter = title->get<GameEnter>())
				enter->OnClickStart();
		game = GameManager::Existing();
		items = game->itemMgr();
		roster = game->heroMgr();
		map = MapManager::Existing();
		ASSERT_TRUE(game && items && roster && map);
		Frames(30);
		ASSERT_TRUE(ui->IsShowing("MainWin"));
		win = dynamic_cast<MainWin*>(ui->GetWindow("MainWin"));
		ASSERT_NE(win, nullptr);
		office = map->object()->get<GameMap>();
		ASSERT_NE(office, nullptr);
		// The start switched the log off with the debug switch; the windows' lines are read here.
		platform::Log::setEnabled(true);
	}
	MessageManager& Bus() { return *game->MessageMgr(); }
	toolkit::Vec2 ScreenOf(const Cell& cell)
	{
		return Root().rootToScreen(office->projection.CellCentre(cell, engine.mainCamera().y));
	}
	void Push(platform::TouchPhase phase, toolkit::Vec2 at) { engine.input().pushTouch({phase, 0, at.x, at.y}); }
	void Hold(const Cell& cell, double seconds)
	{
		Push(platform::TouchPhase::Begin, ScreenOf(cell));
		for (double t = 0; t < seconds - 1e-6; t += 0.02)
			engine.step(0.02);
	}
	void Release(const Cell& cell)
	{
		Push(platform::TouchPhase::End, ScreenOf(cell));
		Frames(2);
	}
	void TapCell(const Cell& cell)
	{
		Hold(cell, 0.1);
		Release(cell);
	}
	// A long press on an empty floor cell, let go once the menu is open.
	void LongPress(const Cell& cell)
	{
		Hold(cell, 1.04);
		Release(cell);
		Frames(15);
	}
	// A tap where the component is drawn, through the UI's own hit testing.
	void Press(toolkit::Component* target)
	{
		ASSERT_NE(target, nullptr);
		ASSERT_TRUE(target->onStage()) << target->path();
		const toolkit::Vec2 at = Root().rootToScreen(target->localToRoot({target->width() / 2, target->height() / 2}));
		Push(platform::TouchPhase::Begin, at);
		Push(platform::TouchPhase::End, at);
		Frames(2);
	}
	// A tap at a point of the design screen.
	void PressAt(toolkit::Vec2 root)
	{
		const toolkit::Vec2 at = Root().rootToScreen(root);
		Push(platform::TouchPhase::Begin, at);
		Push(platform::TouchPhase::End, at);
		Frames(2);
	}
	std::shared_ptr<Hero> Streamer(int32_t id)
	{
		Bus().Send(MessageName::MSG_ADDHERO, MessageData(id));
		return roster->GetHeroRecord(id);
	}
	std::shared_ptr<Item> Bagged(int32_t id, int64_t count = 1)
	{
		items->AddItem(id, count);
		return *items->itemGotDic.find(id);
	}
	int32_t IdAt(const Cell& cell)
	{
		const TileInfo* info = map->GetTile(cell);
		return info ? info->Id : 0;
	}

	GameManager* game = nullptr;
	HeroManager* roster = nullptr;
	MapManager* map = nullptr;
	MainWin* win = nullptr;
	GameMap* office = nullptr;
};

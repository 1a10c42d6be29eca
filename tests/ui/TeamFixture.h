#pragma once

// The whole game booted headless on the manual clock with the live room open, the built-in ad
// service playing one-second videos, and helpers for the team and training windows: recruit a
// streamer, set a currency, tap a component of the real window tree, count the save requests.

#include "GameFixture.h"

#include "ads/AdManager.h"
#include "ads/LocalAdService.h"
#include "battle/BattleManager.h"
#include "core/MessageManager.h"
#include "core/MessageName.h"
#include "economy/Item.h"
#include "economy/ItemManager.h"
#include "economy/Reports.h"
#include "game/GameManager.h"
#include "hero/Hero.h"
#include "hero/HeroManager.h"
#include "time/TimeClock.h"
#include "ui/windows/TeamWin.h"
#include "ui/windows/TrainingWin.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

class TeamFixture : public GameFixture {
protected:
	void SetUp() override
	{
		GameFixture::SetUp();
		ASSERT_NO_FATAL_FAILURE(Launch("team", true));
		PanelManager::Instance()->GoToPanel("BattlePanel");
		Frames(30);
		battle = BattleManager::Existing();
		roster = GameManager::Existing()->heroMgr();
		items = GameManager::Existing()->itemMgr();
		bus = GameManager::Existing()->MessageMgr();
		ASSERT_TRUE(battle && roster && items && bus);
		team = dynamic_cast<TeamWin*>(ui->GetWindow("TeamWin"));
		training = dynamic_cast<TrainingWin*>(ui->GetWindow("TrainingWin"));
		ASSERT_TRUE(team && training);
		reports.TakeSaves([this] {
			++saves;
			GameWiring::RequestSave(nullptr);
		});
	}
	void TearDown() override
	{
		reports.Forget();
		GameFixture::TearDown();
	}
	std::shared_ptr<Hero> Recruit(int32_t id)
	{
		bus->Send(MessageName::MSG_ADDHERO, MessageData(id));
		std::shared_ptr<Hero> hero = roster->GetHeroRecord(id);
		EXPECT_NE(hero, nullptr) << id;
		return hero;
	}
	void SetCount(int32_t id, int64_t nums)
	{
		if (!items->currencyDic.contains(id) && !items->itemGotDic.contains(id))
			bus->Send(MessageName::MSG_ADDITEM, MessageData(std::vector<int32_t>{id, 1}));
		std::shared_ptr<Item>* held = items->currencyDic.find(id);
		if (!held)
			held = items->itemGotDic.find(id);
		ASSERT_TRUE(held && *held) << id;
		(*held)->nums = nums;
	}
	void ShowTeam()
	{
		ui->ShowWind("TeamWin");
		Frames(20); // past the fade-in
	}
	Hero* InSlot(int k)
	{
		Hero** hero = battle->slotHeroDic.find(static_cast<HeroSlot>(k));
		return hero ? *hero : nullptr;
	}
	// The team's cell of slot k, and the totals' cell of attribute i (0-based).
	toolkit::Component* Slot(int k) { return Part<toolkit::List>(team, "List_hero")->itemAt(k); }
	toolkit::Component* Attribute(int i) { return Part<toolkit::List>(team, "List_attribute")->itemAt(i); }
	int SlotState(int k) { return *battle->slotStateDic.find(static_cast<HeroSlot>(k)); }
	toolkit::Component* PickerItem(int32_t heroId)
	{
		for (int i = 0; i < Part<toolkit::List>(team, "Com_heroList/List_hasHead")->numItems(); ++i) {
			toolkit::Component* item = Part<toolkit::List>(team, "Com_heroList/List_hasHead")->itemAt(i);
			const auto* hero = item ? std::any_cast<std::shared_ptr<Hero>>(&item->data) : nullptr;
			if (hero && *hero && (*hero)->id == heroId)
				return item;
		}
		return nullptr;
	}

	BattleManager* battle = nullptr;
	HeroManager* roster = nullptr;
	MessageManager* bus = nullptr;
	TeamWin* team = nullptr;
	TrainingWin* training = nullptr;
	int saves = 0;
	ReportSpy reports;
};

#pragma once

// The whole game booted headless on the manual clock, as the window tests
// share it: a fresh data folder per test, the start's late time reading
// waited out, frames stepped at the fixed 0.02 s, taps on components of the
// real window tree and balances set exactly. The concrete fixtures go on to
// open their own panel.

#include "UiFixture.h"

#include "ads/AdManager.h"
#include "ads/LocalAdService.h"
#include "economy/ItemManager.h"
#include "time/TimeClock.h"

#include "toolkit/Component.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <string_view>
#include <thread>

class GameFixture : public UiFixture {
protected:
	// Starts the game in a folder named after `name`; with `ads`, the built-in ad service plays
	// one-second videos, so the ad flows run as the player sees them. Call under
	// ASSERT_NO_FATAL_FAILURE.
	void Launch(std::string_view name, bool ads)
	{
		if (ads)
			AdManager::Configure({}, std::make_unique<LocalAdService>(1.0));
		folder = StartGame(name);
		if (ads)
			AdManager::Instance();
		Frames(30);
		// The start's time reading comes from a worker thread; its late arrival must not land mid-test.
		for (int i = 0; i < 2000 && !(TimeClock::Existing() && TimeClock::Existing()->OfflineDone()); ++i) {
			std::this_thread::sleep_for(std::chrono::milliseconds(1));
			Frames(1);
		}
		ASSERT_TRUE(TimeClock::Existing()->OfflineDone());
		ui = UIManager::Instance();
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
	// Sets a balance to exactly `amount` (the fixture sets `items` once the game runs).
	void SetBalance(int32_t id, int64_t amount)
	{
		const int64_t now = items->Count(id);
		if (now > amount)
			items->RemoveItem(id, now - amount);
		else if (now < amount)
			items->AddItem(id, amount - now);
		ASSERT_EQ(items->Count(id), amount);
	}

	std::filesystem::path folder;
	ItemManager* items = nullptr;
};

// The folders' links to the scene-side managers follow the managers, whatever the order: a
// clock made after the wiring watches, a reset of the game's links, an engine that ends
// first, and a load that brings the clock into being.

#include "game/GameWiring.h"

#include "ads/AdLinks.h"
#include "battle/BattleLinks.h"
#include "battle/DanmakuManager.h"
#include "save/SaveLinks.h"
#include "time/TimeClock.h"
#include "ui/framework/WindowAccess.h"

#include "platform/Engine.h"

#include <gtest/gtest.h>

#include <memory>

TEST(SceneLinks, FollowTheManagersAsTheyComeAndGo)
{
	auto engine = std::make_unique<platform::Engine>();
	DanmakuManager* danmaku = DanmakuManager::Instance();
	GameWiring::WatchScene();
	EXPECT_EQ(SaveLinks::Get().danmaku, danmaku) << "a manager made before the watch is linked at once";
	EXPECT_EQ(WindowAccess::Danmaku(), danmaku);
	EXPECT_EQ(WindowAccess::Clock(), nullptr);

	TimeClock* clock = TimeClock::Instance();
	for (TimeClock* linked : {AdLinks::Get().clock, BattleLinks::Get().clock, SaveLinks::Get().clock, WindowAccess::Clock()})
		EXPECT_EQ(linked, clock);

	GameWiring::ForgetAll();
	EXPECT_EQ(WindowAccess::Clock(), clock) << "the scene's links stay as long as their managers";
	EXPECT_EQ(SaveLinks::Get().ClockToLoad(), clock) << "a load goes to the clock there is";

	engine.reset();
	for (TimeClock* linked : {AdLinks::Get().clock, BattleLinks::Get().clock, SaveLinks::Get().clock, WindowAccess::Clock()})
		EXPECT_EQ(linked, nullptr) << "no link outlives the engine";
	EXPECT_EQ(WindowAccess::Danmaku(), nullptr);

	engine = std::make_unique<platform::Engine>();
	TimeClock* made = SaveLinks::Get().ClockToLoad();
	ASSERT_NE(made, nullptr) << "a load before the clock makes it";
	EXPECT_EQ(made, TimeClock::Existing());
	EXPECT_EQ(WindowAccess::Clock(), made);
}

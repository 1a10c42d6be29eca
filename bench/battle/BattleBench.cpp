// The live room at full load: three streamers with their skills in the team, all thirty lanes
// busy, three taps a second, buffs ticking. One iteration is one simulated second (50 frames).
// Goal: under 0.5 ms per simulated second.

#include "battle/BattleManager.h"
#include "battle/DanmakuManager.h"
#include "buff/Skill.h"
#include "core/MessageManager.h"
#include "core/MessageName.h"
#include "data/DataInit.h"
#include "game/GameWiring.h"
#include "game/GameManager.h"
#include "hero/Hero.h"
#include "hero/HeroManager.h"
#include "time/TimeClock.h"

#include "platform/Engine.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

// Sets up the battle through its managers with no window, then drives it by hand: each frame
// refills the lanes, sometimes taps, and steps the engine by 0.02 s. The managers are reached
// through static accessors, so the wiring is forgotten before the run and again after it.
static void LiveRoomSecond(benchmark::State& state)
{
	GameWiring::ForgetAll();
	DataInit::tablesFolder = std::filesystem::path(AGENCY_SOURCE_DIR) / "content" / "tables";
	auto engine = std::make_unique<platform::Engine>();
	// A fixed seed keeps the engine's random draws comparable between runs.
	engine->random().seed(11);
	GameManager* game = GameManager::Instance();
	TimeClock::Instance();
	BattleManager* battle = BattleManager::Instance();
	battle->StartInit();
	battle->slotStateDic.set(HeroSlot::slot3, 1);
	int32_t slot = 0;
	for (const auto& [id, row] : game->heroMgr()->itemDic) {
		game->MessageMgr()->Send(MessageName::MSG_ADDHERO, MessageData(id));
		Hero* hero = game->heroMgr()->GetHero(id);
		if (!hero)
			continue;
		if (!hero->skill)
			hero->skill = std::make_shared<Skill>(id);
		// Only a streamer whose skill has type 0 and a buff takes a slot; the others passed over
		// have still been sent as added.
		if (hero->skill->SkillInfo.type != 0 || !hero->skill->GetBuff())
			continue;
		battle->ChangeHero(static_cast<HeroSlot>(slot), hero);
		if (++slot == 3)
			break;
	}
	battle->isShowBattle = true;
	battle->EnterBattle();
	battle->NormalInit();
	int64_t taps = 0;
	const int64_t killedBefore = battle->killed;
	for (auto _ : state) {
		for (int frame = 0; frame < 50; ++frame) {
			// Spawn returning false ends the refill, so deaths in one step are made up before the
			// next.
			while (battle->Spawn(false, false)) {
			}
			// Frames 0, 17 and 34 of the 50 tap, hence three a second; std::prev needs a non-empty
			// map.
			if (frame % 17 == 0 && !battle->monsterDic.empty()) {
				battle->AttackResponse(std::prev(battle->monsterDic.end())->first);
				++taps;
			}
			engine->step(0.02);
		}
	}
	state.counters["team"] = static_cast<double>(battle->heroList.size());
	// Divided by iterations, each one simulated second, so this is a rate in game time, not wall
	// time.
	state.counters["kills/s"] = benchmark::Counter(static_cast<double>(battle->killed - killedBefore), benchmark::Counter::kAvgIterations);
	state.counters["taps/s"] = benchmark::Counter(static_cast<double>(taps), benchmark::Counter::kAvgIterations);
	engine.reset();
	GameWiring::ForgetAll();
}
BENCHMARK(LiveRoomSecond)->Unit(benchmark::kMillisecond);


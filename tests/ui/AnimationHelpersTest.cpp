// The small animation behaviours: frame animations (timing, loops, end
// objects, replay, freezing, and the ones that cannot run), particle effects
// that keep moving over a paused game, rotation on game time, and the
// animation-end hook.

#include "UiFixture.h"

#include "ui/framework/AniEndEvent.h"
#include "ui/framework/DGTAni.h"
#include "ui/framework/ParticleEffect.h"
#include "ui/framework/RealParticleSystem.h"
#include "ui/framework/Rotate.h"

#include "platform/SceneObject.h"

namespace {

void Steps(platform::Engine& engine, int frames)
{
	for (int i = 0; i < frames; ++i)
		engine.step(0.02);
}

} // namespace

using AnimationHelpersTest = UiFixture;

TEST_F(AnimationHelpersTest, FrameAnimationPassesLoopAndEndOnTheirEndObjects)
{
	platform::SceneObject* end = engine.create("end");
	end->setActive(false);
	platform::SceneObject* host = engine.create("ani");
	auto* ani = host->add<DGTAni>();
	ani->spriteList = {"ui://06_Battle/f0", "ui://06_Battle/f1", "ui://06_Battle/f2", "ui://06_Battle/f3"};
	ani->spriteInterval = 8;
	ani->aniInterval = 1;
	ani->loop = 2;
	ani->firstEndObject = end;

	// Four frames at 8 per second and a 1 s pause: 1.5 s per pass.
	Steps(engine, 13);  // 0.26 s
	EXPECT_EQ(ani->CurrentFrame(), 1);
	Steps(engine, 17);  // 0.60 s: in the pause
	EXPECT_EQ(ani->CurrentFrame(), 3);
	Steps(engine, 52);  // 1.64 s: second pass
	EXPECT_EQ(ani->CurrentFrame(), 0);

	// Frozen on its frame, then on from there.
	ani->AniStop();
	Steps(engine, 50);
	EXPECT_EQ(ani->CurrentFrame(), 0);
	ani->AniStart();
	Steps(engine, 6);  // 1.76 s of its own time
	EXPECT_EQ(ani->CurrentFrame(), 1);

	Steps(engine, 61);  // 2.98 s
	EXPECT_TRUE(host->activeSelf());
	Steps(engine, 1);  // 3.00 s: both passes done
	EXPECT_FALSE(host->activeSelf());
	EXPECT_TRUE(end->activeSelf());
}

TEST_F(AnimationHelpersTest, ReplayShowsTheLaterFramesThenTheFirstAndEnds)
{
	platform::SceneObject* end1 = engine.create("end1");
	platform::SceneObject* end2 = engine.create("end2");
	end1->setActive(false);
	end2->setActive(false);
	platform::SceneObject* host = engine.create("ani");
	auto* ani = host->add<DGTAni>();
	ani->spriteList = {"a", "b", "c"};
	ani->spriteInterval = 10;
	ani->firstEndObject = end1;
	ani->secondEndObject = end2;
	Steps(engine, 1);
	ani->DoPlay();
	Steps(engine, 5);  // 0.1 s
	EXPECT_EQ(ani->CurrentFrame(), 1);
	Steps(engine, 5);
	EXPECT_EQ(ani->CurrentFrame(), 2);
	Steps(engine, 4);
	EXPECT_TRUE(host->activeSelf());
	Steps(engine, 1);  // 0.3 s: back on frame 0 and done
	EXPECT_EQ(ani->CurrentFrame(), 0);
	EXPECT_FALSE(host->activeSelf());
	EXPECT_TRUE(end1->activeSelf() && end2->activeSelf());
}

TEST_F(AnimationHelpersTest, RestartReplaysAFinishedAnimationAndReEnablingRebuildsIt)
{
	platform::SceneObject* host = engine.create("ani");
	auto* ani = host->add<DGTAni>();
	ani->spriteList = {"a", "b"};
	ani->spriteInterval = 10;
	ani->loop = 1;
	ani->isRestart = true;
	Steps(engine, 10);  // 0.2 s: one pass, standing on its last frame
	EXPECT_FALSE(ani->Playing());
	EXPECT_EQ(ani->CurrentFrame(), 1);
	ani->Restart();
	Steps(engine, 5);
	EXPECT_EQ(ani->CurrentFrame(), 0);
	Steps(engine, 5);
	EXPECT_FALSE(ani->Playing()) << "a restart plays its passes once more";

	host->setActive(false);
	Steps(engine, 3);
	host->setActive(true);
	Steps(engine, 1);
	EXPECT_TRUE(ani->Playing()) << "switched on again, it starts over from frame 0";
	EXPECT_EQ(ani->CurrentFrame(), 0);
}

TEST_F(AnimationHelpersTest, FrameAnimationsThatCannotRunStayPutWithAWarning)
{
	struct Case {
		std::vector<std::string> frames;
		int rate;
	};
	for (const Case& c : std::vector<Case>{{{"a", "b"}, 0}, {{"a", "b"}, -5}, {{}, 8}}) {
		lines.clear();
		platform::SceneObject* host = engine.create("broken");
		auto* ani = host->add<DGTAni>();
		ani->spriteList = c.frames;
		ani->spriteInterval = c.rate;
		ani->loop = 1;
		Steps(engine, 50);
		ani->NewRestart();
		ani->Restart();
		Steps(engine, 50);
		EXPECT_FALSE(ani->Playing()) << c.rate;
		EXPECT_EQ(ani->CurrentFrame(), 0);
		EXPECT_TRUE(host->activeSelf());
		EXPECT_TRUE(Logged("cannot animate")) << c.rate;
		engine.destroy(host);
	}
}

TEST_F(AnimationHelpersTest, OverAPausedGameParticlesMoveInRealTimeAndRotationStandsStill)
{
	platform::SceneObject* fx = engine.create("fx");
	auto* effect = fx->add<ParticleEffect>();
	fx->add<RealParticleSystem>();
	auto* spin = engine.create("spin")->add<Rotate>();
	spin->eulerAngles.y = 30;

	Steps(engine, 5);
	EXPECT_NEAR(effect->Time(), 0.1, 1e-9);
	EXPECT_NEAR(spin->eulerAngles.y, 40, 1e-9);

	engine.setTimeScale(0);
	effect->Stop();
	Steps(engine, 5);
	EXPECT_NEAR(effect->Time(), 0.2, 1e-9);
	EXPECT_TRUE(effect->IsPlaying()) << "kept playing while paused";
	EXPECT_NEAR(spin->eulerAngles.y, 40, 1e-9);

	// Switched off for two seconds: the first frame back moves at most one frame's cap.
	fx->setActive(false);
	Steps(engine, 100);
	fx->setActive(true);
	Steps(engine, 1);
	EXPECT_NEAR(effect->Time(), 0.2 + platform::Engine::kMaxRealDeltaMicros / 1e6, 1e-9);

	engine.setTimeScale(1);
	Steps(engine, 5);
	EXPECT_NEAR(effect->Time(), 0.2 + platform::Engine::kMaxRealDeltaMicros / 1e6 + 0.1, 1e-9);
	EXPECT_NEAR(spin->eulerAngles.y, 50, 1e-9);
}

TEST_F(AnimationHelpersTest, AnimationEndHidesItsHolder)
{
	platform::SceneObject* holder = engine.create("holder");
	auto* hook = engine.create("bgAni", holder)->add<AniEndEvent>();
	hook->OnAniEnd();
	EXPECT_FALSE(holder->activeSelf());
}

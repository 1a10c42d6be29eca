/*
 * Counts released skills down with one coroutine per key. Start records the key in the running set
 * and launches the routine, which erases the key once the skill is ready, so the same skill can be
 * started again.
 */
#include "buff/SkillCoolDown.h"

#include "buff/Skill.h"

#include "platform/Engine.h"
#include "platform/SceneObject.h"

namespace {
SkillCoolDown* instance = nullptr;
platform::Engine* instanceEngine = nullptr;
}

SkillCoolDown* SkillCoolDown::Instance()
{
	platform::Engine* engine = platform::Engine::current();
	if (!engine)
		return nullptr;
	// The cached object belongs to one engine; under a different engine a new one is made.
	if (instance && instanceEngine == engine)
		return instance;
	platform::SceneObject* object = engine->create(kName);
	object->setPersistent(true);
	instance = object->add<SkillCoolDown>();
	instanceEngine = engine;
	return instance;
}

void SkillCoolDown::onDestroy()
{
	if (instance == this) {
		instance = nullptr;
		instanceEngine = nullptr;
	}
}

void SkillCoolDown::Start(const std::shared_ptr<Skill>& skill)
{
	if (!skill)
		return;
	const Key key{skill->heroId, skill->skillId};
	// A key already counting is left alone, as a second routine would take off each frame's time
	// twice.
	if (!running.insert(key).second)
		return;
	startRoutine(CoolDown(skill, key), kName);
}

bool SkillCoolDown::IsCooling(int32_t heroId, int32_t skillId) const
{
	return running.count({heroId, skillId}) != 0;
}

// Skill and key are taken by value because the coroutine outlives the call that starts it.
platform::Routine SkillCoolDown::CoolDown(std::shared_ptr<Skill> skill, Key key)
{
	for (;;) {
		// Waiting comes first, so even a zero cool-down ends at an end of frame, not inside Start.
		co_await platform::EndOfFrame{};
		skill->SetLeftTime(skill->LeftTime() - static_cast<float>(engine().deltaTime()));
		if (skill->LeftTime() <= 0.0f) {
			skill->isReady = true;
			break;
		}
	}
	running.erase(key);
}

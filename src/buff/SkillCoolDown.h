#pragma once

// The countdown of released skills: once per frame, at the end of the frame, each cooling
// skill loses that frame's game time, and becomes ready when none is left. A paused game
// (time scale 0) stops every countdown. One countdown runs per (streamer, skill), so two
// streamers sharing a skill row both cool down.

#include "platform/Behaviour.h"

#include <cstdint>
#include <memory>
#include <set>
#include <utility>

class Skill;

class SkillCoolDown : public platform::Behaviour {
public:
	static constexpr const char* kName = "SkillCoolDown";

	// The countdown object of the running engine, made on first use; null without an engine.
	static SkillCoolDown* Instance();

	void Start(const std::shared_ptr<Skill>& skill);
	bool IsCooling(int32_t heroId, int32_t skillId) const;

protected:
	void onDestroy() override;

private:
	using Key = std::pair<int32_t, int32_t>;
	platform::Routine CoolDown(std::shared_ptr<Skill> skill, Key key);

	std::set<Key> running;
};

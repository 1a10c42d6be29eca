#pragma once

// The logic manager of the streamers' skills: the skill rows, whether a streamer's skill is
// active, and the release of an active skill (its buff started on its targets, then its
// cool-down). The countdown goes to the game clock when it takes skills (`coolDownSink`),
// else to the engine's end-of-frame countdown.

#include "core/GameSystem.h"
#include "data/SkillData.h"
#include "hero/IHeroSkills.h"

#include "platform/OrderedMap.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

class Character;
class Hero;
class Skill;

class SkillManager : public GameSystem {
public:
	SkillManager();
	~SkillManager() override;
	SkillManager(const SkillManager&) = delete;
	SkillManager& operator=(const SkillManager&) = delete;

	// The manager of this run (the last one made and still alive).
	static SkillManager* Current();

	void Init() override;
	void InitLater() override;

	static std::vector<int32_t> GetSkillCD(std::string_view content);
	bool IsActiveSkill(const Character& hero) const;
	bool ReleaseSkill(Character& hero);
	void StartCoolDown(const std::shared_ptr<Skill>& skill);

public:
	platform::OrderedMap<int32_t, SkillInfo> itemDic;
	std::function<void(const std::shared_ptr<Skill>& skill)> coolDownSink;

private:
	// What a streamer asks of the skills: its new skill, and its skill level checked again.
	class SkillMaker : public IHeroSkills {
	public:
		std::shared_ptr<Skill> CreateSkill(int32_t heroId) const override;
		void CheckSkillLevel(Hero& hero) const override;
	};
	SkillMaker maker;
};

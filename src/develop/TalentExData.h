#pragma once

// The talents filed by the kind of their effect, so each read-out sums one list. The lists hold
// the same Talent records as the manager's dictionary; a sum reads each talent's current level
// row when it is asked, so a study of a listed talent raises its bonus at once.

#include "develop/DanmakuSpecialization.h"
#include "develop/Talent.h"

#include <memory>
#include <vector>

struct TalentExData {
	using TalentList = std::vector<std::shared_ptr<Talent>>;

	TalentList attackLiveEx;
	TalentList attackBossEx;
	TalentList damageLiveEx;
	TalentList damageBossEx;
	TalentList natureReward;
	TalentList natureoffReward;
	TalentList liveReward;
	TalentList bossReward;
	TalentList battleHeroCount;
	TalentList bossBattleCount;
	TalentList danmakuCount;
	float proAttack = 0;
	DanmakuSpecialization danmakuSpecial;
};

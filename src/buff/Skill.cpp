/*
 * Holds one streamer's skill: its table row, its level and its cooldown state. The constructor
 * finds the row through the streamer's id, CheckSkillLevel derives the level from the streamer's,
 * and StartSkill begins the cooldown. A loaded save goes in raw through LoadSaved and is then put
 * in order by AfterLoad.
 */
#include "buff/Skill.h"

#include "buff/BuffLinks.h"
#include "buff/BuffManager.h"
#include "buff/IBuffBattle.h"
#include "buff/SkillManager.h"
#include "core/LogUtil.h"
#include "core/MessageManager.h"
#include "core/MessageName.h"
#include "data/HeroData.h"
#include "hero/Hero.h"
#include "hero/HeroManager.h"

#include <algorithm>

Skill::Skill(int32_t id) : heroId(id)
{
	if (const HeroInfo* row = HeroData::Instance().dic.find(id))
		skillId = row->skill;
	if (SkillManager* manager = SkillManager::Current())
		if (const ::SkillInfo* info = manager->itemDic.find(skillId))
			SkillInfo = *info;
}

void Skill::SetLevel(int32_t value)
{
	level = std::clamp(value, 1, kMaxLevel);
}

BuffBase* Skill::GetBuff()
{
	BuffManager* manager = BuffManager::Current();
	BuffBase* def = manager->GetBuffBase(SkillInfo.buffId);
	if (!def) {
		LogUtil::Log("Skill", "id:{0}", SkillInfo.buffId);
		return nullptr;
	}
	// The definition is shared, so this level lasts only until another fetch of the same buff
	// overwrites it.
	def->level = level;
	return def;
}

int32_t Skill::SkillCD() const
{
	const std::vector<int32_t>& cd = SkillInfo.cd;
	if (cd.empty())
		return 0;
	if (cd.size() > 9)
		return cd[std::min(static_cast<std::size_t>(level), cd.size() - 1)];
	return cd[0];
}

void Skill::SetLeftTime(float value)
{
	// Negative values are stored as 0; the refresh message goes out only for streamers in the
	// battle team.
	_leftTime = value > 0.0f ? value : 0.0f;
	BuffManager* buffs = BuffManager::Current();
	if (!buffs || !buffs->battle || !buffs->battle->IsInTeam(heroId))
		return;
	if (MessageManager* bus = MessageManager::Bus())
		bus->Send(MessageName::MSG_REFRESHSKILLCD);
}

Hero* Skill::GetHero() const
{
	HeroManager* heroes = BuffLinks::Get().heroMgr;
	return heroes ? heroes->GetHero(heroId) : nullptr;
}

void Skill::StartSkill()
{
	SetLeftTime(static_cast<float>(SkillCD()));
	isReady = false;
}

void Skill::CheckSkillLevel()
{
	if (Hero* hero = GetHero(); hero && hero->heroAttribute)
		CheckSkillLevel(hero->heroAttribute->Level());
}

void Skill::CheckSkillLevel(int32_t heroLevel)
{
	// One skill level per ten streamer levels: 9 gives 1 and 37 gives 4, before SetLevel clamps.
	SetLevel(heroLevel >= 100 ? kMaxLevel : heroLevel / 10 + 1);
	LogUtil::Log("Skill", "skill level:{0}", level);
}

void Skill::AfterLoad()
{
	SetLevel(level);
	// A skill saved as not ready with no time left becomes ready here.
	if (!isReady && _leftTime <= 0.0f)
		isReady = true;
}

void Skill::LoadSaved(int32_t savedLevel, float leftTime, bool ready)
{
	level = savedLevel;
	_leftTime = leftTime;
	isReady = ready;
}

/*
 * Works out what a talent's level is worth: its effect row, the price of the next level and the
 * current and next values side by side. A level is counted from 1 while the table lists are
 * indexed from 0, so level n has its effect at skill[n - 1] and the step up from n has its price
 * at cost[n]. Effect rows and the next talent of a chain are looked up through the talent manager
 * in DevelopLinks; without one, lookups give empty rows and no chain opens.
 */
#include "develop/Talent.h"

#include "core/LogUtil.h"
#include "develop/DevelopLinks.h"
#include "develop/TalentManager.h"

Talent::Talent(const TalentInfo& row) : info(row)
{
	// An id ending in 1 heads its chain and starts open: 21 can be studied at once, while 22 waits
	// for 21 to be maxed.
	isUnLock = info.id % 10 == 1;
}

TalentSkillInfo Talent::Row(int32_t skillId)
{
	TalentManager* talents = DevelopLinks::Get().talentMgr;
	const TalentSkillInfo* row = talents ? talents->talentSkillDic.find(skillId) : nullptr;
	if (!row) {
		LogUtil::Warning("Talent", "a talent level names an effect row the table lacks; it adds nothing");
		return {};
	}
	return *row;
}

TalentSkillInfo Talent::SkillInfo() const
{
	if (level >= 1 && static_cast<std::size_t>(level) <= info.skill.size())
		return Row(info.skill[static_cast<std::size_t>(level - 1)]);
	// No level row applies here, but the value type is still taken from the first row, so a reader
	// can tell a flat bonus from a relative one before the first study.
	TalentSkillInfo empty;
	if (!info.skill.empty()) {
		TalentManager* talents = DevelopLinks::Get().talentMgr;
		if (const TalentSkillInfo* first = talents ? talents->talentSkillDic.find(info.skill[0]) : nullptr)
			empty.valueType = first->valueType;
	}
	return empty;
}

int32_t Talent::Level() const
{
	return level;
}

void Talent::SetLevel(int32_t value)
{
	level = value;
	if (level != info.maxLevel)
		return;
	if (TalentManager* talents = DevelopLinks::Get().talentMgr) {
		if (std::shared_ptr<Talent>* next = talents->talentDic.find(info.id + 1); next && *next)
			(*next)->isUnLock = true;
	}
}

void Talent::LoadLevel(int32_t value)
{
	level = value;
}

int32_t Talent::Cost() const
{
	if (level < 0 || static_cast<std::size_t>(level) >= info.cost.size() || level >= info.maxLevel)
		return -1;
	return info.cost[static_cast<std::size_t>(level)];
}

bool Talent::IsMax() const
{
	return level >= info.maxLevel;
}

std::array<int32_t, 2> Talent::IntValue() const
{
	TalentSkillInfo current = SkillInfo();
	TalentSkillInfo next = IsMax() ? current : Row(GetSkillId(level));
	return {current.intValue, next.intValue};
}

std::array<float, 2> Talent::FloatValue() const
{
	TalentSkillInfo current = SkillInfo();
	TalentSkillInfo next = IsMax() ? current : Row(GetSkillId(level));
	return {current.floatValue, next.floatValue};
}

// Gives the effect id of the level after `at`, or of the top level itself when `at` is the top.
// With maxLevel 5, 2 gives skill[2], the row of level 3, and 5 gives skill[4]; anything outside
// gives 0.
int32_t Talent::GetSkillId(int32_t at) const
{
	if (at < 0)
		return 0;
	std::size_t index = static_cast<std::size_t>(at);
	if (at < info.maxLevel)
		return index < info.skill.size() ? info.skill[index] : 0;
	if (at == info.maxLevel && index >= 1 && index - 1 < info.skill.size())
		return info.skill[index - 1];
	return 0;
}

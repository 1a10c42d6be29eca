/*
 * Releases a streamer's active skill: ReleaseSkill checks that the skill can go off, starts its
 * buff on the targets the definition names, then hands the skill to a countdown. The file also
 * hooks skill creation and level checks into HeroLinks, so streamer code reaches them without
 * naming this manager. That hook exists only from InitLater until the destructor.
 */
#include "buff/SkillManager.h"

#include "buff/BuffManager.h"
#include "buff/IBuffBattle.h"
#include "buff/Skill.h"
#include "buff/SkillCoolDown.h"
#include "buff/SkillType.h"
#include "core/LogUtil.h"
#include "hero/Character.h"
#include "hero/Hero.h"
#include "hero/HeroLinks.h"

#include "platform/NumberText.h"

namespace {
SkillManager* current = nullptr;
}

SkillManager::SkillManager()
{
	current = this;
}

// The new skill starts at level 1; CheckSkillLevel is what later brings it in line with the
// streamer's level.
std::shared_ptr<Skill> SkillManager::SkillMaker::CreateSkill(int32_t heroId) const
{
	return std::make_shared<Skill>(heroId);
}

void SkillManager::SkillMaker::CheckSkillLevel(Hero& hero) const
{
	if (hero.skill && hero.heroAttribute)
		hero.skill->CheckSkillLevel(hero.heroAttribute->Level());
}

SkillManager::~SkillManager()
{
	// The link points at a member of this object, so it must not outlive it. It is cleared only
	// while it is still ours, because a manager made later may have put its own maker there. The
	// same holds for current below.
	if (HeroLinks::Get().skills == &maker)
		HeroLinks::Get().skills = nullptr;
	if (current == this)
		current = nullptr;
}

SkillManager* SkillManager::Current()
{
	return current;
}

void SkillManager::Init()
{
	itemDic = SkillData::Instance().dic;
}

void SkillManager::InitLater()
{
	// A new streamer's skill is made from here on, so that it carries this run's skill rows.
	HeroLinks::Get().skills = &maker;
}

// Splits on semicolons and keeps the pieces that parse, in order: "30;25;" gives 30 and 25, and
// empty text gives an empty list.
std::vector<int32_t> SkillManager::GetSkillCD(std::string_view content)
{
	std::vector<int32_t> list;
	while (!content.empty()) {
		const auto cut = content.find(';');
		if (auto value = platform::NumberText::parseInt32(content.substr(0, cut)))
			list.push_back(*value);
		// The last piece has no separator after it. Without this break, npos + 1 would wrap to 0,
		// nothing would be removed and the loop would never end.
		if (cut == std::string_view::npos)
			break;
		content.remove_prefix(cut + 1);
	}
	return list;
}

bool SkillManager::IsActiveSkill(const Character& hero) const
{
	return hero.skill && hero.skill->SkillInfo.type == static_cast<int32_t>(SkillType::Active);
}

// False means nothing was started and the skill keeps its state; true means the cool-down has
// begun.
bool SkillManager::ReleaseSkill(Character& hero)
{
	if (!IsActiveSkill(hero))
		return false;
	Skill& skill = *hero.skill;
	if (!skill.isReady) {
		LogUtil::Log("Skill", "skill is not ready");
		return false;
	}
	BuffManager* buffs = BuffManager::Current();
	// The definition is shared between skills and takes this skill's level in this call, so fetch
	// it right before use rather than keeping it.
	BuffBase* def = skill.GetBuff();
	if (!buffs || !def)
		return false;
	IBuffBattle* battle = buffs->battle;
	// Local lists, so the loops below do not depend on the battle's own containers staying
	// unchanged while buffs start.
	std::vector<Character*> enemies = battle ? battle->Danmaku() : std::vector<Character*>{};
	std::vector<Character*> team = battle ? battle->Team() : std::vector<Character*>{};
	// A buff without duration goes to the releasing streamer whatever its EffectTarget says; only
	// timed buffs choose targets below.
	if (def->Time == 0.0f) {
		buffs->DoBuff(&hero, def);
	} else {
		switch (def->EffectTarget) {
		case EffectTarget::OneSelf:
			def->layer = 1;
			buffs->DoBuff(&hero, def);
			break;
		case EffectTarget::AllEnemy:
			for (Character* enemy : enemies)
				buffs->DoBuff(enemy, def);
			break;
		case EffectTarget::AllFriend:
			for (Character* friendHero : team)
				buffs->DoBuff(friendHero, def);
			break;
		case EffectTarget::RandomEnemy:
			// Nothing to aim at: the tap is refused and the skill stays ready.
			if (enemies.empty())
				return false;
			buffs->DoBuff(enemies[static_cast<std::size_t>(buffs->DrawIndex(static_cast<int32_t>(enemies.size())))], def);
			break;
		case EffectTarget::RandomFriend:
			if (!team.empty())
				buffs->DoBuff(team[static_cast<std::size_t>(buffs->DrawIndex(static_cast<int32_t>(team.size())))], def);
			break;
		case EffectTarget::LastEnemy:
			break;
		}
	}
	skill.StartSkill();
	StartCoolDown(hero.skill);
	return true;
}

void SkillManager::StartCoolDown(const std::shared_ptr<Skill>& skill)
{
	// A set sink replaces the engine countdown entirely, so a skill is never counted down by both.
	if (coolDownSink) {
		coolDownSink(skill);
		return;
	}
	if (SkillCoolDown* countdown = SkillCoolDown::Instance())
		countdown->Start(skill);
}

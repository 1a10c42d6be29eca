#include "save/SavedHero.h"

#include "save/SavedArchive.h"

#include "buff/Skill.h"
#include "core/LogUtil.h"
#include "data/HeroData.h"
#include "data/SkillData.h"

#include <cmath>

bool SavedHero::IsAttribute(int32_t value)
{
	return value >= 1 && value <= 14;
}

std::string SavedHero::Problem(const std::string& at, const Hero& hero)
{
	if (!HeroData::Instance().dic.contains(hero.id))
		return at + ": the streamer " + std::to_string(hero.id) + " is not in the streamer table";
	const HeroLiveInfo& live = hero.liveInfo;
	if (live.upInterval < 1)
		return at + ".liveInfo.upInterval is " + std::to_string(live.upInterval) + ", below 1";
	if (live.reward < 1 || live.reward > 4)
		return at + ".liveInfo.reward is " + std::to_string(live.reward) + ", not a live currency 1..4";
	if (live.intervalTime < 0 || hero.liveTime < 0 || hero.getOrder < 0)
		return at + ": a count below 0";
	for (Idiosyncrasy a : hero.bossAttribute)
		if (!IsAttribute(static_cast<int32_t>(a)))
			return at + ".bossAttribute names the attribute " + std::to_string(static_cast<int32_t>(a));
	for (int32_t a : hero.info.attributeList)
		if (!IsAttribute(a))
			return at + ".info.attributeList names the attribute " + std::to_string(a);
	for (const auto& [a, value] : hero.info.attributeDic)
		if (!IsAttribute(a))
			return at + ".info.attributeDic names the attribute " + std::to_string(a);
	for (std::size_t i = 0; i < hero.activeArchives.size(); ++i) {
		std::string held = at + ".activeArchives[" + std::to_string(i) + "]";
		const std::shared_ptr<Archive>& archive = hero.activeArchives[i];
		if (!archive)
			return held + " holds null";
		if (std::string problem = SavedArchive::Problem(held, *archive); !problem.empty())
			return problem;
		// The codex never gives one streamer the same set in the same place twice.
		for (std::size_t j = 0; j < i; ++j)
			if (hero.activeArchives[j] && *hero.activeArchives[j] == *archive)
				return held + " repeats the set " + std::to_string(archive->id) + " in the same place";
	}
	if (!hero.skill)
		return {};
	const Skill& skill = *hero.skill;
	std::string where = at + ".skill";
	if (skill.heroId != hero.id)
		return where + " belongs to the streamer " + std::to_string(skill.heroId);
	if (!SkillData::Instance().dic.contains(skill.skillId))
		return where + ": the skill " + std::to_string(skill.skillId) + " is not in the skill table";
	if (skill.SkillInfo.id != skill.skillId)
		return where + ".SkillInfo holds the row of the skill " + std::to_string(skill.SkillInfo.id);
	if (skill.Level() < 1 || skill.Level() > Skill::kMaxLevel)
		return where + ".Level is " + std::to_string(skill.Level()) + ", not 1..10";
	// A cool-down that is not a number never ends.
	if (!std::isfinite(skill.LeftTime()) || skill.LeftTime() < 0.0f)
		return where + "._leftTime is not a time of 0 or more";
	if (skill.SkillInfo.type != 0 && skill.SkillInfo.type != 1)
		return where + ".SkillInfo.type is " + std::to_string(skill.SkillInfo.type) + ", not passive or active";
	for (int32_t cd : skill.SkillInfo.cd)
		if (cd < 0)
			return where + ".SkillInfo.cd holds a cool-down below 0";
	return {};
}

void SavedHero::AdoptSkill(Hero& hero)
{
	if (hero.skill) {
		hero.skill->AfterLoad();
		return;
	}
	LogUtil::Warning("Save", "a streamer was stored without a skill; it gets its table skill");
	hero.skill = std::make_shared<Skill>(hero.id);
}

// Init runs last, when the streamer has both its attributes and its skill. A heroAttribute it
// already had is replaced.
void SavedHero::AdoptOutsider(Hero& hero)
{
	hero.heroAttribute = std::make_shared<HeroAttribute>(hero.id);
	AdoptSkill(hero);
	hero.Init();
}

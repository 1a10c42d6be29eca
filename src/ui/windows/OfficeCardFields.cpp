/*
 * Writes an item's or a streamer's data into the parts of one card. Bind must come first, as the
 * fills use its pointers unchecked, and the streamer's methods need a Bind with withHero set. Both
 * fills write the same name and description, so the later one wins.
 */
#include "ui/windows/OfficeCardFields.h"

#include "ui/framework/WindowAccess.h"
#include "ui/framework/WindowParts.h"
#include "ui/windows/BagWin.h"
#include "ui/windows/TrainingWin.h"

#include "buff/Skill.h"
#include "buff/SkillType.h"
#include "data/LanguageManager.h"
#include "economy/Item.h"
#include "hero/Hero.h"
#include "hero/HeroAttribute.h"

void OfficeCardFields::Bind(toolkit::Component* card, WindowParts& parts, bool withHero)
{
	txtName = parts.Need(card, "Txt_name");
	labelIntroduce = parts.Need(card, "Label_introduce");
	loaderItem = parts.Need(card, "Loader_item");
	loaderQualityItem = parts.Need(card, "Loader_qualityItem");
	labelItemSkill = parts.Need(card, "Label_itemSkill");
	// The result is dropped: the call only has the part looked up at the build, because FillItem
	// later takes this child without a check.
	parts.Need(labelItemSkill, "type");
	if (!withHero)
		return;
	loaderHero = parts.Need(card, "Loader_hero");
	textLv = parts.Need(card, "Text_lv");
	loaderQualityHero = parts.Need(card, "Loader_qualityHero");
	labelHeroSkill = parts.Need(card, "Label_heroSkill");
	parts.Need(labelHeroSkill, "type");
	parts.Need(labelHeroSkill, "skillType");
}

int32_t OfficeCardFields::HeroLevel(const Hero& hero)
{
	// A streamer without attributes counts as level 1.
	return hero.heroAttribute ? hero.heroAttribute->Level() : 1;
}

void OfficeCardFields::FillItem(const Item& item)
{
	txtName->setText(item.info.name);
	labelIntroduce->setText(item.info.des);
	loaderItem->setIcon(WindowAccess::ItemPicture(item.info));
	loaderQualityItem->setIcon(WindowAccess::ItemFrame(item.info.quality));
	labelItemSkill->child("type")->setTextId(kEffectText);
	// The label's own text is the bonus line; its "type" child is the caption.
	labelItemSkill->setText(BagWin::ItemSkillText(item));
}

void OfficeCardFields::FillHero(const Hero& hero)
{
	txtName->setText(hero.info.name);
	labelIntroduce->setText(hero.info.des);
	loaderHero->setIcon(WindowAccess::HeroPicture(hero));
	RefreshHeroLevel(hero);
	// Without a skill this is false, but the name and kind below are then emptied, so it is not
	// shown as passive.
	const bool active = hero.skill && hero.skill->SkillInfo.type == static_cast<int32_t>(SkillType::Active);
	labelHeroSkill->child("type")->setText(hero.skill ? hero.skill->SkillInfo.name : std::string());
	labelHeroSkill->child("skillType")->setText(hero.skill ? LanguageManager::GetString(active ? kActiveText : kPassiveText) : std::string());
	labelHeroSkill->setText(TrainingWin::SkillText(hero));
}

void OfficeCardFields::RefreshHeroLevel(const Hero& hero)
{
	// Touches level and frame only, so it can run alone while the card is open.
	textLv->setText(std::to_string(HeroLevel(hero)));
	loaderQualityHero->setIcon(WindowAccess::HeroFrame(hero));
}

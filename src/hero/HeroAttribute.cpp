/*
 * Keeps a streamer's level, quality, attack and attributes, and derives the limits and attack from
 * the rate tables. SetLevel and SetQuality end in RefreshAttribute, which recomputes limits and
 * formula attack but leaves the base values alone. Those move through a re-roll: ClearAttribute
 * draws changes and Add applies them within the limits. Furniture and codex bonuses are laid over
 * the base values in a separate map, and buff attack is a separate field, so neither mixes with
 * the saved numbers. Table rows come from the manager in HeroLinks, which must be set before a
 * record is constructed.
 */
#include "hero/HeroAttribute.h"

#include "core/LogUtil.h"
#include "core/MathUtil.h"
#include "core/MessageManager.h"
#include "core/MessageName.h"
#include "hero/FloatToInt.h"
#include "hero/Hero.h"
#include "hero/HeroLinks.h"
#include "hero/IHeroBattle.h"
#include "hero/HeroManager.h"
#include "hero/IHeroFurniture.h"

namespace {

constexpr std::string_view kTag = "HeroAttribute";

} // namespace

HeroAttribute::HeroAttribute(int32_t id) : id(id)
{
	AttributeInit();
}

void HeroAttribute::AttributeInit()
{
	const HeroInfo* info = GetInfo();
	if (!info) {
		LogUtil::Warning(kTag, "a streamer the streamer table lacks; its numbers stay empty");
		return;
	}
	// An out-of-range table level starts at 1, whereas SetLevel and LoadAttribute turn one into
	// 100.
	level = (info->level >= 1 && info->level <= 100) ? info->level : 1;
	quality = 1;
	iLimitName.clear();
	iLimitDic.clear();
	for (int32_t attribute : info->attributeList)
		iLimitName.push_back(static_cast<Idiosyncrasy>(attribute));
	// The limits start as the plain table values; the level and quality rates enter at the first
	// RefreshAttribute.
	for (const auto& [attribute, base] : info->attributeDic)
		iLimitDic.set(static_cast<Idiosyncrasy>(attribute), base);
	for (Idiosyncrasy attribute : iLimitName) {
		idiosyncrasyDic.set(attribute, 0.0f);
		_exDic.set(attribute, 0.0f);
		exLimit.set(attribute, 0.0f);
	}
	attack = static_cast<float>(info->attack);
}

int32_t HeroAttribute::Level() const
{
	return level;
}

void HeroAttribute::SetLevel(int32_t value)
{
	// Anything outside 1 to 100 becomes 100, including 0 and negative values.
	level = (value >= 1 && value <= 100) ? value : 100;
	// A handler may add handlers; walk a copy.
	std::vector<std::function<void()>> handlers = LevelUp;
	for (const auto& handler : handlers) {
		if (handler)
			handler();
	}
	// Comes after the handlers, so they see the new level together with the old limits and attack.
	RefreshAttribute();
}

int32_t HeroAttribute::Quality() const
{
	return quality;
}

void HeroAttribute::SetQuality(int32_t value)
{
	// Like the level, a value out of range becomes the top one, so 0 gives 5.
	quality = (value >= 1 && value <= 5) ? value : 5;
	RefreshAttribute();
}

float HeroAttribute::Attack() const
{
	return attack + buffAttack;
}

void HeroAttribute::SetAttack(float value)
{
	bool changed = value != attack;
	attack = value;
	if (changed && HeroLinks::Get().battle)
		HeroLinks::Get().battle->RefreshAttributeTotal();
}

float HeroAttribute::FormulaAttack() const
{
	return attack;
}

float HeroAttribute::BuffAttack() const
{
	return buffAttack;
}

// A buff ends by adding its negative. As the sum is kept apart from attack, a level-up during the
// buff does not wipe it.
void HeroAttribute::AddBuffAttack(float delta)
{
	buffAttack += delta;
	if (delta != 0.0f && HeroLinks::Get().battle)
		HeroLinks::Get().battle->RefreshAttributeTotal();
}

// The reference may lead to a map that the next call overwrites; copy it to keep the values.
const HeroAttribute::ValueMap& HeroAttribute::IdiosyncrasyDic()
{
	return GetExAttribute();
}

const HeroAttribute::ValueMap& HeroAttribute::BaseValues() const
{
	return idiosyncrasyDic;
}

const HeroInfo* HeroAttribute::GetInfo() const
{
	HeroManager* roster = HeroLinks::Get().heroMgr;
	return roster ? roster->itemDic.find(id) : nullptr;
}

Hero* HeroAttribute::GetHero() const
{
	HeroManager* roster = HeroLinks::Get().heroMgr;
	return roster ? roster->GetHero(id) : nullptr;
}

void HeroAttribute::RefreshAttribute()
{
	HeroManager* roster = HeroLinks::Get().heroMgr;
	const HeroInfo* info = GetInfo();
	const LevelRateInfo* L = roster ? roster->levelRateDic.find(level) : nullptr;
	const QualityRateInfo* Q = roster ? roster->qulityRateDic.find(quality) : nullptr;
	// Every row is checked before the first write, so a gap in the tables cannot leave limits and
	// attack from different levels.
	if (!info || !L || !Q || L->rate.size() < 4 || Q->rate.size() < 4) {
		LogUtil::Warning(kTag, "a rate or streamer row is missing; the numbers stay as they were");
		return;
	}
	// Rates belong to positions in iLimitName, not to attribute numbers, so the order of that list
	// matters.
	for (std::size_t i = 0; i < iLimitName.size() && i < 4; ++i) {
		Idiosyncrasy a = iLimitName[i];
		const float* base = info->attributeDic.find(static_cast<int32_t>(a));
		float b = base ? *base : 0.0f;
		float inner = (1.0f + L->rate[i]) * b;
		// The two rates multiply: a base of 100 with 0.5 for the level and 0.25 for the quality
		// gives 150 * 1.25 = 187.5.
		iLimitDic.set(a, (1.0f + Q->rate[i]) * inner);
	}
	// Starts from the table's attack, not the current one, so repeated refreshes do not compound.
	float scaled = (1.0f + L->attackRate) * static_cast<float>(info->attack);
	attack = scaled * (1.0f + Q->attackRate);
	if (MessageManager* bus = MessageManager::Bus()) {
		bus->Send(MessageName::MSG_REFRESHATTRIBUTE);
		bus->Send(MessageName::MSG_REFRESHHERO);
	}
}

const HeroAttribute::ValueMap& HeroAttribute::GetExAttribute()
{
	Hero* hero = GetHero();
	// Bonuses apply only to a streamer in the roster who is living; otherwise the base values are
	// returned and _exDic and exLimit keep their last contents.
	if (!hero || !hero->isLiving)
		return idiosyncrasyDic;
	std::array<int32_t, 14> intBonus{};
	std::array<float, 14> relBonus{};
	GetTotalAttribute(intBonus, relBonus);
	for (Idiosyncrasy a : iLimitName) {
		int32_t slot = static_cast<int32_t>(a) - 1;
		float base = idiosyncrasyDic[a];
		float effective = base;
		// Flat before share: base 40 with 10 flat and a 0.5 share gives 75, and exLimit then
		// records the 35 gained.
		if (slot >= 0 && slot < 14)
			effective = (base + static_cast<float>(intBonus[static_cast<std::size_t>(slot)]))
				* (1.0f + relBonus[static_cast<std::size_t>(slot)]);
		_exDic.set(a, effective);
		exLimit.set(a, effective - base);
	}
	return _exDic;
}

void HeroAttribute::GetTotalAttribute(std::array<int32_t, 14>& intValue, std::array<float, 14>& floatValue) const
{
	intValue.fill(0);
	floatValue.fill(0.0f);
	if (const IHeroFurniture* furniture = HeroLinks::Get().furniture)
		furniture->FurnitureAttribute(intValue, floatValue);
	if (Hero* hero = GetHero()) {
		// The codex sums need arrays of their own, because GetExAttribute clears what it is given
		// and would erase the furniture bonus.
		std::array<int32_t, 14> codexInt{};
		std::array<float, 14> codexFloat{};
		hero->GetExAttribute(codexInt, codexFloat);
		for (std::size_t k = 0; k < 14; ++k) {
			intValue[k] += codexInt[k];
			floatValue[k] += codexFloat[k];
		}
	}
}

int32_t HeroAttribute::GetAttributeTotal() const
{
	// Sums the base values without bonuses and rounds once at the end: 1.4 + 1.4 gives 3, where
	// rounding each would give 2.
	float total = 0.0f;
	for (const auto& [attribute, value] : idiosyncrasyDic)
		total += value;
	return FloatToInt::Nearest(total);
}

// Only draws the changes and alters nothing; they take effect when passed to Add.
HeroAttribute::DeltaMap HeroAttribute::ClearAttribute() const
{
	DeltaMap deltas;
	for (Idiosyncrasy a : iLimitName) {
		const float* limit = iLimitDic.find(a);
		float l = limit ? *limit : 0.0f;
		// The range leans towards gains: a limit of 200 gives bounds of -10 and 20. With a limit
		// of 4 both round to 0, so the change is 0.
		int32_t lo = FloatToInt::Nearest(l / -20.0f);
		int32_t hi = FloatToInt::Nearest(l / 10.0f);
		// An empty range gives its lower bound (the source's rule for hi <= lo).
		deltas.set(a, MathUtil::Source().range(lo, hi));
	}
	return deltas;
}

void HeroAttribute::Add(const DeltaMap& dic)
{
	for (Idiosyncrasy a : iLimitName) {
		const int32_t* delta = dic.find(a);
		float base = idiosyncrasyDic[a];
		// An attribute missing from the changes counts as 0 but is still held within its limit.
		// With limit 200, 195 + 20 ends at 200.
		float v = base + static_cast<float>(delta ? *delta : 0);
		const float* limit = iLimitDic.find(a);
		float l = limit ? *limit : 0.0f;
		if (v < 0.0f)
			v = 0.0f;
		else if (v > l)
			v = l;
		idiosyncrasyDic.set(a, v);
	}
	if (MessageManager* bus = MessageManager::Bus())
		bus->Send(MessageName::MSG_REFRESHATTRIBUTE);
}

AttributeData HeroAttribute::OutAttribute() const
{
	AttributeData data;
	data.id = id;
	data.level = level;
	data.quality = quality;
	data.views = views;
	// Takes the field, not Attack(), which would write a running buff into the save for good.
	data.attack = attack;
	data.attribute = idiosyncrasyDic;
	data.maxAttribute = iLimitDic;
	return data;
}

void HeroAttribute::LoadAttribute(const AttributeData& data)
{
	id = data.id;
	// A damaged save must not put a streamer outside the ranges the rules index by.
	level = (data.level >= 1 && data.level <= 100) ? data.level : 100;
	quality = (data.quality >= 1 && data.quality <= 5) ? data.quality : 5;
	views = data.views;
	attack = data.attack;
	idiosyncrasyDic = data.attribute;
	// Saved limits are taken as they are: loading neither recomputes them nor calls the LevelUp
	// handlers.
	iLimitDic = data.maxAttribute;
	// iLimitName is not part of the save and stays as AttributeInit built it; attributes the save
	// lacks are added with 0.
	for (Idiosyncrasy a : iLimitName) {
		if (!idiosyncrasyDic.contains(a))
			idiosyncrasyDic.set(a, 0.0f);
		if (!iLimitDic.contains(a))
			iLimitDic.set(a, 0.0f);
	}
}

/*
 * Derives starting hit points from quality and a base, then applies changes and lowers the health
 * status by the share left. SetHp comes first, since it stores the maximum that SetHpValue divides
 * by.
 */
#include "battle/MonsterAttribute.h"

#include "battle/BattleLinks.h"
#include "battle/BattleManager.h"
#include "battle/BattleMath.h"
#include "battle/Monster.h"
#include "core/MessageManager.h"
#include "core/MessageName.h"
#include "economy/ItemManager.h"

#include <algorithm>
#include <cmath>

namespace {

int64_t Subscribers()
{
	const ItemManager* items = BattleLinks::Get().itemMgr;
	return items ? std::max<int64_t>(0, items->Count(4)) : 0;
}

} // namespace

MonsterAttribute::MonsterAttribute(Monster* owner) : monster(owner)
{
}

float MonsterAttribute::QualityFactor(int32_t quality)
{
	switch (static_cast<MonsterQuality>(quality)) {
	case MonsterQuality::green:
		return 1.5f;
	case MonsterQuality::blue:
		return 1.8f;
	case MonsterQuality::purple:
		return 2.0f;
	case MonsterQuality::orange:
		return 2.5f;
	default:
		return 1.0f;
	}
}

// Green with base 81 gives 121.5, cut to 121.
int32_t MonsterAttribute::StartHp(int32_t quality, int64_t base)
{
	const float hpValue = QualityFactor(quality) * static_cast<float>(base);
	return std::max(0, BattleMath::ToInt(static_cast<double>(std::trunc(hpValue))));
}

// Purple with 1000 subscribers gives 2 x (100 + 80) = 360.
int32_t MonsterAttribute::maxHp() const
{
	return StartHp(monster ? monster->Quality() : 0, Subscribers() / 10 + 80);
}

// A positive value is a base, still scaled by quality: 100 for orange becomes 250. Zero or less
// selects maxHp.
void MonsterAttribute::SetHp(int32_t hpvalue)
{
	hp = hpvalue <= 0 ? maxHp() : StartHp(monster ? monster->Quality() : 0, hpvalue);
	_maxHp = hp;
	SetStatus(HealthStatus::FullBlood);
}

void MonsterAttribute::SetStatus(HealthStatus value)
{
	if (value == status)
		return;
	// Runs before the new status is stored, so the callback can still read the old one.
	if (monster && monster->onBrokenEffect)
		monster->onBrokenEffect(*monster, value);
	status = value;
}

void MonsterAttribute::SetHpValue(int32_t value)
{
	hp = std::max(0, value);
	if (MessageManager::Bus() && monster)
		MessageManager::Bus()->Send(MessageName::MSG_REFRESHHP, MessageData(monster->label));
	if (hp <= 0 && monster)
		monster->OnDie();
	// Avoids dividing by zero before SetHp has run.
	if (_maxHp <= 0)
		return;
	const float ratio = static_cast<float>(hp) / static_cast<float>(_maxHp);
	// Of 100, 29 is serious and 69 minor. Higher ratios leave the status alone, so only SetHp
	// restores FullBlood here.
	if (ratio < 0.3f)
		SetStatus(HealthStatus::SeriousInjury);
	else if (ratio < 0.7f)
		SetStatus(HealthStatus::MinorWound);
}

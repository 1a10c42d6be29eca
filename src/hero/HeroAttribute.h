#pragma once

// A streamer's numbers: level, rank, attack and its four content attributes (base value,
// limit and the effective value with the office's bonuses). Rebuilt from the saved
// AttributeData at load. The formulas turn the rate tables, the level and the rank into the
// limits and the attack; re-rolls move the base values within the limits.
//
// The attack that running buffs add is kept apart from the formula value, so a level-up or
// rank-up during a buff, or a save, never loses or keeps a buff's bonus.

#include "data/HeroData.h"
#include "hero/AttributeData.h"
#include "hero/Idiosyncrasy.h"

#include "platform/OrderedMap.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class Hero;

class HeroAttribute {
public:
	using ValueMap = platform::OrderedMap<Idiosyncrasy, float>;
	using DeltaMap = platform::OrderedMap<Idiosyncrasy, int32_t>;

	explicit HeroAttribute(int32_t id);
	void AttributeInit();

	// Level 1..100 and rank 1..5; a value outside stores the top.
	int32_t Level() const;
	void SetLevel(int32_t value);
	int32_t Quality() const;
	void SetQuality(int32_t value);

	// The attack in play: the formula value plus what running buffs add.
	float Attack() const;
	// Sets the formula value; the battle recomputes its totals when it changed.
	void SetAttack(float value);
	float FormulaAttack() const;
	float BuffAttack() const;
	void AddBuffAttack(float delta);

	// The effective values (base values while the streamer is not working).
	const ValueMap& IdiosyncrasyDic();
	const ValueMap& BaseValues() const;

	const HeroInfo* GetInfo() const;
	Hero* GetHero() const;

	// The formulas.
	void RefreshAttribute();
	const ValueMap& GetExAttribute();
	void GetTotalAttribute(std::array<int32_t, 14>& intValue, std::array<float, 14>& floatValue) const;
	int32_t GetAttributeTotal() const;
	DeltaMap ClearAttribute() const;
	void Add(const DeltaMap& dic);

	// Save.
	AttributeData OutAttribute() const;
	void LoadAttribute(const AttributeData& data);

public:
	int32_t id = 0;
	int32_t views = 0;
	ValueMap iLimitDic;
	ValueMap exLimit;
	std::vector<Idiosyncrasy> iLimitName;
	std::vector<std::function<void()>> LevelUp;

private:
	int32_t level = 1;
	int32_t quality = 1;
	float attack = 0;
	float buffAttack = 0;
	ValueMap idiosyncrasyDic;
	ValueMap _exDic;
};

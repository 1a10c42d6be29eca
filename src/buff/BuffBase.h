#pragma once

// A buff definition: one row of the buff table, shared by every character that runs it. The
// skill that fetched it last writes its level here, and the attribute trigger and skill
// release write the layer new instances take, so both are shared state by design.

#include "buff/AttackTarget.h"
#include "buff/BuffCalculateType.h"
#include "buff/BuffOverlap.h"
#include "buff/BuffShutDownType.h"
#include "buff/BuffType.h"
#include "buff/EffectTarget.h"
#include "buff/TriggerType.h"
#include "hero/Idiosyncrasy.h"

#include <cstdint>
#include <optional>
#include <vector>

struct BuffBase {
	int32_t BuffID = 0;
	int32_t level = 0;
	::TriggerType TriggerType = ::TriggerType::None;
	::BuffType BuffType = ::BuffType::none;
	::BuffCalculateType BuffCalculate = ::BuffCalculateType::Loop;
	::BuffOverlap BuffOverlap = ::BuffOverlap::StackedLayer;
	::BuffShutDownType BuffShutDownType = ::BuffShutDownType::All;
	::AttackTarget AttackTarget = ::AttackTarget::Default;
	::EffectTarget EffectTarget = ::EffectTarget::OneSelf;
	int32_t MaxLimit = 0;
	float Time = 0;
	float CallFrequency = 1;
	std::vector<float> probability;
	std::vector<float> Num;
	std::vector<Idiosyncrasy> attribute;
	int32_t layer = 0;

	// The entry of a per-level list for this definition's level: level clamped to 1..count,
	// so a short list serves every higher level with its last entry. Nothing for an empty list.
	static std::optional<float> AtLevel(const std::vector<float>& list, int32_t level);
	// Num at the current level.
	std::optional<float> Value() const;
};

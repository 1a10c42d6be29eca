/*
 * Carries a progress report as either one number or an array, and unpacks the 64-bit form used by
 * the hooks.
 */
#include "goals/TaskCondition.h"

#include "core/LogUtil.h"
#include "economy/GameHooks.h"
#include "goals/TaskType.h"

#include <algorithm>
#include <limits>

TaskCondition::TaskCondition(int32_t value)
	: intValue(value)
{
}

TaskCondition::TaskCondition(std::vector<int32_t> array)
	: intArray(std::move(array))
{
}

int64_t TaskCondition::PackReward(int32_t itemId, int32_t amount)
{
	return GameHooks::EarningsCondition(itemId, amount);
}

TaskCondition TaskCondition::FromHook(int32_t taskType, int64_t condition)
{
	if (taskType == static_cast<int32_t>(TaskType::LivingReward)) {
		// The item id sits in the upper 32 bits and the amount in the lower: 3 * 2^32 + 250 gives
		// item 3, amount 250.
		int32_t itemId = static_cast<int32_t>(condition >> 32);
		int32_t amount = static_cast<int32_t>(static_cast<uint32_t>(condition & 0xffffffff));
		if (itemId == 0)
			LogUtil::Warning("Task", "an earnings report without its currency; no task counts it");
		return TaskCondition(std::vector<int32_t>{itemId, amount});
	}
	// Clamped before narrowing, so an oversized count stays at the limit instead of wrapping.
	int64_t clamped = std::clamp<int64_t>(condition, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
	return TaskCondition(static_cast<int32_t>(clamped));
}

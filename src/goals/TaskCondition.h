#pragma once

// The payload of a daily-task progress report: a single number (a danmaku quality, a battle
// kind, a number of draws) or a pair (currency id, amount earned). Reports that count one
// action carry neither.

#include <cstdint>
#include <vector>

class TaskCondition {
public:
	TaskCondition() = default;
	explicit TaskCondition(int32_t value);
	explicit TaskCondition(std::vector<int32_t> array);

	// The hooks carry one 64-bit number; an earnings report packs its currency into the high half.
	static int64_t PackReward(int32_t itemId, int32_t amount);
	static TaskCondition FromHook(int32_t taskType, int64_t condition);

public:
	int32_t intValue = 0;
	std::vector<int32_t> intArray;
};

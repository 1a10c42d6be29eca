#pragma once

// What the clock needs from the task manager: the daily-task slots
// (`curTasks`), the cool-down left on a refused task (its `TaskTime` property,
// which clamps at 0 and sends "RefreshTaskTime"), and the refill of a slot
// when the cool-down is over.

#include <cstdint>

class IClockTasks {
public:
	virtual ~IClockTasks() = default;

	// Slots 0 .. TaskSlotCount() - 1.
	virtual int32_t TaskSlotCount() const = 0;
	virtual int32_t TaskTime(int32_t select) const = 0;
	virtual void SetTaskTime(int32_t select, int32_t seconds) = 0;
	virtual void ResetTask(int32_t select) = 0;
};

#pragma once

// Where a daily task stands; also the page of the task window's "state" controller.

#include <cstdint>

enum class TaskState : int32_t {
	UnAccept = 0,
	Accept = 1,
	Finished = 2,
	Deny = 3,
};

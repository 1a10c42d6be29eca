#pragma once

// Where a codex entry stands. A taken reward is final: nothing moves an entry back from
// `GetReward`.

#include <cstdint>

enum class ArchiveState : int32_t {
	Lock = 0,
	UnLock = 1,
	GetReward = 2,
};

#pragma once

// The logic manager of bonuses of furniture placed in the office. One of the eighteen
// GameSystems that GameManager creates and drives through the start-up passes; its rules come
// with its own subsystem, so for now it only takes its place in the order.

#include "core/GameSystem.h"

class ItemBuffManager : public GameSystem {
};

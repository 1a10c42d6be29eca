#pragma once

// The logic manager of the five currencies and the bag; every grant and payment. One of the
// eighteen GameSystems that GameManager creates and drives through the start-up passes; its
// rules come with its own subsystem, so for now it only takes its place in the order.

#include "core/GameSystem.h"

class ItemManager : public GameSystem {
};

#pragma once

// The logic manager of the tutorial guide. One of the eighteen GameSystems that
// GameManager creates and drives through the start-up passes; its rules come
// with its own subsystem. For now it takes its place in the order and holds
// whether the tutorial is finished, which the save keeps between runs.

#include "core/GameSystem.h"

class GuideManager : public GameSystem {
public:
	bool guideFinished = false;
};

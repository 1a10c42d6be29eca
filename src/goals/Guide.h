#pragma once

// One step of the tutorial as it runs: its row of the guide table and whether
// it has ended. Each step ends once; ending it starts the step that follows.

#include "data/GuideData.h"

#include <cstdint>

class GuideManager;

class Guide {
public:
	static constexpr int32_t kNotEnded = 0;
	static constexpr int32_t kEnded = 1;

	Guide() = default;
	Guide(GuideManager& owner, const GuideInfo& info);

	// Ends the step and starts the next; nothing once it has ended or the
	// tutorial is finished.
	void OnForceEnd();
	bool Ended() const;

public:
	int32_t id = 0;
	GuideInfo info;
	int32_t GuideState = kNotEnded;

private:
	GuideManager* owner = nullptr;
};

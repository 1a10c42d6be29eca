#pragma once

// What one payout of offline earnings covered: how long the player was away, how much of it was
// paid (the absence up to the cap) and the cap itself. The live earnings keep the last one for
// the main screen, which turns it into the welcome-back summary beside the paid amounts.

#include <cstdint>

struct OfflineReport {
	int64_t elapsedSeconds = 0;
	int64_t paidSeconds = 0;
	int64_t capSeconds = 0;
	// Each payout gets the next number, so a summary is shown once per payout.
	int64_t serial = 0;

	bool Capped() const { return elapsedSeconds > capSeconds; }
};

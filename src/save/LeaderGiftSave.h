#pragma once

// Tibi's level-5 present: whether it waits to be collected and whether it was given. It stands
// after the eleven records (their shapes unchanged), so a restart neither loses a waiting
// present nor offers a given one again. A file without it says: nothing waits, and a leader at
// level 5 or above had it (what every file from before it was kept means); the record is
// written only when that would be wrong, so such files keep their bytes.

#include "save/ISaveConfig.h"

class LeaderGiftSave : public ISaveConfig {
public:
	std::string_view ClassName() const override { return "LeaderGiftSave"; }
	bool Optional() const override { return true; }
	bool Omitted() const override { return !levelFiveGift && levelFiveGiven == (leaderLevel >= 5); }
	void Write() override;
	void Read() override;
	nrbf::Value Encode(GraphBuilder& builder) const override;
	void Decode(GraphReader& reader, uint32_t object) override;

	bool levelFiveGift = false;
	bool levelFiveGiven = false;
	// Not stored: the leader's level the record was written with.
	int32_t leaderLevel = 0;
};

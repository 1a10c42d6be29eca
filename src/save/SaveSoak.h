#pragma once

// A developer's switch for the crash test of the save file: with the
// environment variable AGENCY_SAVE_SOAK=1 (never in a release build) the
// game registers one more record, SoakSave, holding a counter and a payload
// derived from it, raises the counter every frame and asks for a save every
// frame. It prints "loaded N from file|backup|fresh" once the save was
// loaded and "saved N" each time a save holding N is safely on disk, so a
// test that kills the game at any moment can tell what a later start must
// find.

#include "platform/Behaviour.h"

#include <cstdint>

class SaveCenter;

class SaveSoak : public platform::Behaviour {
public:
	static constexpr const char* kSwitch = "AGENCY_SAVE_SOAK";
	// Numbers in the payload; the record's check refuses a payload that does
	// not belong to its counter.
	static constexpr int32_t kPayload = 256;

	static bool Enabled();
	// A second switch, AGENCY_SAVE_FAIL=1 (never in a release build): every
	// write fails as on a full disk, to see what the player is shown.
	static constexpr const char* kFailSwitch = "AGENCY_SAVE_FAIL";
	static bool FailWrites();
	// Registers the record and starts the loop.
	static void Install(SaveCenter& center);

	// The soak's "manager" state.
	inline static int64_t counter = 0;

protected:
	void onFrame() override;

private:
	bool announced = false;
};

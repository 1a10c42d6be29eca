#pragma once

// What the settings record needs from the settings: the head picture the player chose. The
// settings live with the windows, above the save; the wiring connects them through SaveLinks.

#include <cstdint>

class ISaveSettings {
public:
	virtual ~ISaveSettings() = default;

	// The head picture, or false while no settings exist yet.
	virtual bool Head(int32_t& head) const = 0;
	// Sets it, making the settings first if needed; false when they cannot be made.
	virtual bool SetHead(int32_t head) = 0;
};

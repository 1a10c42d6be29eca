#pragma once

// What the clock needs from the save centre: a save (it writes in the
// background), asked for after the offline catch-up and at quit.

class IClockSave {
public:
	virtual ~IClockSave() = default;

	virtual void SaveGame() = 0;
};

#pragma once

// What the tutorial asks of the save when it ends: one save at once and the
// repeating autosave from then on. Declared here, connected by the wiring.

class IGuideSave {
public:
	virtual ~IGuideSave() = default;

	virtual void SaveGame() = 0;
	// Starts the repeating save; a second call changes nothing.
	virtual void OnAutoSave() = 0;
};

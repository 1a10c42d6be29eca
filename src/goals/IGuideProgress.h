#pragma once

// What a loaded game shows of the tutorial's outcomes, for saves written by
// earlier builds that never stored the tutorial as finished. Declared here,
// answered by the roster, the levels and the office through the wiring.

class IGuideProgress {
public:
	virtual ~IGuideProgress() = default;

	virtual bool HasStreamer() const = 0;
	virtual bool HasPassedLevel() const = 0;
	// A streamer or a piece of furniture stands in the office.
	virtual bool HasPlacedTile() const = 0;
};

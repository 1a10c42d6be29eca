#pragma once

// The office's walls as drop zones: a content dragged over a wall is drawn there in this
// behaviour's layer, and let go there it leaves the office (a streamer stops working, furniture
// goes back to the bag). The side zones cover the first nine rows only, the rows every office
// has; the top zone reaches far beyond the top wall so a generous flick still counts.

#include "office/Cell.h"
#include "office/TileLayer.h"

#include "platform/Behaviour.h"

class Warehouse : public platform::Behaviour {
public:
	static bool IsRecycle(const Cell& cell);

public:
	TileLayer layer;
};

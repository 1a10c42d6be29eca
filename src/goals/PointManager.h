#pragma once

// The logic manager of the red points: the one place that turns "something waits there" into a
// message for the windows. The archive button's point travels as "ArchiveRedPoint", the system
// bar's as "SystemRedPoint", both as (system type, page) with page 1 shown and 0 hidden.
// Only systems that have a button get a message; ReadPoint is the receivers' checked reading.

#include "core/GameSystem.h"
#include "core/MessageData.h"
#include "develop/IDevelopPoints.h"
#include "goals/SystemType.h"

#include <cstdint>

class PointManager : public GameSystem, public IDevelopPoints {
public:
	~PointManager() override;

	void InitLater() override;

	void OnPointShow(SystemType type, bool hide);
	// The leader's gift-box dot (shown, not hidden).
	void PointShow(int32_t systemType, bool show) override;

	// Whether a system has a button that can carry a point: the system bar's five and the
	// archive button.
	static bool HasButton(SystemType type);
	// Reads a red-point payload: false (and nothing set) for a short payload or a system without
	// a button; the page is clamped to 0..1.
	static bool ReadPoint(const MessageData* data, SystemType& type, int32_t& page);
};

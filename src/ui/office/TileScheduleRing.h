#pragma once

// The long-press ring of the office, the main window's "Label_tilepro": it appears at the finger
// once a press on a floor cell has lasted long enough, fills its "schedule" picture with the
// press's progress and goes when the press becomes a menu or a drag, when the finger lifts or
// while the view scrolls. The office sends the progress as "ShowTilleSchedule" (-1: none).

#include "core/MessageData.h"

namespace toolkit {
class Component;
class Loader;
}
class WindowParts;

class TileScheduleRing {
public:
	static constexpr float kRaise = 100.0f;

	~TileScheduleRing();

	void Bind(toolkit::Component* pane, WindowParts& parts);
	void Listen();
	void OnSchedule(const MessageData* data);
	void Hide();

	bool Shown() const;
	float Fill() const { return fill; }

private:
	toolkit::Component* ring = nullptr;
	toolkit::Loader* schedule = nullptr;
	float fill = 0.0f;
	bool listening = false;
};

/*
 * Shows the progress of a press as a ring that fills beside the finger. Bind finds the parts,
 * Listen subscribes and starts hidden, and each schedule message then moves the fill or hides the
 * ring. Without a bus Listen leaves its flag unset, so a later call can still register.
 */
#include "ui/office/TileScheduleRing.h"

#include "ui/framework/UIStage.h"
#include "ui/framework/WindowAccess.h"
#include "ui/framework/WindowParts.h"
#include "ui/office/GameMap.h"
#include "ui/office/OfficeView.h"

#include "core/MessageManager.h"
#include "core/MessageName.h"
#include "office/MapManager.h"

#include "toolkit/Loader.h"

TileScheduleRing::~TileScheduleRing()
{
	if (MessageManager* bus = listening ? MessageManager::Bus() : nullptr)
		bus->Remove(MessageName::MSG_SHOWTILESCHEDULE, this, &TileScheduleRing::OnSchedule);
}

void TileScheduleRing::Bind(toolkit::Component* pane, WindowParts& parts)
{
	ring = parts.Need(pane, "Label_tilepro");
	schedule = parts.Need<toolkit::Loader>(ring, "schedule", "loader");
}

void TileScheduleRing::Listen()
{
	if (listening)
		return;
	if (MessageManager* bus = MessageManager::Bus()) {
		bus->Register(MessageName::MSG_SHOWTILESCHEDULE, this, &TileScheduleRing::OnSchedule);
		listening = true;
	}
	Hide();
}

bool TileScheduleRing::Shown() const
{
	return ring && ring->visible();
}

void TileScheduleRing::Hide()
{
	fill = 0.0f;
	if (ring)
		ring->setVisible(false);
}

void TileScheduleRing::OnSchedule(const MessageData* data)
{
	if (!ring || !schedule)
		return;
	// A message without data counts as -1 and hides the ring, as does a scroll in progress.
	const float value = data ? data->floatValue : -1.0f;
	const MapManager* map = WindowAccess::Map();
	const bool scrolling = map && map->isMoving;
	if (value < 0.0f || scrolling) {
		Hide();
		return;
	}
	// The place is taken only when the ring appears; later values change the fill alone, until it
	// hides and starts afresh.
	if (!ring->visible()) {
		// The ring stands where the finger pressed, in the window's coordinates.
		toolkit::Vec2 at{};
		if (GameMap* game = OfficeView::Attach())
			at = game->PointerAt();
		if (toolkit::Component* parent = ring->parent())
			at = parent->rootToLocal(at);
		// Above the finger, so the finger does not hide it.
		ring->setPosition(at.x, at.y - kRaise);
		ring->setVisible(true);
	}
	// A value of 1.2 is clamped to 1, then the finished ring hides, which resets the fill to 0.
	fill = value > 1.0f ? 1.0f : value;
	schedule->setFillAmount(fill);
	if (value >= 1.0f)
		Hide();
}

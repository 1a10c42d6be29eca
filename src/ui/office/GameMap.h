#pragma once

// The office's contents layer and its touch handling, on the grid object beside the office
// manager. The contents are the manager's own; this behaviour keeps one MapGObj per placed
// content and brings them in step only when the office says it changed (a placement, a removal,
// a decoration, a bought row, a drag of ours), so a still office costs one flag test a frame.
//
// While the main screen is up its touch routine reads the touches the UI left: a drag of the
// finger scrolls the camera between the bought rows and the top, a short tap on a content opens
// its card, a one-second hold on an empty floor cell opens the tile menu there, a hold on a
// content lifts it into a drag, and a press in the strip below the floor offers the next row.

#include "ui/office/EditorMode.h"
#include "ui/office/OfficeProjection.h"

#include "office/Cell.h"

#include "platform/Behaviour.h"
#include "platform/OrderedMap.h"
#include "platform/TouchEvent.h"

#include "toolkit/Rect.h"

#include <cstdint>

namespace toolkit {
class Component;
}
#include <optional>
#include <string_view>

class MapGObj;
class MapManager;
class MessageData;

class GameMap : public platform::Behaviour {
public:
	static constexpr float kLongPressSeconds = 1.0f;
	static constexpr float kScheduleSeconds = 0.2f;
	static constexpr float kScrollSeconds = 0.02f;
	static constexpr int32_t kMoveTips = 60225;
	static constexpr std::string_view kShowTilleSchedule = "ShowTilleSchedule";
	static constexpr std::string_view kEditorSound = "tileEditor_sound";
	static constexpr std::string_view kRecycleSound = "recycle_sound";

	// The grid's touch handling, switched by the office manager.
	void OpenEditor();
	void CloseEditor();
	bool Running() const { return running; }

	// What a press does.
	bool Expand(toolkit::Vec2 pointer);
	void ShowTile(toolkit::Vec2 pointer);
	void HasItemOrHero(toolkit::Vec2 pointer);
	void EditorMoveEnd(const EditorMode::DragTile& tile, const Cell& cell, bool swap, bool recycle);
	bool IsClickOnUI() const;
	float MaxDistance() const;
	float TopDistance() const;

	// A touch on the office: one the UI left, or one on the window backdrop that belongs to the
	// office (`surface`, which takes touches for the window but is not the UI).
	void OnFloorTouch(platform::TouchPhase phase, int32_t finger, toolkit::Vec2 at);
	toolkit::Component* surface = nullptr;

	// The pointer as the office sees it (design coordinates).
	bool PointerDown() const { return pointer.down; }
	toolkit::Vec2 PointerAt() const { return pointer.at; }
	Cell PointerCell() const;
	// How long the current press on a floor cell has lasted, for its progress ring; -1 for none.
	float Schedule() const { return schedule; }

	// The contents, brought in step with the office manager.
	void Sync();
	// The content lifted off the floor by a drag, if any: the view does not draw it there.
	const std::optional<Cell>& Lifted() const { return lifted; }
	const platform::OrderedMap<Cell, MapGObj*, Cell::Hash>& Objects() const { return objects; }
	// Bumped whenever what the view draws changed (contents, drag, camera).
	int64_t Revision() const { return revision; }
	void Touched() { ++revision; }

public:
	OfficeProjection projection;
	Cell recordPos;
	float time = 0.0f;
	bool isRedyEditor = true;
	bool isEditor = false;

protected:
	void onCreate() override;
	void onFrame() override;
	void onDestroy() override;

private:
	struct Pointer {
		bool down = false;
		bool released = false;
		int32_t finger = 0;
		toolkit::Vec2 at;
		toolkit::Vec2 screen;
		float moved = 0.0f;
		int64_t frame = -1;
	};

	platform::Routine TouchRoutine();
	// One frame of the touch routine; false when it stops.
	bool TouchFrame();
	void OnTouch(const platform::TouchEvent& event);
	void FreshFrame();
	void OnOfficeChanged(const MessageData* data);
	void Scroll(float moved);
	bool StartDrag(const Cell& cell);
	void PlaySound(std::string_view name) const;
	void ShowSchedule(float value);
	// What stands where, the decoration and the rows, folded into one number.
	static uint64_t Signature(const MapManager& map);

	Pointer pointer;
	platform::OrderedMap<Cell, MapGObj*, Cell::Hash> objects;
	std::optional<Cell> lifted;
	bool running = false;
	bool restart = false;
	float schedule = -1.0f;
	// A press that was already down when the routine (re)started is not a new press.
	bool waitRelease = false;
	bool dirty = true;
	bool listening = false;
	int touchListener = 0;
	int64_t revision = 0;
	uint64_t shownSignature = ~0ull;
};

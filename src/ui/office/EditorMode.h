#pragma once

// Dragging a placed content: while the finger is down the content follows it in this
// behaviour's layer over the floor, or in the drop-zone layer over a wall; let go, it is handed
// to the office's touch handling to move, swap or leave the office. One drag at a time; the
// view cannot scroll meanwhile.

#include "office/Cell.h"
#include "office/TileLayer.h"

#include "platform/Behaviour.h"

#include <cstdint>
#include <string>

class GameMap;
class Warehouse;

class EditorMode : public platform::Behaviour {
public:
	// The content being dragged: its normal and its dragging tile.
	struct DragTile {
		std::string tile;
		std::string dragTile;
		std::string sprite;
		int32_t id = 0;
		bool isHero = false;
	};

	void MoveTile(DragTile tile, const Cell& cell);
	// The touch was taken away (another screen covered the office): a release over no zone,
	// so the content stays on its start cell and nothing changes.
	void Cancel();
	bool Dragging() const { return dragging; }
	const DragTile& Tile() const { return current; }

public:
	Cell startPos;
	Cell recordPos;
	Cell warePos;
	bool isHasOther = false;
	TileLayer layer;

private:
	platform::Routine DragRoutine();
	// One frame of the drag; false once the finger is up and the drag has ended.
	bool Follow();
	void End();

	DragTile current;
	bool dragging = false;
};

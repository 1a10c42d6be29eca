/*
 * Carries a lifted content from cell to cell until the finger goes up, then reports where it
 * landed. MoveTile starts a routine that runs Follow once a frame; a release and Cancel both
 * finish in End. recordPos holds the last floor cell and warePos the drop-zone cell, or the
 * default Cell when the finger is on none, and End picks the outcome from these two.
 */
#include "ui/office/EditorMode.h"

#include "ui/framework/WindowAccess.h"
#include "ui/office/GameMap.h"
#include "ui/office/Warehouse.h"

#include "office/MapManager.h"

#include "platform/SceneObject.h"

#include <utility>

void EditorMode::MoveTile(DragTile tile, const Cell& cell)
{
	if (dragging)
		return;
	if (MapManager* map = WindowAccess::Map())
		map->editorMode = true;
	current = std::move(tile);
	dragging = true;
	startPos = cell;
	recordPos = cell;
	warePos = Cell{};
	layer.SetTile(recordPos, current.dragTile);
	startRoutine(DragRoutine(), "Drag");
}

void EditorMode::Cancel()
{
	if (!dragging)
		return;
	stopRoutine("Drag");
	layer.ClearAll();
	if (Warehouse* ware = object()->get<Warehouse>())
		ware->layer.ClearAll();
	recordPos = startPos;
	warePos = Cell{};
	End();
}

platform::Routine EditorMode::DragRoutine()
{
	// The press that started the drag is still down: the first look is the next frame.
	co_await platform::NextFrame{};
	while (Follow())
		co_await platform::NextFrame{};
}

bool EditorMode::Follow()
{
	GameMap* game = object()->get<GameMap>();
	Warehouse* ware = object()->get<Warehouse>();
	MapManager* map = WindowAccess::Map();
	if (!game || !ware || !map) {
		dragging = false;
		return false;
	}
	// Checked before the cell is read, so the drop uses the last cell followed while the finger
	// was down.
	if (!game->PointerDown()) {
		End();
		return false;
	}
	const Cell cell = game->PointerCell();
	if (cell != recordPos)
		layer.Clear(recordPos);
	if (map->IsFloor(cell)) {
		if (warePos != cell)
			ware->layer.Clear(warePos);
		recordPos = cell;
		warePos = Cell{};
		layer.SetTile(recordPos, current.dragTile);
	} else if (Warehouse::IsRecycle(cell)) {
		if (warePos != cell)
			ware->layer.Clear(warePos);
		warePos = cell;
		ware->layer.SetTile(cell, current.dragTile);
	} else {
		ware->layer.Clear(warePos);
		warePos = Cell{};
		// Off both floor and drop zone the content waits on its last floor cell in its normal
		// tile, and letting go there drops it on that cell.
		layer.SetTile(recordPos, current.tile);
	}
	game->Touched();
	return true;
}

void EditorMode::End()
{
	GameMap* game = object()->get<GameMap>();
	Warehouse* ware = object()->get<Warehouse>();
	MapManager* map = WindowAccess::Map();
	// Lowered before the hand-over, since EditorMoveEnd opens the office's touch again and
	// StartDrag refuses while a drag is on.
	dragging = false;
	isHasOther = false;
	if (map)
		map->editorMode = false;
	if (game && ware && map) {
		if (Warehouse::IsRecycle(warePos)) {
			game->EditorMoveEnd(current, recordPos, false, true);
			ware->layer.ClearAll();
		} else {
			const bool swap = map->officeLayer.GetTile(recordPos) && recordPos != startPos;
			game->EditorMoveEnd(current, recordPos, swap, false);
		}
	}
	layer.ClearAll();
	if (game)
		game->Touched();
}

#include "ui/office/GameMap.h"

#include "ui/office/BgMap.h"
#include "ui/office/MapGObj.h"
#include "ui/framework/UIStage.h"
#include "ui/audio/VoiceManager.h"
#include "ui/framework/WindowAccess.h"

#include "core/GameInit.h"
#include "core/Global.h"
#include "core/MessageData.h"
#include "core/MessageManager.h"
#include "core/MessageName.h"
#include "data/LanguageManager.h"
#include "office/MapManager.h"

#include "platform/Engine.h"
#include "platform/SceneObject.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

void Send(std::string_view key, const MessageData& data)
{
	if (MessageManager* bus = MessageManager::Bus())
		bus->Send(key, data);
}

// What the office says when its contents, decoration or rows change.
constexpr std::string_view kChangeMessages[] = {MessageName::MSG_REFRESHTOPINFO, MessageName::MSG_REMOVEITEM};

} // namespace

void GameMap::onCreate()
{
	if (UIStage* stage = UIStage::Instance())
		touchListener = stage->onGameTouch.add([this](const platform::TouchEvent& event) { OnTouch(event); });
	if (MessageManager* bus = MessageManager::Bus()) {
		for (std::string_view key : kChangeMessages)
			bus->Register(key, this, &GameMap::OnOfficeChanged);
		listening = true;
	}
	if (MapManager* map = WindowAccess::Map()) {
		map->openEditor = [] {
			if (MapManager* m = WindowAccess::Map())
				if (GameMap* game = m->object()->get<GameMap>())
					game->OpenEditor();
		};
		map->closeEditor = [] {
			if (MapManager* m = WindowAccess::Map())
				if (GameMap* game = m->object()->get<GameMap>())
					game->CloseEditor();
		};
	}
}

void GameMap::onDestroy()
{
	if (UIStage* stage = UIStage::Existing())
		stage->onGameTouch.remove(touchListener);
	if (MessageManager* bus = listening ? MessageManager::Bus() : nullptr) {
		for (std::string_view key : kChangeMessages)
			bus->Remove(key, this, &GameMap::OnOfficeChanged);
	}
}

void GameMap::OnOfficeChanged(const MessageData*)
{
	dirty = true;
}

// Top-bar refreshes come with every payout; only a change of what stands where, of the
// decoration or of the rows is worth bringing the objects in step.
void GameMap::onFrame()
{
	if (!dirty)
		return;
	dirty = false;
	MapManager* map = WindowAccess::Map();
	if (map && Signature(*map) != shownSignature)
		Sync();
}

uint64_t GameMap::Signature(const MapManager& map)
{
	uint64_t sum = static_cast<uint64_t>(map.expanTimes) * 0x9E3779B97F4A7C15ull;
	sum ^= (static_cast<uint64_t>(static_cast<uint32_t>(map.curDecorate[0])) << 32) | static_cast<uint32_t>(map.curDecorate[1]);
	for (const auto& [cell, info] : map.TileDic) {
		const uint64_t part = (static_cast<uint64_t>(static_cast<uint32_t>(info->Id)) << 24) ^
			(static_cast<uint64_t>(static_cast<uint32_t>(cell.x + 128)) << 8) ^ static_cast<uint32_t>(cell.y + 128);
		sum = sum * 1099511628211ull + part;
	}
	return sum;
}

void GameMap::OpenEditor()
{
	isRedyEditor = true;
	if (running) {
		// Asked from inside the routine's own frame (an answer to its message): it goes on.
		restart = true;
		return;
	}
	running = true;
	time = 0.0f;
	// The finger that ended a drag (or is still on the glass) is not a new tap.
	waitRelease = pointer.down || pointer.released;
	startRoutine(TouchRoutine(), "Touch");
}

// Once the main screen is covered its touches go to other windows, so the office would never
// see this finger lifted: the touch counts as cancelled, a release over no zone, and a running
// drag puts its content back on the cell it was lifted from.
void GameMap::CloseEditor()
{
	// First, as the drag's end hands the office back to the finger, which the rest takes away.
	if (EditorMode* editor = object()->get<EditorMode>())
		editor->Cancel();
	isRedyEditor = false;
	schedule = -1.0f;
	pointer.down = false;
	pointer.released = false;
	waitRelease = false;
}

platform::Routine GameMap::TouchRoutine()
{
	while (true) {
		restart = false;
		if (!TouchFrame()) {
			if (!restart)
				break;
			time = 0.0f;
			waitRelease = pointer.down;
		}
		co_await platform::NextFrame{};
	}
	running = false;
}

void GameMap::FreshFrame()
{
	const int64_t frame = engine().frameCount();
	if (pointer.frame == frame)
		return;
	pointer.frame = frame;
	pointer.released = false;
	pointer.moved = 0.0f;
}

void GameMap::OnTouch(const platform::TouchEvent& event)
{
	const toolkit::Vec2 screen{event.x, event.y};
	UIStage* stage = UIStage::Existing();
	OnFloorTouch(event.phase, event.finger, stage ? stage->root().screenToRoot(screen) : screen);
}

void GameMap::OnFloorTouch(platform::TouchPhase phase, int32_t finger, toolkit::Vec2 at)
{
	FreshFrame();
	switch (phase) {
	case platform::TouchPhase::Begin:
		if (pointer.down)
			return;
		pointer.down = true;
		pointer.finger = finger;
		break;
	case platform::TouchPhase::Move:
		if (!pointer.down || finger != pointer.finger)
			return;
		pointer.moved += at.y - pointer.at.y;
		break;
	case platform::TouchPhase::End:
		if (!pointer.down || finger != pointer.finger)
			return;
		pointer.down = false;
		pointer.released = true;
		break;
	}
	pointer.at = at;
}

Cell GameMap::PointerCell() const
{
	return projection.CellAt(pointer.at, engine().mainCamera().y);
}

bool GameMap::IsClickOnUI() const
{
	UIStage* stage = UIStage::Existing();
	if (!stage)
		return false;
	const toolkit::Component* hit = stage->root().hitTestRoot(pointer.at);
	return hit && hit != surface;
}

float GameMap::MaxDistance() const
{
	MapManager* map = WindowAccess::Map();
	return map ? -static_cast<float>(map->expanTimes) : 0.0f;
}

float GameMap::TopDistance() const
{
	return GameInit::cameraLimit;
}

// Touches arrive before the routines run, so this frame's press, move and release are all known
// here; a frame without any event still counts the hold.
bool GameMap::TouchFrame()
{
	FreshFrame();
	MapManager* map = WindowAccess::Map();
	if (!map)
		return false;
	if (waitRelease) {
		if (!pointer.down)
			waitRelease = false;
		return isRedyEditor;
	}
	if (!pointer.down && !pointer.released) {
		time = 0.0f;
	} else if (pointer.down) {
		const Cell cell = PointerCell();
		if (Expand(pointer.at))
			return false;
		time += static_cast<float>(engine().unscaledDeltaTime());
		// A press that scrolls the view will not become a hold: no ring for it.
		if (time >= kScheduleSeconds && map->IsFloor(cell) && !map->isMoving)
			ShowSchedule(time);
		if (time >= kLongPressSeconds && !map->isMoving) {
			if (!map->GetTile(cell)) {
				map->curPos = cell;
				if (map->IsFloor(cell)) {
					ShowSchedule(-1.0f);
					Send(MessageName::MSG_OPENTILEMENU, MessageData(1));
					PlaySound(kEditorSound);
					return false;
				}
			} else if (StartDrag(cell)) {
				return false;
			}
		}
		if (time > kScrollSeconds && pointer.moved != 0.0f) {
			map->isMoving = true;
			if (schedule >= 0.0f)
				ShowSchedule(-1.0f);
			Scroll(pointer.moved);
			isEditor = true;
		}
	}
	if (!isRedyEditor)
		return false;
	if (pointer.released) {
		if (isEditor || IsClickOnUI())
			isEditor = false;
		else if (time < kLongPressSeconds)
			HasItemOrHero(pointer.at);
		map->isMoving = false;
		time = 0.0f;
		ShowSchedule(-1.0f);
	}
	return true;
}

void GameMap::Scroll(float moved)
{
	platform::Camera& camera = engine().mainCamera();
	// The office follows the finger: a row's height of finger travel moves the camera one row.
	const float next = camera.y + moved / projection.RowHeight();
	camera.y = std::clamp(next, MaxDistance(), std::max(MaxDistance(), TopDistance()));
	Touched();
}

bool GameMap::Expand(toolkit::Vec2 at)
{
	MapManager* map = WindowAccess::Map();
	if (!map || !map->IsExpandStrip(projection.CellAt(at, engine().mainCamera().y)))
		return false;
	time = 0.0f;
	if (MessageManager* bus = MessageManager::Bus())
		bus->Send(MessageName::MSG_EXPANDOFFICE);
	return true;
}

void GameMap::ShowTile(toolkit::Vec2 at)
{
	if (MapManager* map = WindowAccess::Map())
		map->curPos = projection.CellAt(at, engine().mainCamera().y);
}

void GameMap::HasItemOrHero(toolkit::Vec2 at)
{
	MapManager* map = WindowAccess::Map();
	const TileInfo* info = map ? map->GetTile(projection.CellAt(at, engine().mainCamera().y)) : nullptr;
	if (!info)
		return;
	if (info->type == TileType::hero)
		Send(MessageName::MSG_OPENHEROINFO, MessageData(info->Id));
	else if (info->type == TileType::item)
		Send(MessageName::MSG_OPENITEMINFO, MessageData(info->Id));
}

bool GameMap::StartDrag(const Cell& cell)
{
	EditorMode* editor = object()->get<EditorMode>();
	MapManager* map = WindowAccess::Map();
	const TileInfo* info = map ? map->GetTile(cell) : nullptr;
	const TileLayer::Entry* entry = map ? map->officeLayer.GetTile(cell) : nullptr;
	if (!editor || !info || editor->Dragging())
		return false;
	EditorMode::DragTile tile;
	tile.isHero = info->type == TileType::hero;
	tile.id = info->Id;
	tile.tile = entry ? entry->tile : std::string();
	tile.sprite = entry ? entry->sprite : std::string();
	tile.dragTile = std::string(tile.isHero ? Global::HEROTILEEX : Global::ITEMTILEEX) + std::to_string(info->Id);
	lifted = cell;
	recordPos = cell;
	time = 0.0f;
	ShowSchedule(-1.0f);
	editor->MoveTile(tile, cell);
	PlaySound(kEditorSound);
	Send(MessageName::MSG_SHOWWAVETIPS, MessageData(LanguageManager::GetString(kMoveTips)));
	Touched();
	return true;
}

void GameMap::EditorMoveEnd(const EditorMode::DragTile&, const Cell& cell, bool, bool recycle)
{
	MapManager* map = WindowAccess::Map();
	const Cell start = recordPos;
	lifted.reset();
	if (map) {
		if (recycle) {
			if (map->MapModification(cell, start, true))
				PlaySound(kRecycleSound);
			else
				Send(MessageName::MSG_OPENMAINWINPOPUP, MessageData(LanguageManager::GetString(MapManager::kBagFullTips)));
		} else {
			// The office swaps the two contents itself when the cell is taken.
			map->MapModification(cell, start, false);
		}
	}
	Sync();
	OpenEditor();
}

void GameMap::ShowSchedule(float value)
{
	schedule = value;
	Send(kShowTilleSchedule, MessageData(value));
}

void GameMap::PlaySound(std::string_view name) const
{
	if (VoiceManager* voice = VoiceManager::Existing())
		voice->PlayContenEffect(name);
}

void GameMap::Sync()
{
	dirty = false;
	MapManager* map = WindowAccess::Map();
	if (!map)
		return;
	shownSignature = Signature(*map);
	if (BgMap* bg = object()->get<BgMap>()) {
		const std::string floor = map->FloorTileName().substr(Global::FLOORTILE.size());
		const std::string wall = map->WallTileNames()[0].substr(Global::TOPWALL.size());
		if (bg->Revision() == 0 || bg->Expansions() != map->expanTimes || bg->FloorPath() != floor || bg->WallPath() != wall) {
			bg->SetFloorPath(floor);
			bg->SetWallPath(wall);
			bg->Expan(map->expanTimes);
			// A bought row lowers the floor; the camera may go one row further down now.
			platform::Camera& camera = engine().mainCamera();
			camera.y = std::clamp(camera.y, MaxDistance(), std::max(MaxDistance(), TopDistance()));
		}
	}
	std::vector<Cell> gone;
	for (const auto& [cell, obj] : objects) {
		const TileLayer::Entry* entry = map->officeLayer.GetTile(cell);
		if (!map->GetTile(cell) || !entry || entry->tile != obj->tile)
			gone.push_back(cell);
	}
	for (const Cell& cell : gone) {
		engine().destroy((*objects.find(cell))->object());
		objects.erase(cell);
	}
	for (const auto& [cell, info] : map->TileDic) {
		const TileLayer::Entry* entry = map->officeLayer.GetTile(cell);
		if (!entry)
			continue;
		MapGObj** found = objects.find(cell);
		MapGObj* obj = found ? *found : nullptr;
		if (!obj) {
			platform::SceneObject* child = engine().create(entry->tile, object());
			obj = child->add<MapGObj>();
			obj->isItem = info->type == TileType::item;
			obj->tile = entry->tile;
			obj->SetCell(cell);
			objects.insert(cell, obj);
		}
		obj->sprite = entry->sprite;
	}
	Touched();
}

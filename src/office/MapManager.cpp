/*
 * Keeps the office grid: which streamer or piece of furniture stands on each cell, how large the
 * floor is and which decoration it wears. Placements and drags are checked first, then change
 * TileDic and the drawn layers together, and finally recount the furniture sets around the
 * streamers concerned. A saved office arrives in two steps: LoadSaved checks and stores the list,
 * and LoadTiles later places it through the same PlaceHero and PlaceItem that live placements use.
 * Two flags steer this: isRebuilding holds back saves while tiles are laid again, and isRebuilt
 * decides whether a save takes the stored list or the live grid.
 */
#include "office/MapManager.h"

#include "data/LanguageManager.h"

#include "core/GameManager.h"
#include "core/Global.h"
#include "core/LogUtil.h"
#include "core/MessageManager.h"
#include "core/MessageName.h"
#include "data/ItemData.h"
#include "economy/GameHooks.h"
#include "economy/ItemManager.h"
#include "economy/ItemType.h"
#include "goals/AchivementType.h"
#include "goals/ArchiveManager.h"
#include "hero/HeroManager.h"
#include "office/OfficeCheck.h"

#include <algorithm>
#include <map>

namespace {

constexpr std::string_view kTag = "Map";
// The floor bounds come from OfficeCheck, so live placement and the check of a saved office work
// from the same numbers.
constexpr int32_t kMinX = OfficeCheck::kMinX;
constexpr int32_t kMaxX = OfficeCheck::kMaxX;
constexpr int32_t kTopRow = OfficeCheck::kTopRow;
constexpr int32_t kBaseLowRow = OfficeCheck::kBaseLowRow;
// Depth of the band of expansion tiles drawn below the lowest floor row.
constexpr int32_t kStripRows = 4;

// May be null, and the helpers below pass that null on, so callers test what they get before using
// it.
GameManager* Game()
{
	return GameManager::Existing();
}

MessageManager* Bus()
{
	GameManager* game = Game();
	return game ? game->MessageMgr() : nullptr;
}

ItemManager* Items()
{
	GameManager* game = Game();
	return game ? game->itemMgr() : nullptr;
}

HeroManager* Roster()
{
	GameManager* game = Game();
	return game ? game->heroMgr() : nullptr;
}

ArchiveManager* Codex()
{
	GameManager* game = Game();
	return game ? game->archiveMgr() : nullptr;
}

void Send(std::string_view key)
{
	if (MessageManager* bus = Bus())
		bus->Send(key);
}

// Asks the item manager's table first and falls back to the static item data, so a type can be
// found without a manager. An id in neither table gives 0. LoadSaved also hands this function to
// OfficeCheck.
int32_t ItemTypeOf(int32_t id)
{
	if (ItemManager* items = Items()) {
		if (const ItemInfo* row = items->itemDic.find(id))
			return row->type;
	}
	if (const ItemInfo* row = ItemData::Instance().dic.find(id))
		return row->type;
	return 0;
}

} // namespace

MapManager::MapManager() = default;

void MapManager::OnSingletonCreate()
{
	// Has to be filled before LoadSaved or ExpanTile runs, since both look up expansion rows in
	// it.
	itemDic = TileExpanData::Instance().dic;
	// Looked up at the call: the codex outlives the office's scene object.
	if (ArchiveManager* codex = Codex()) {
		codex->restAllTiles = []() {
			if (MapManager* map = MapManager::Existing())
				map->RestAllTiles();
		};
	}
	RedrawFloor();
}

void MapManager::onFirstFrame()
{
	startRoutine(LoadRoutine(), "LoadTiles");
}

platform::Routine MapManager::LoadRoutine()
{
	// During this wait the saved tiles exist only in tileList, which is why SaveTileList has a
	// separate answer for that time.
	co_await platform::WaitSeconds{kLoadDelaySeconds};
	LoadTiles();
}

// Counts rows numbered from 1 without a gap: keys 1, 2 and 4 give 2. ExpanTile steps through the
// table the same way, so a row behind a gap cannot be reached.
int32_t MapManager::ExpanRows() const
{
	int32_t rows = 0;
	while (itemDic.contains(rows + 1))
		++rows;
	return rows;
}

// The office grows towards smaller y, one row for each expansion.
int32_t MapManager::LowestRow() const
{
	return kBaseLowRow - expanTimes;
}

bool MapManager::IsFloor(const Cell& cell) const
{
	return cell.z == 0 && cell.x >= kMinX && cell.x <= kMaxX && cell.y >= LowestRow() && cell.y <= kTopRow;
}

// The rows just below the floor. With LowestRow() at -3 the strip covers y from -7 to -4, and one
// expansion turns row -4 into floor.
bool MapManager::IsExpandStrip(const Cell& cell) const
{
	return cell.z == 0 && cell.x >= kMinX && cell.x <= kMaxX && cell.y < LowestRow() && cell.y >= LowestRow() - kStripRows;
}

void MapManager::RedrawFloor()
{
	// Both layers are emptied first because an expansion turns a strip row into floor, and its old
	// expansion tile would otherwise stay.
	floorLayer.ClearAll();
	expandLayer.ClearAll();
	// Slot 0 of curDecorate is the floor and slot 1 the wall. The names must be set before the
	// loop, which builds its tile names from floorName.
	floorName = std::to_string(curDecorate[0]);
	wallName = std::to_string(curDecorate[1]);
	for (int32_t y = LowestRow() - kStripRows; y <= kTopRow; ++y) {
		for (int32_t x = kMinX; x <= kMaxX; ++x) {
			Cell cell{x, y, 0};
			// The loop runs from the bottom of the strip to the top row, so a cell that is not
			// floor here belongs to the strip.
			if (IsFloor(cell))
				floorLayer.SetTile(cell, FloorTileName());
			else
				expandLayer.SetTile(cell, std::string(Global::EXPANDTILE));
		}
	}
}

std::string MapManager::FloorTileName() const
{
	return std::string(Global::FLOORTILE) + floorName;
}

std::array<std::string, 3> MapManager::WallTileNames() const
{
	return {std::string(Global::TOPWALL) + wallName, std::string(Global::LEFTWALL) + wallName,
		std::string(Global::RIGHTWALL) + wallName};
}

void MapManager::Refused(std::string_view why)
{
	LogUtil::Warning(kTag, why);
}

void MapManager::RequestSave()
{
	// RestAllTiles empties TileDic and refills it piece by piece; a save in between would store a
	// partial office.
	if (!isRebuilding)
		GameHooks::Save();
}

// The pointer is borrowed from TileDic, so do not keep it across an erase or a clear. An empty
// cell gives null.
TileInfo* MapManager::GetTile(const Cell& vector) const
{
	const std::shared_ptr<TileInfo>* found = TileDic.find(vector);
	return found ? found->get() : nullptr;
}

std::optional<Cell> MapManager::GetHeroCell(int32_t heroId) const
{
	for (const auto& [cell, info] : TileDic) {
		// The type is compared as well as the id, since furniture ids are kept in the same field
		// and may have the same number.
		if (info->type == TileType::hero && info->Id == heroId)
			return cell;
	}
	return std::nullopt;
}

void MapManager::SetTileSprite(const Cell& pos, std::string sprite)
{
	officeLayer.SetSprite(pos, std::move(sprite));
}

// Checks only for a null record and an occupied cell; whether the cell is floor is up to the
// caller. Refusing null here lets the walks over TileDic use each record without a test.
bool MapManager::AddTile(const Cell& vector, const std::shared_ptr<TileInfo>& info, std::string tile)
{
	if (!info || TileDic.contains(vector)) {
		Refused("a tile for an occupied cell; refused");
		return false;
	}
	officeLayer.SetTile(vector, std::move(tile));
	TileDic.insert(vector, info);
	TilesChanged();
	// RestAllTiles and the save read the position from the record, so a moved or swapped tile must
	// have its new cell written here.
	info->posArray = vector.ToArray();
	if (info->type == TileType::item && info->item)
		officeLayer.SetSprite(vector, info->item->info.url);
	return true;
}

bool MapManager::AddHero(std::shared_ptr<Hero> hero)
{
	return AddHero(hero, curPos);
}

// All checks come before the first change, so a refusal leaves the roster, the grid and the layers
// as they were.
bool MapManager::AddHero(std::shared_ptr<Hero> hero, const Cell& pos)
{
	lastTips.clear();
	if (!hero) {
		Refused("placing no streamer; refused");
		return false;
	}
	HeroManager* roster = Roster();
	// Compares the record itself, not just its id: a copy of a streamer is refused, so the tile
	// and the roster share one Hero.
	if (!roster || roster->GetHeroRecord(hero->id) != hero) {
		Refused("placing a streamer the roster does not hold; refused");
		return false;
	}
	if (!IsFloor(pos) || TileDic.contains(pos)) {
		Refused("placing a streamer off the floor or on an occupied cell; refused");
		return false;
	}
	if (GetHeroCell(hero->id)) {
		Refused("placing a streamer that already stands in the office; refused");
		return false;
	}
	PlaceHero(hero, pos);
	RequestSave();
	return true;
}

// The part shared by live placement, loading and re-laying. It neither checks the floor nor asks
// for a save; AddHero does both around it.
bool MapManager::PlaceHero(const std::shared_ptr<Hero>& hero, const Cell& pos)
{
	auto info = std::make_shared<TileInfo>();
	info->posArray = pos.ToArray();
	info->hero = hero;
	info->type = TileType::hero;
	info->Id = hero->id;
	if (!AddTile(pos, info, std::string(Global::HEROTILE) + std::to_string(hero->id)))
		return false;
	if (HeroManager* roster = Roster())
		roster->ChangeHeroState(hero->id, true);
	Send(MessageName::MSG_REFRESHTOPINFO);
	// Must follow AddTile, because OnArchive looks the cell up in TileDic to find the streamer.
	OnArchive(pos);
	return true;
}

bool MapManager::AddItem(std::shared_ptr<Item> item)
{
	return AddItem(item, curPos);
}

// Floors and walls are swapped as decoration and ignore pos. Furniture takes one unit out of the
// bag and stands on pos.
bool MapManager::AddItem(std::shared_ptr<Item> item, const Cell& pos)
{
	lastTips.clear();
	if (!item) {
		Refused("placing no item; refused");
		return false;
	}
	switch (static_cast<ItemType>(item->info.type)) {
	case ItemType::floor:
	case ItemType::wall:
		if (!ChangeDecorate(item))
			return false;
		SetDecorate(item->id);
		return true;
	case ItemType::ornament: {
		ItemManager* items = Items();
		// The cell is tested before ChangeItemState, so a bad cell does not cost the bag a unit.
		if (!IsFloor(pos) || TileDic.contains(pos)) {
			Refused("placing furniture off the floor or on an occupied cell; refused");
			return false;
		}
		if (!items || !items->itemGotDic.contains(item->id)) {
			Refused("placing furniture the bag holds no unit of; refused");
			return false;
		}
		if (!items->ChangeItemState(item->id, true)) {
			Refused("the bag would not give up the furniture; refused");
			return false;
		}
		// The office holds the in-use record, the one the furniture bonuses count.
		std::shared_ptr<Item> record = item;
		if (std::shared_ptr<Item>* used = items->itemOnUse.find(item->id))
			record = *used;
		PlaceItem(record, pos);
		RequestSave();
		return true;
	}
	default:
		Refused("placing an item that is neither furniture nor decoration; refused");
		return false;
	}
}

// Does not touch the bag: AddItem has already moved the unit, and on loading or re-laying the
// piece is already in use.
bool MapManager::PlaceItem(const std::shared_ptr<Item>& item, const Cell& pos)
{
	auto info = std::make_shared<TileInfo>();
	info->posArray = pos.ToArray();
	info->item = item;
	info->type = TileType::item;
	info->Id = item->id;
	if (!AddTile(pos, info, std::string(Global::ITEMTILE) + std::to_string(item->id)))
		return false;
	// Comes after AddTile, so that a reader of PlacedFurniture already finds the new piece
	// counted.
	Hero::OnChangeFurnituree();
	Send(MessageName::MSG_REFRESHTOPINFO);
	OnArchive(pos);
	return true;
}

// Places the streamer or item of an old tile record again under a new TileInfo. A record whose
// hero or item pointer is missing is not placed.
bool MapManager::Place(const std::shared_ptr<TileInfo>& info, const Cell& pos)
{
	if (info->type == TileType::hero && info->hero)
		return PlaceHero(info->hero, pos);
	if (info->type == TileType::item && info->item)
		return PlaceItem(info->item, pos);
	return false;
}

// Changes only the state of the streamer or the item; MapModification removes the tile once this
// succeeds. False means the cell is empty or the bag did not take the furniture back, and then the
// tile must stay.
bool MapManager::Recycle(const Cell& vector)
{
	TileInfo* info = GetTile(vector);
	if (!info)
		return false;
	if (info->type == TileType::hero) {
		if (HeroManager* roster = Roster())
			roster->ChangeHeroState(info->Id, false);
		// A streamer that stops working carries no sets: nothing surrounds it any more.
		if (info->hero)
			info->hero->activeArchives.clear();
	} else if (info->type == TileType::item) {
		ItemManager* items = Items();
		if (!items || !items->ChangeItemState(info->Id, false)) {
			lastTips = LanguageManager::GetString(kBagFullTips);
			return false;
		}
	}
	Send(MessageName::MSG_REFRESHTOPINFO);
	return true;
}

// Handles a drag that began at recordPos: with recycle the tile leaves the office, otherwise it
// moves to vector and trades places with whatever stands there.
bool MapManager::MapModification(const Cell& vector, const Cell& recordPos, bool recycle)
{
	lastTips.clear();
	if (!TileDic.contains(recordPos)) {
		Refused("a drag from an empty cell; nothing changed");
		return false;
	}
	if (recycle) {
		// Runs before the erase, so furniture the bag refuses remains on its cell.
		if (!Recycle(recordPos))
			return false;
		TileDic.erase(recordPos);
		TilesChanged();
		officeLayer.Clear(recordPos);
	} else {
		if (!IsFloor(vector)) {
			Refused("a drag that ends off the floor; nothing changed");
			return false;
		}
		// A drop on the starting cell counts as success, with nothing to redraw, recount or save.
		if (vector == recordPos)
			return true;
		// The record and the layer entry are copied out first, because the erase and the clear
		// below remove what these lookups point at.
		std::shared_ptr<TileInfo> moving = *TileDic.find(recordPos);
		const TileLayer::Entry* movingTile = officeLayer.GetTile(recordPos);
		TileLayer::Entry movingEntry = movingTile ? *movingTile : TileLayer::Entry{};
		TileDic.erase(recordPos);
		TilesChanged();
		officeLayer.Clear(recordPos);
		if (std::shared_ptr<TileInfo>* there = TileDic.find(vector)) {
			std::shared_ptr<TileInfo> other = *there;
			TileLayer::Entry otherEntry = officeLayer.GetTile(vector) ? *officeLayer.GetTile(vector) : TileLayer::Entry{};
			// Both cells must be empty before either AddTile, which refuses an occupied one. For a
			// drag from (1,0) onto (2,0), both tiles are lifted, the one from (2,0) goes to (1,0),
			// and then the dragged one goes to (2,0).
			TileDic.erase(vector);
			TilesChanged();
			officeLayer.Clear(vector);
			AddTile(recordPos, other, otherEntry.tile);
			// AddTile gives furniture its default picture again, so the sprite shown before the
			// move is put back afterwards.
			officeLayer.SetSprite(recordPos, otherEntry.sprite);
		}
		AddTile(vector, moving, movingEntry.tile);
		officeLayer.SetSprite(vector, movingEntry.sprite);
		OnArchive(vector);
	}
	// When the starting cell is now empty, this recounts the streamers around it, whose sets may
	// have lost a piece.
	OnArchive(recordPos);
	RequestSave();
	return true;
}

bool MapManager::ExpanTile(int32_t& reason)
{
	lastTips.clear();
	// The expansion table ends the office; without a row there is no price to read.
	if (!itemDic.contains(expanTimes + 1)) {
		reason = kReasonLimit;
		return false;
	}
	int32_t cost = itemDic.find(expanTimes + 1)->cost;
	ItemManager* items = Items();
	// The count must exceed the cost: at a cost of 100, 100 diamonds are refused and 101 are
	// enough.
	if (!items || items->Count(ItemManager::kDiamond) <= cost) {
		reason = kReasonDiamond;
		return false;
	}
	// Raised before the redraw, since LowestRow() is computed from it.
	++expanTimes;
	RedrawFloor();
	if (MessageManager* bus = Bus())
		bus->Send(MessageName::MSG_REMOVEITEM, MessageData(std::vector<int32_t>{ItemManager::kDiamond, cost}));
	reason = kReasonDone;
	GameHooks::Achivement(static_cast<int32_t>(AchivementType::OfficeExapn));
	return true;
}

// Changes only how the office looks; curDecorate and the bag are ChangeDecorate's work. An id that
// is neither wall nor floor changes nothing.
void MapManager::SetDecorate(int32_t id)
{
	switch (static_cast<ItemType>(ItemTypeOf(id))) {
	case ItemType::wall:
		wallName = std::to_string(id);
		break;
	case ItemType::floor:
		floorName = std::to_string(id);
		// Starts at the lowest floor row, so the expansion strip keeps its own tiles.
		for (int32_t y = LowestRow(); y <= kTopRow; ++y) {
			for (int32_t x = kMinX; x <= kMaxX; ++x)
				floorLayer.SetTile(Cell{x, y, 0}, FloorTileName());
		}
		break;
	default:
		break;
	}
}

// Trades the new decoration in the bag for the one in use and records it in curDecorate, without
// drawing; AddItem calls SetDecorate afterwards. Choosing the decoration already in use succeeds
// without touching the bag.
bool MapManager::ChangeDecorate(std::shared_ptr<Item> item)
{
	if (!item)
		return false;
	std::size_t slot = 0;
	switch (static_cast<ItemType>(item->info.type)) {
	case ItemType::floor: slot = 0; break;
	case ItemType::wall: slot = 1; break;
	default: return false;
	}
	int32_t oldId = curDecorate[slot];
	if (oldId == item->id)
		return true;
	ItemManager* items = Items();
	if (!items || !items->itemGotDic.contains(item->id)) {
		Refused("a decoration the bag holds no unit of; refused");
		return false;
	}
	// The old decoration must fit back into the bag, counting the room the new one leaves.
	bool frees = items->Count(item->id) == 1;
	// An old decoration the bag already holds needs no new place. Otherwise, with ItemCount() and
	// Capacity() both 20, a new decoration with a single unit gives 19 < 20 and fits, while one
	// with two units gives 20 < 20 and is refused.
	bool room = items->itemGotDic.contains(oldId) || items->ItemCount() - (frees ? 1 : 0) < items->Capacity();
	if (!room) {
		lastTips = LanguageManager::GetString(kBagFullTips);
		Refused("the replaced decoration would not fit into the bag; refused");
		return false;
	}
	if (MessageManager* bus = Bus()) {
		// The removal is sent first, so that the place it frees is there when the old decoration
		// arrives.
		bus->Send(MessageName::MSG_REMOVEITEM, MessageData(std::vector<int32_t>{item->id, 1}));
		bus->Send(MessageName::MSG_ADDITEM, MessageData(std::vector<int32_t>{oldId, 1}));
	}
	curDecorate[slot] = item->id;
	return true;
}

std::vector<Cell> MapManager::GetRoundPos(const Cell& c) const
{
	// The four sides come before the diagonals. This order carries through to GetRoundItems,
	// GetRoundHero and FurnitureAround.
	static constexpr std::array<std::array<int32_t, 2>, 8> kOrder{
		{{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {-1, -1}, {-1, 1}}};
	std::vector<Cell> cells;
	for (const auto& [dx, dy] : kOrder) {
		Cell near{c.x + dx, c.y + dy, c.z};
		// Neighbours off the floor are dropped, so a cell at the edge has fewer than eight.
		if (IsFloor(near))
			cells.push_back(near);
	}
	return cells;
}

std::vector<Cell> MapManager::GetRoundItems(const Cell& c) const
{
	std::vector<Cell> cells;
	for (const Cell& near : GetRoundPos(c)) {
		if (TileInfo* info = GetTile(near); info && info->type == TileType::item)
			cells.push_back(near);
	}
	return cells;
}

std::vector<Cell> MapManager::GetRoundHero(const Cell& c) const
{
	std::vector<Cell> cells;
	for (const Cell& near : GetRoundPos(c)) {
		if (TileInfo* info = GetTile(near); info && info->type == TileType::hero)
			cells.push_back(near);
	}
	return cells;
}

// Call after the tile on c has changed. A streamer on c has its own sets recounted; furniture or
// an empty cell recounts the streamers around it, which is how a removed piece ends a set.
void MapManager::OnArchive(const Cell& c)
{
	ArchiveManager* codex = Codex();
	if (!codex || !codex->IsUnLockArchive)
		return;
	TileInfo* info = GetTile(c);
	if (info && info->type == TileType::hero) {
		OnHeroArchive(c);
	} else {
		for (const Cell& hero : GetRoundHero(c))
			OnHeroArchive(hero);
	}
	codex->SyncInfo();
}

void MapManager::OnHeroArchive(const Cell& h)
{
	TileInfo* info = GetTile(h);
	ArchiveManager* codex = Codex();
	if (!info || info->type != TileType::hero || !info->hero || !codex)
		return;
	Hero& hero = *info->hero;
	// The sets are built anew each time, so one that is no longer complete drops out without being
	// searched for.
	hero.activeArchives.clear();
	std::vector<Cell> items = GetRoundItems(h);
	// With fewer than two pieces around it, a streamer is left with no sets.
	if (items.size() >= 2) {
		for (const Cell& cell : items) {
			TileInfo* near = GetTile(cell);
			if (!near || !near->item)
				continue;
			// Each neighbouring cell is checked on its own, so two copies of the same piece can
			// hand the same set to the codex twice.
			ArchiveList list = CheckArchive(h, *near->item);
			if (!list.empty())
				codex->OnArchive(list, hero);
		}
	}
	LogUtil::Log("Archive", "当前图鉴激活数量:{0}", hero.activeArchives.size());
}

// Returns the sets listed for this item whose target ids all stand on cells around h.
MapManager::ArchiveList MapManager::CheckArchive(const Cell& h, const Item& item) const
{
	ArchiveList result;
	ArchiveManager* codex = Codex();
	if (!codex)
		return result;
	std::vector<Cell> near = GetRoundPos(h);
	for (const std::shared_ptr<Archive>& entry : codex->GetTargetArchive(item.id)) {
		const std::vector<int32_t>& target = entry->info.targetItem;
		// all_of is true for an empty list, so a set without targets has to be ruled out
		// separately.
		bool complete = !target.empty() && std::all_of(target.begin(), target.end(), [&](int32_t id) {
			return std::any_of(near.begin(), near.end(), [&](const Cell& cell) {
				TileInfo* info = GetTile(cell);
				return info && info->type == TileType::item && info->Id == id;
			});
		});
		if (!complete)
			continue;
		// combine depends on where the furniture stands around this streamer, so it is written to
		// a copy and the codex's own entry stays unchanged.
		auto copy = std::make_shared<Archive>(entry->info);
		copy->combine = GetCombine(*entry, h);
		result.push_back(copy);
	}
	return result;
}

// Numbers the eight neighbours 0 to 7 around the ring: (-1,-1) is 0, (0,-1) 1, (1,-1) 2, (1,0) 3,
// (1,1) 4, (0,1) 5, (-1,1) 6 and (-1,0) 7. Do not pass (0,0): it gives 6, the same as (-1,1).
int32_t MapManager::RingBit(int32_t dx, int32_t dy)
{
	if (dx > 0 || dy < 0)
		return dx + dy + 2;
	return 6 - dx - dy;
}

// Builds a bit mask of the neighbouring cells that hold a piece of the set. Pieces at (1,0) and
// (0,1) give bits 3 and 5, so 8 + 32 = 40. Several copies of one target each set their own bit.
int32_t MapManager::GetCombine(const Archive& archive, const Cell& h) const
{
	int32_t combine = 0;
	std::vector<Cell> items = GetRoundItems(h);
	for (int32_t id : archive.info.targetItem) {
		for (const Cell& cell : items) {
			// GetTile needs no null test here, since GetRoundItems returns only occupied cells.
			if (GetTile(cell)->Id == id)
				combine += 1 << RingBit(cell.x - h.x, cell.y - h.y);
		}
	}
	return combine;
}

void MapManager::RestAllTiles()
{
	// The list keeps the records alive once TileDic is cleared; their posArray tells where each
	// one goes back.
	std::vector<std::shared_ptr<TileInfo>> all;
	for (const auto& [cell, info] : TileDic)
		all.push_back(info);
	TileDic.clear();
	TilesChanged();
	officeLayer.ClearAll();
	isRebuilding = true;
	for (const std::shared_ptr<TileInfo>& info : all) {
		std::optional<Cell> pos = Cell::FromArray(info->posArray);
		if (pos)
			Place(info, *pos);
	}
	isRebuilding = false;
}

// Runs its work once. Entries with no record, no valid position or no matching live record are
// skipped, and the rest are still placed.
void MapManager::LoadTiles()
{
	if (isRebuilt)
		return;
	HeroManager* roster = Roster();
	ItemManager* items = Items();
	isRebuilding = true;
	for (const std::shared_ptr<TileInfo>& saved : tileList) {
		std::optional<Cell> pos = saved ? Cell::FromArray(saved->posArray) : std::nullopt;
		if (!pos)
			continue;
		// The office holds the roster's and the in-use table's records, whatever copy the file had.
		if (saved->type == TileType::hero) {
			std::shared_ptr<Hero> hero = roster ? roster->GetHeroRecord(saved->Id) : nullptr;
			if (!hero) {
				Refused("a saved tile names a streamer the roster lacks; skipped");
				continue;
			}
			PlaceHero(hero, *pos);
		} else if (saved->type == TileType::item) {
			std::shared_ptr<Item>* used = items ? items->itemOnUse.find(saved->Id) : nullptr;
			if (!used || !*used) {
				Refused("a saved tile names furniture the office does not use; skipped");
				continue;
			}
			PlaceItem(*used, *pos);
		}
	}
	isRebuilding = false;
	// From here on SaveTileList reports the live grid instead of the loaded list.
	isRebuilt = true;
	SetDecorate(curDecorate[0]);
	SetDecorate(curDecorate[1]);
	// The offline time, the roster check and the guide come last, when the streamers and furniture
	// already stand in the office.
	if (offlineTime)
		offlineTime();
	else
		LogUtil::Warning(kTag, "no clock settles the offline time");
	if (roster)
		roster->CheckHeroIsLiving();
	if (startGuide)
		startGuide();
}

bool MapManager::IsRebuilt() const
{
	return isRebuilt;
}

void MapManager::ReadyToMapEditor()
{
	if (openEditor)
		openEditor();
}

void MapManager::CloseMapEditor()
{
	// Cleared before the callback, so code that runs from it already sees the editor as closed.
	editorMode = false;
	if (closeEditor)
		closeEditor();
}

std::vector<std::shared_ptr<TileInfo>> MapManager::SaveTileList() const
{
	// Before LoadTiles has run, TileDic does not yet hold the saved office, so the loaded list is
	// handed back and an early save keeps it.
	if (!isRebuilt)
		return tileList;
	std::vector<std::shared_ptr<TileInfo>> list;
	for (const auto& [cell, info] : TileDic)
		list.push_back(info);
	return list;
}

// Checks everything before changing any member, so a refused office leaves the current one in
// place and puts the reason in error. The tiles are only stored here; LoadTiles places them.
bool MapManager::LoadSaved(std::vector<std::shared_ptr<TileInfo>> tiles, const std::vector<int32_t>& decorate,
	int32_t expan, std::string& error)
{
	auto fail = [&](std::string why) {
		error = "the saved office was not loaded: " + why;
		LogUtil::Error(kTag, error);
		return false;
	};
	OfficeCheck::Office office;
	// The office holds pointers to these arguments, so tiles may be moved from only after Faults
	// has returned.
	office.tiles = &tiles;
	office.decorate = &decorate;
	office.expanTimes = expan;
	office.expanRows = ExpanRows();
	office.itemType = ItemTypeOf;
	std::map<int32_t, int32_t> inUse;
	if (ItemManager* items = Items()) {
		for (const auto& [id, record] : items->itemOnUse)
			inUse[id] = record ? record->useNums : 0;
		office.inUse = &inUse;
	}
	// The save's checks ran the same rules (and their repairs) before any record was read, so
	// this refuses only an office handed over by other means.
	std::vector<OfficeCheck::Fault> faults = OfficeCheck::Faults(office);
	if (!faults.empty())
		return fail(faults.front().text);
	tileList = std::move(tiles);
	curDecorate = {decorate[0], decorate[1]};
	expanTimes = expan;
	RedrawFloor();
	return true;
}

// Item ids with their number of copies, in the order each kind first appears in TileDic.
platform::OrderedMap<int32_t, int32_t> MapManager::PlacedFurniture() const
{
	platform::OrderedMap<int32_t, int32_t> placed;
	for (const auto& [id, copies] : FurnitureCounts())
		placed.insert(id, copies);
	return placed;
}

// Needed after every insert, erase or clear on TileDic. The size test in FurnitureCounts does not
// notice a change that leaves the number of tiles the same.
void MapManager::TilesChanged()
{
	furnitureCounted = false;
}

// An office holds a few dozen kinds of furniture: a walk of the kinds so far beats hashing.
const std::vector<std::pair<int32_t, int32_t>>& MapManager::FurnitureCounts() const
{
	// The last count is reused while the flag and the number of tiles both still hold. The
	// returned reference is to this cache, so the next recount rewrites what it shows.
	if (furnitureCounted && countedTiles == TileDic.size())
		return furnitureCounts;
	furnitureCounts.clear();
	for (const auto& [cell, info] : TileDic) {
		if (info->type != TileType::item)
			continue;
		// A named copy: clang 14 cannot capture a structured binding.
		int32_t id = info->Id;
		auto kind = std::find_if(furnitureCounts.begin(), furnitureCounts.end(), [id](const auto& entry) { return entry.first == id; });
		if (kind == furnitureCounts.end())
			furnitureCounts.emplace_back(id, 1);
		else
			kind->second += 1;
	}
	furnitureCounted = true;
	countedTiles = TileDic.size();
	return furnitureCounts;
}

// One id for each neighbouring furniture cell, so two copies of a piece appear twice. A streamer
// who is not in the office gives an empty list.
std::vector<int32_t> MapManager::FurnitureAround(int32_t heroId) const
{
	std::vector<int32_t> ids;
	std::optional<Cell> cell = GetHeroCell(heroId);
	if (!cell)
		return ids;
	for (const Cell& near : GetRoundItems(*cell))
		ids.push_back(GetTile(near)->Id);
	return ids;
}

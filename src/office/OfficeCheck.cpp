/*
 * Checks a stored office against the rules for rebuilding it and works out a repair that moves one
 * piece at most. Faults goes through the settings, the contents and the in-use counts and lists
 * what is wrong; Plan turns that list into a Repair and changes nothing itself. Plan looks
 * contents up by the indexes in the faults, so it must get the same office that Faults saw.
 */
#include "office/OfficeCheck.h"

#include "office/Cell.h"

#include "economy/ItemType.h"

#include <algorithm>
#include <set>
#include <unordered_set>

namespace {

std::string Num(int64_t value)
{
	return std::to_string(value);
}

} // namespace

bool OfficeCheck::OnFloor(int32_t x, int32_t y, int32_t z, int32_t expanTimes)
{
	// Each expansion lowers the bottom row by one: with 2 expansions y runs from -5 to 5.
	return z == 0 && x >= kMinX && x <= kMaxX && y >= kBaseLowRow - expanTimes && y <= kTopRow;
}

std::vector<OfficeCheck::Fault> OfficeCheck::Faults(const Office& office)
{
	std::vector<Fault> faults;
	auto add = [&](Kind kind, std::string text, int tile = -1) {
		Fault fault;
		fault.kind = kind;
		fault.text = std::move(text);
		fault.tile = tile;
		faults.push_back(std::move(fault));
	};
	if (office.expanTimes < 0 || office.expanTimes > office.expanRows)
		add(Kind::Expansion, "its expansion count " + Num(office.expanTimes) + " is outside the expansion table");
	// A null list is read as an empty one. A missing decoration is then a fault, while missing
	// contents leave every unit in use without a place.
	const std::vector<int32_t> none;
	const std::vector<int32_t>& decorate = office.decorate ? *office.decorate : none;
	auto type = [&](int32_t id) { return office.itemType ? office.itemType(id) : 0; };
	constexpr int32_t kFloor = static_cast<int32_t>(ItemType::floor);
	constexpr int32_t kWall = static_cast<int32_t>(ItemType::wall);
	// The size comes first because the later branches index both slots.
	if (decorate.size() != 2) {
		add(Kind::Decoration, "its decoration is not [floor, wall]");
	} else if (type(decorate[0]) == kWall && type(decorate[1]) == kFloor) {
		// One Swapped fault stands for both slots; a Decoration fault would make Plan give up.
		add(Kind::Swapped, "its floor and wall decorations " + Num(decorate[0]) + " and " + Num(decorate[1]) +
			" stand in each other's slot");
	} else {
		if (type(decorate[0]) != kFloor)
			add(Kind::Decoration, "its floor decoration " + Num(decorate[0]) + " is not a floor");
		if (type(decorate[1]) != kWall)
			add(Kind::Decoration, "its wall decoration " + Num(decorate[1]) + " is not a wall");
	}

	std::unordered_set<Cell, Cell::Hash> cells;
	std::set<int32_t> heroes;
	std::map<int32_t, int32_t> placed;
	const std::vector<std::shared_ptr<TileInfo>> empty;
	const std::vector<std::shared_ptr<TileInfo>>& tiles = office.tiles ? *office.tiles : empty;
	// Each content gets one fault at most, as the first rule it breaks ends its turn.
	for (std::size_t i = 0; i < tiles.size(); ++i) {
		const std::shared_ptr<TileInfo>& tile = tiles[i];
		int index = static_cast<int>(i);
		std::string at = "tile " + Num(index) + " ";
		if (!tile) {
			add(Kind::Unnamed, at + "is empty", index);
			continue;
		}
		if (tile->type == TileType::hero) {
			if (!tile->hero || tile->hero->id != tile->Id) {
				add(Kind::Unnamed, at + "names no streamer", index);
				continue;
			}
		} else if (tile->type == TileType::item) {
			if (!tile->item || tile->item->id != tile->Id) {
				add(Kind::Unnamed, at + "names no furniture", index);
				continue;
			}
		} else {
			add(Kind::Unnamed, at + "is neither a streamer nor furniture", index);
			continue;
		}
		std::optional<Cell> pos = Cell::FromArray(tile->posArray);
		if (!pos || pos->z != 0) {
			add(Kind::Misplaced, at + "has no cell [x, y, 0]", index);
			continue;
		}
		// A negative count already has its Expansion fault; reading it as 0 keeps contents on the
		// base rows from being blamed too.
		if (!OnFloor(pos->x, pos->y, pos->z, std::max(office.expanTimes, 0))) {
			add(Kind::Misplaced, at + "stands off the floor", index);
			continue;
		}
		if (cells.contains(*pos)) {
			add(Kind::Misplaced, at + "shares its cell with another tile", index);
			continue;
		}
		if (tile->type == TileType::hero && heroes.contains(tile->Id)) {
			add(Kind::Misplaced, at + "places a streamer a second time", index);
			continue;
		}
		// Only a content that passed every rule claims its cell and counts as placed. Of two on
		// one cell the earlier in the list stands, and misplaced furniture shows up as excess in
		// the counts below.
		cells.insert(*pos);
		if (tile->type == TileType::hero)
			heroes.insert(tile->Id);
		else
			++placed[tile->Id];
	}

	if (office.inUse) {
		// Joins the ids of both tables, so furniture found in only one of them is compared too,
		// with 0 for the other side.
		std::map<int32_t, int32_t> all = placed;
		for (const auto& [id, units] : *office.inUse)
			all.emplace(id, 0);
		for (const auto& [id, unused] : all) {
			auto used = office.inUse->find(id);
			int32_t inUse = used != office.inUse->end() ? used->second : 0;
			auto onFloor = placed.find(id);
			int32_t floor = onFloor != placed.end() ? onFloor->second : 0;
			if (inUse == floor)
				continue;
			Fault fault;
			fault.kind = Kind::InUse;
			fault.item = id;
			fault.excess = inUse - floor;
			fault.text = "its furniture does not match the items in use (" + Num(id) + ": " + Num(inUse) +
				" in use, " + Num(floor) + " on the floor)";
			faults.push_back(std::move(fault));
		}
	}
	return faults;
}

std::optional<OfficeCheck::Repair> OfficeCheck::Plan(const Office& office, const std::vector<Fault>& faults)
{
	Repair repair;
	const Fault* misplaced = nullptr;
	for (const Fault& fault : faults) {
		switch (fault.kind) {
		case Kind::Expansion:
		case Kind::Decoration:
		case Kind::Unnamed:
			return std::nullopt;
		case Kind::Misplaced:
			// More than one content out of place is no slip of one piece.
			if (misplaced)
				return std::nullopt;
			misplaced = &fault;
			break;
		case Kind::Swapped:
			repair.swapDecoration = true;
			repair.notes.push_back(fault.text + ": swapped back");
			break;
		case Kind::InUse:
			// Furniture on the floor with no unit in use would have to come from nowhere.
			if (fault.excess < 0)
				return std::nullopt;
			break;
		}
	}

	// Pieces that have to move. A swapped decoration is not counted.
	int pieces = 0;
	const TileInfo* moved = nullptr;
	bool movedToBag = false;
	if (misplaced) {
		// Faults reports Misplaced only for a content that exists and names what it holds, so this
		// pointer is not null.
		moved = (*office.tiles)[static_cast<std::size_t>(misplaced->tile)].get();
		repair.dropTiles.push_back(misplaced->tile);
		++pieces;
	}
	std::vector<std::string> bagNotes;
	for (const Fault& fault : faults) {
		if (fault.kind != Kind::InUse)
			continue;
		int32_t units = fault.excess;
		// The misplaced furniture's own unit is the piece already counted.
		if (moved && moved->type == TileType::item && moved->Id == fault.item) {
			// With 3 units in use and one of them misplaced, 2 are on the floor: excess is 1,
			// units drops to 0 and pieces stays 1. With 4 in use, units is 1, pieces becomes 2 and
			// the plan is refused.
			--units;
			movedToBag = true;
		}
		pieces += units;
		repair.toBag.emplace_back(fault.item, fault.excess);
		if (units > 0)
			bagNotes.push_back(Num(units) + " of the furniture " + Num(fault.item) +
				" in use with no place on the floor went back to the bag");
	}
	if (pieces > 1)
		return std::nullopt;

	if (misplaced) {
		std::string what = moved->type == TileType::hero ? "the streamer " + Num(moved->Id) + " left the office"
			: "the furniture " + Num(moved->Id) + " left the office" + (movedToBag ? " for the bag" : "");
		repair.notes.push_back(misplaced->text + ": " + what);
	}
	for (std::string& note : bagNotes)
		repair.notes.push_back(std::move(note));
	return repair;
}

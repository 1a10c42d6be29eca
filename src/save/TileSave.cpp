/*
 * Moves the office grid between the running MapManager and the save graph, and judges a loaded
 * grid before the office gets it. Write and Encode go out; Decode rebuilds the tiles, Validate
 * tests them against the data tables, Mend repairs what it can together with the bag, CrossCheck
 * refuses what is left, and Read hands the result over. Mend and CrossCheck both see the office
 * through Describe, so they apply the same rules. CrossCheck dereferences the tiles, so it needs a
 * list that Validate has passed.
 */
#include "save/TileSave.h"

#include "core/LogUtil.h"
#include "data/HeroData.h"
#include "data/ItemData.h"
#include "data/TileExpanData.h"
#include "office/MapManager.h"
#include "save/ArchiveSave.h"
#include "save/BagSave.h"
#include "save/SaveLinks.h"

#include <algorithm>
#include <optional>

namespace {

const NetType kTileInfo = NetType::gameClass("TileInfo");
const NetType kTileType = NetType::gameEnum("TileType");

nrbf::Value TileValue(GraphBuilder& b, const std::shared_ptr<TileInfo>& tile)
{
	if (!tile)
		return nrbf::Value::null();
	// Tiles are known by address, so a tile listed twice is written once and the second entry
	// refers to it.
	if (auto known = b.known(tile.get()))
		return *known;
	uint32_t o = b.begin(kTileInfo, tile.get());
	nrbf::Value pos = SaveShapes::Ints(b, tile->posArray);
	nrbf::Value type = b.enumValue(kTileType, static_cast<int32_t>(tile->type));
	nrbf::Value hero = SaveShapes::HeroValue(b, tile->hero);
	nrbf::Value item = SaveShapes::ItemValue(b, tile->item);
	// Keep the values in the field order that Encode declares for TileInfo.
	b.finish(o, {pos, nrbf::Value::int32(tile->Id), type, hero, item});
	return nrbf::Value::object(o);
}

} // namespace

void TileSave::Write()
{
	// Without a linked office the record keeps the values it already holds.
	if (MapManager* map = SaveLinks::Get().office) {
		tileList = map->SaveTileList();
		curDecorate.assign(map->curDecorate.begin(), map->curDecorate.end());
		expanTimes = map->expanTimes;
	}
}

nrbf::Value TileSave::Encode(GraphBuilder& b) const
{
	SaveShapes::Declare(b);
	b.declare("TileInfo", {{"posArray", NetType::arrayOf(NetType::int32())}, {"Id", NetType::int32()},
		{"type", kTileType}, {"hero", SaveShapes::kHero}, {"item", SaveShapes::kItem}});
	b.declare("TileSave", {{"tileList", NetType::listOf(kTileInfo)},
		{"curDecorate", NetType::arrayOf(NetType::int32())}, {"expanTimes", NetType::int32()}});
	uint32_t o = b.begin(NetType::gameClass("TileSave"), this);
	std::vector<nrbf::Value> items;
	for (const auto& tile : tileList)
		items.push_back(TileValue(b, tile));
	nrbf::Value list = b.list(kTileInfo, std::move(items));
	nrbf::Value decorate = SaveShapes::Ints(b, curDecorate);
	b.finish(o, {list, decorate, nrbf::Value::int32(expanTimes)});
	return nrbf::Value::object(o);
}

void TileSave::Decode(GraphReader& r, uint32_t o)
{
	tileList.clear();
	if (auto items = r.list(r.member(o, "tileList"), kTileInfo, "TileSave.tileList")) {
		for (const nrbf::Value& x : *items) {
			auto t = r.object(x, kTileInfo, "TileSave.tileList");
			if (!t) {
				// A null entry keeps its place so that Validate can name its index.
				tileList.push_back(nullptr);
				continue;
			}
			if (auto* known = r.recall<std::shared_ptr<TileInfo>>(*t)) {
				tileList.push_back(*known);
				continue;
			}
			// A deque does not move its elements when it grows at the end, so the address given to
			// remember stays valid while later tiles are added.
			std::shared_ptr<TileInfo>& tile = tiles.emplace_back(std::make_shared<TileInfo>());
			r.remember(*t, &tile);
			tile->posArray = SaveShapes::ReadInts(r, r.member(*t, "posArray"), "TileSave.tileList.posArray");
			tile->Id = r.int32(*t, "Id");
			tile->type = static_cast<TileType>(r.enumValue(*t, "type", kTileType));
			tile->hero = SaveShapes::ReadHero(r, kept, r.member(*t, "hero"), "TileSave.tileList.hero");
			tile->item = SaveShapes::ReadItem(r, kept, r.member(*t, "item"), "TileSave.tileList.item");
			tileList.push_back(tile);
		}
	} else {
		r.fail("TileSave.tileList: holds null");
	}
	curDecorate = SaveShapes::ReadInts(r, r.member(o, "curDecorate"), "TileSave.curDecorate");
	expanTimes = r.int32(o, "expanTimes");
}

std::string TileSave::Validate() const
{
	if (expanTimes < 0)
		return "expanTimes is " + std::to_string(expanTimes) + ", below 0";
	// MendOffice swaps entries 0 and 1 without a size test of its own.
	if (curDecorate.size() != 2)
		return "curDecorate has " + std::to_string(curDecorate.size()) + " ids, not 2";
	for (int32_t id : curDecorate)
		if (!ItemData::Instance().dic.contains(id))
			return "curDecorate: the item " + std::to_string(id) + " is not in the item table";
	for (std::size_t i = 0; i < tileList.size(); ++i) {
		const std::shared_ptr<TileInfo>& tile = tileList[i];
		std::string at = "tileList[" + std::to_string(i) + "]";
		if (!tile)
			return at + " holds null";
		if (tile->posArray.size() != 3)
			return at + ".posArray has " + std::to_string(tile->posArray.size()) + " numbers, not 3";
		if (tile->type == TileType::hero) {
			// Id and the held object must agree, since CrossCheck looks up the roster by Id and
			// then compares the object.
			if (!tile->hero || tile->hero->id != tile->Id)
				return at + " names the streamer " + std::to_string(tile->Id) + " but holds another";
			if (!HeroData::Instance().dic.contains(tile->Id))
				return at + ": the streamer " + std::to_string(tile->Id) + " is not in the streamer table";
		} else if (tile->type == TileType::item) {
			if (!tile->item || tile->item->id != tile->Id)
				return at + " names the item " + std::to_string(tile->Id) + " but holds another";
			if (!ItemData::Instance().dic.contains(tile->Id))
				return at + ": the item " + std::to_string(tile->Id) + " is not in the item table";
		} else {
			return at + ".type is " + std::to_string(static_cast<int32_t>(tile->type)) + ", not a streamer or item";
		}
	}
	return {};
}

OfficeCheck::Office TileSave::Describe(const BagSave* bag, std::map<int32_t, int32_t>& inUse) const
{
	// The result points into this record and the caller's map instead of copying them, so it must
	// not outlive either.
	OfficeCheck::Office office;
	office.tiles = &tileList;
	office.decorate = &curDecorate;
	office.expanTimes = expanTimes;
	const auto& rows = TileExpanData::Instance().dic;
	// Counts unbroken ids upward: starting from 0, a table with rows 1, 2, 3 and 5 gives 3.
	while (rows.contains(office.expanRows + 1))
		++office.expanRows;
	office.itemType = [](int32_t id) {
		const ItemInfo* row = ItemData::Instance().dic.find(id);
		return row ? row->type : 0;
	};
	// Without a bag the office gets no in-use table; a null record in the bag counts as 0 units.
	if (bag) {
		inUse.clear();
		for (const auto& [id, record] : bag->itemOnUse)
			inUse[id] = record ? record->useNums : 0;
		office.inUse = &inUse;
	}
	return office;
}

std::vector<std::string> TileSave::Mend(const std::vector<ISaveConfig*>& records)
{
	BagSave* bag = Find<BagSave>(records);
	// The repair comes first, so a streamer whose last tile is dropped here counts as not placed
	// below and loses its codex sets in the same pass.
	std::vector<std::string> notes = MendOffice(bag);
	// The codex sets a streamer carries are the office's to work out: one that is not in the
	// office, or any while the codex is closed, carries none (the rebuild never touches them,
	// so a stale set would stay a bonus for good).
	const ArchiveSave* codex = Find<ArchiveSave>(records);
	const bool closed = codex && !codex->IsUnLockArchive;
	if (bag) {
		for (const auto& [id, held] : bag->heroDic) {
			// A named copy: clang 14 cannot capture a structured binding.
			Hero* hero = held.get();
			if (!hero || hero->activeArchives.empty())
				continue;
			bool placed = std::any_of(tileList.begin(), tileList.end(),
				[hero](const std::shared_ptr<TileInfo>& tile) { return tile && tile->hero.get() == hero; });
			if (closed || !placed)
				hero->activeArchives.clear();
		}
	}
	return notes;
}

std::vector<std::string> TileSave::MendOffice(BagSave* bag)
{
	std::map<int32_t, int32_t> inUse;
	OfficeCheck::Office office = Describe(bag, inUse);
	std::vector<OfficeCheck::Fault> faults = OfficeCheck::Faults(office);
	if (faults.empty())
		return {};
	std::optional<OfficeCheck::Repair> repair = OfficeCheck::Plan(office, faults);
	// Without a plain repair the file is refused whole by CrossCheck.
	if (!repair || (!repair->toBag.empty() && !bag))
		return {};

	if (repair->swapDecoration)
		std::swap(curDecorate[0], curDecorate[1]);
	// Each index applies to the list as the earlier drops left it: from A B C D, 3 then 1 leaves A
	// C, but 1 then 3 would run past the end.
	for (int index : repair->dropTiles) {
		// This copy keeps the tile alive after the erase, for the streamer tests that follow.
		std::shared_ptr<TileInfo> dropped = tileList[static_cast<std::size_t>(index)];
		tileList.erase(tileList.begin() + index);
		if (dropped->type != TileType::hero || !dropped->hero)
			continue;
		bool elsewhere = std::any_of(tileList.begin(), tileList.end(),
			[&](const std::shared_ptr<TileInfo>& tile) { return tile && tile->hero == dropped->hero; });
		if (!elsewhere)
			dropped->hero->isLiving = false;
	}
	for (const auto& [id, units] : repair->toBag) {
		std::shared_ptr<Item>* used = bag->itemOnUse.find(id);
		if (!used || !*used)
			continue;
		// The copy keeps the item alive if the erase below removes its entry, after which the
		// pointer from find can no longer be used.
		std::shared_ptr<Item> record = *used;
		record->useNums -= units;
		if (record->useNums <= 0)
			bag->itemOnUse.erase(id);
		// With 3 in use and 2 units returned, 1 stays in use and nums gains 2. If the bag holds no
		// such item, the in-use record itself goes into itemDic with nums 2, so both tables then
		// share one object.
		if (std::shared_ptr<Item>* held = bag->itemDic.find(id); held && *held) {
			(*held)->nums += units;
		} else {
			record->nums = units;
			bag->itemDic.insert(id, record);
		}
	}
	return repair->notes;
}

std::string TileSave::CrossCheck(const std::vector<const ISaveConfig*>& records) const
{
	const BagSave* bag = Find<BagSave>(records);
	std::map<int32_t, int32_t> inUse;
	// The rules run afresh on the records as they now stand, so a fault that Mend left alone
	// refuses the file here, with the first one as the reason.
	std::vector<OfficeCheck::Fault> faults = OfficeCheck::Faults(Describe(bag, inUse));
	if (!faults.empty())
		return "the office cannot be rebuilt as stored: " + faults.front().text;
	if (!bag)
		return {};
	for (std::size_t i = 0; i < tileList.size(); ++i) {
		const TileInfo& tile = *tileList[i];
		if (tile.type != TileType::hero)
			continue;
		// The same id is not enough: a separate copy would let the office and the roster change
		// different objects.
		const std::shared_ptr<Hero>* held = bag->heroDic.find(tile.Id);
		if (!held || held->get() != tile.hero.get())
			return "tileList[" + std::to_string(i) + "] places the streamer " + std::to_string(tile.Id) +
				", who is not the roster's";
	}
	return {};
}

void TileSave::Read()
{
	MapManager* map = SaveLinks::Get().OfficeToLoad();
	if (!map) {
		LogUtil::Warning("Save", "the office record has no office to go to");
		return;
	}
	std::string error;
	// The move gives the tiles away, so the list needs another Write or Decode before it is used
	// again. A failed load is only logged.
	if (!map->LoadSaved(std::move(tileList), curDecorate, expanTimes, error))
		LogUtil::Warning("Save", error);
}

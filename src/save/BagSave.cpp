/*
 * Carries the player's currencies, items and streamers between the item and hero managers and a
 * save graph. Each streamer's numbers travel apart from the streamer, as a snapshot in
 * attributeData under the same key. Write takes the snapshots from the live heroes, Encode and
 * Decode turn the record into a graph and back, and Validate ties each roster entry to its
 * snapshot. Read then hands the dictionaries to the managers and rebuilds each hero's attribute
 * object from its snapshot. It dereferences heroes without a null check, so Validate has to come
 * before it.
 */
#include "save/BagSave.h"

#include "core/LogUtil.h"
#include "data/HeroData.h"
#include "data/ItemData.h"
#include "economy/ItemManager.h"
#include "hero/HeroManager.h"
#include "save/SaveLinks.h"
#include "save/SavedHero.h"

namespace {

constexpr std::string_view kTag = "Save";

// Checks one dictionary entry and returns the first problem, or empty text. The key has to equal
// the item's own id: an item with id 7 under key 5 in itemDic gives "itemDic[5] holds the item 7".
std::string ItemProblem(const std::string& where, int32_t key, const std::shared_ptr<Item>& item)
{
	std::string at = where + "[" + std::to_string(key) + "]";
	if (!item)
		return at + " holds null";
	if (item->id != key)
		return at + " holds the item " + std::to_string(item->id);
	if (!ItemData::Instance().dic.contains(item->id))
		return at + ": the item " + std::to_string(item->id) + " is not in the item table";
	if (item->nums < 0 || item->useNums < 0 || item->gotOrder < 0)
		return at + ": a count below 0";
	return {};
}

// Looks at the keys only; the numbers stored under them are not judged here.
std::string AttributeProblem(const std::string& at, const platform::OrderedMap<Idiosyncrasy, float>& map)
{
	for (const auto& [attribute, value] : map)
		if (!SavedHero::IsAttribute(static_cast<int32_t>(attribute)))
			return at + " names the attribute " + std::to_string(static_cast<int32_t>(attribute));
	return {};
}

// The key has to equal the hero's id, because Read finds the snapshot by key and the table row by
// id.
std::string HeroProblem(int32_t key, const std::shared_ptr<Hero>& hero)
{
	std::string at = "heroDic[" + std::to_string(key) + "]";
	if (!hero)
		return at + " holds null";
	if (hero->id != key)
		return at + " holds the streamer " + std::to_string(hero->id);
	return SavedHero::Problem(at, *hero);
}

} // namespace

void BagSave::Write()
{
	ItemManager* items = SaveLinks::Get().itemMgr;
	HeroManager* heroes = SaveLinks::Get().heroMgr;
	if (items) {
		currencyDic = items->currencyDic;
		itemDic = items->itemGotDic;
		itemOnUse = items->itemOnUse;
		itemExpan = items->itemExpanTimes;
	}
	// The snapshots below are built from the record's heroDic, so the roster has to be copied
	// first.
	if (heroes)
		heroDic = heroes->heroDic;
	// Clearing a filled dictionary counts as a change and keeps its buckets.
	if (!attributeData.empty())
		++attributeShape.version;
	attributeData.clear();
	// A hero without an attribute object gets no snapshot, and Validate refuses a roster entry
	// that lacks one.
	for (const auto& [key, hero] : heroDic)
		if (hero && hero->heroAttribute)
			attributeData.insert(key, hero->heroAttribute->OutAttribute());
	int32_t count = static_cast<int32_t>(attributeData.size());
	// Each insertion counts as one change, on top of the one for clearing. Writing three snapshots
	// over a filled dictionary therefore raises the version by 1 + 3 = 4.
	attributeShape.version += count;
	// The larger size wins, so the recorded bucket count never shrinks when there are fewer
	// snapshots than at an earlier Write.
	attributeShape.hashSize = std::max(attributeShape.hashSize, DictionaryShape::grownHashSize(count));
}

nrbf::Value BagSave::Encode(GraphBuilder& b) const
{
	SaveShapes::Declare(b);
	b.declare("BagSave", {{"currencyDic", NetType::dictionaryOf(NetType::int32(), SaveShapes::kItem)},
		{"itemDic", NetType::dictionaryOf(NetType::int32(), SaveShapes::kItem)},
		{"heroDic", NetType::dictionaryOf(NetType::int32(), SaveShapes::kHero)},
		{"attributeData", NetType::dictionaryOf(NetType::int32(), SaveShapes::kAttributeData)},
		{"itemOnUse", NetType::dictionaryOf(NetType::int32(), SaveShapes::kItem)},
		{"heroWorkingList", NetType::listOf(SaveShapes::kHero)}, {"itemExpan", NetType::int32()}});
	uint32_t o = b.begin(NetType::gameClass("BagSave"), this);
	nrbf::Value currencies = SaveShapes::ItemDic(b, currencyDic);
	nrbf::Value items = SaveShapes::ItemDic(b, itemDic);
	// Keys and values are pushed in turn from this mark on, and dictionaryFrom builds the
	// dictionary from them. The snapshots use the same mark again, which relies on the hero pairs
	// having been taken off by then.
	std::size_t mark = b.mark();
	for (const auto& [key, hero] : heroDic) {
		b.push(nrbf::Value::int32(key));
		b.push(SaveShapes::HeroValue(b, hero));
	}
	nrbf::Value heroValue = b.dictionaryFrom(NetType::int32(), SaveShapes::kHero, mark);
	for (const auto& [key, data] : attributeData) {
		b.push(nrbf::Value::int32(key));
		b.push(SaveShapes::AttributeValue(b, data));
	}
	// Works on a copy because Encode is const. An empty dictionary with no buckets on record is
	// written with the default shape; one that was emptied but has buckets keeps its recorded
	// shape.
	DictionaryShape shape = attributeShape;
	if (shape.hashSize == 0 && attributeData.empty())
		shape = {};
	nrbf::Value snapshotValue = b.dictionaryFrom(NetType::int32(), SaveShapes::kAttributeData, mark, shape);
	nrbf::Value inUse = SaveShapes::ItemDic(b, itemOnUse);
	std::vector<nrbf::Value> working;
	for (const auto& hero : heroWorkingList)
		working.push_back(SaveShapes::HeroValue(b, hero));
	nrbf::Value workingValue = b.list(SaveShapes::kHero, std::move(working));
	// The order has to match the BagSave fields declared above, with the snapshots between the
	// roster and the items in use.
	b.finish(o, {currencies, items, heroValue, snapshotValue, inUse, workingValue, nrbf::Value::int32(itemExpan)});
	return nrbf::Value::object(o);
}

void BagSave::Decode(GraphReader& r, uint32_t o)
{
	currencyDic = SaveShapes::ReadItemDic(r, kept, r.member(o, "currencyDic"), "BagSave.currencyDic");
	itemDic = SaveShapes::ReadItemDic(r, kept, r.member(o, "itemDic"), "BagSave.itemDic");
	heroDic.clear();
	if (auto pairs = r.dictionary(r.member(o, "heroDic"), NetType::int32(), SaveShapes::kHero, "BagSave.heroDic")) {
		for (const auto& [k, x] : *pairs) {
			int32_t key = r.asInt32(k, "BagSave.heroDic");
			// insert returns false for a key that is already there, which is how a repeated key in
			// the graph is noticed. The failure is reported and the loop goes on.
			if (!heroDic.insert(key, SaveShapes::ReadHero(r, kept, x, "BagSave.heroDic")))
				r.fail("BagSave.heroDic: the key " + std::to_string(key) + " stands twice");
		}
	} else {
		r.fail("BagSave.heroDic: holds null");
	}
	attributeData.clear();
	if (auto pairs = r.dictionary(
			r.member(o, "attributeData"), NetType::int32(), SaveShapes::kAttributeData, "BagSave.attributeData")) {
		for (const auto& [k, x] : *pairs) {
			int32_t key = r.asInt32(k, "BagSave.attributeData");
			if (!attributeData.insert(key, SaveShapes::ReadAttribute(r, x, "BagSave.attributeData")))
				r.fail("BagSave.attributeData: the key " + std::to_string(key) + " stands twice");
		}
	} else {
		r.fail("BagSave.attributeData: holds null");
	}
	itemOnUse = SaveShapes::ReadItemDic(r, kept, r.member(o, "itemOnUse"), "BagSave.itemOnUse");
	heroWorkingList.clear();
	if (auto items = r.list(r.member(o, "heroWorkingList"), SaveShapes::kHero, "BagSave.heroWorkingList"))
		for (const nrbf::Value& x : *items)
			heroWorkingList.push_back(SaveShapes::ReadHero(r, kept, x, "BagSave.heroWorkingList"));
	itemExpan = r.int32(o, "itemExpan");
}

std::string BagSave::Validate() const
{
	for (const auto& [key, item] : currencyDic) {
		if (std::string problem = ItemProblem("currencyDic", key, item); !problem.empty())
			return problem;
		// Both ends are included: kViews and kExp are themselves valid currency keys.
		if (key < ItemManager::kViews || key > ItemManager::kExp)
			return "currencyDic[" + std::to_string(key) + "] is not a currency";
	}
	for (const auto& [key, item] : itemDic)
		if (std::string problem = ItemProblem("itemDic", key, item); !problem.empty())
			return problem;
	for (const auto& [key, item] : itemOnUse)
		if (std::string problem = ItemProblem("itemOnUse", key, item); !problem.empty())
			return problem;
	if (itemExpan < 0)
		return "itemExpan is " + std::to_string(itemExpan) + ", below 0";
	for (const auto& [key, hero] : heroDic) {
		if (std::string problem = HeroProblem(key, hero); !problem.empty())
			return problem;
		std::string at = "attributeData[" + std::to_string(key) + "]";
		// find gives null for a missing key, so this test has to stand before the checks that read
		// the snapshot.
		const AttributeData* data = attributeData.find(key);
		if (!data)
			return "the streamer " + std::to_string(key) + " has no attribute snapshot";
		if (data->id != key)
			return at + " holds the numbers of " + std::to_string(data->id);
		if (data->level < 1 || data->level > 100)
			return at + ".level is " + std::to_string(data->level) + ", not 1..100";
		if (data->quality < 1 || data->quality > 5)
			return at + ".quality is " + std::to_string(data->quality) + ", not 1..5";
		if (data->views < 0)
			return at + ".views is below 0";
		if (std::string problem = AttributeProblem(at + ".attribute", data->attribute); !problem.empty())
			return problem;
		if (std::string problem = AttributeProblem(at + ".maxAttribute", data->maxAttribute); !problem.empty())
			return problem;
	}
	// Membership goes by id, not by pointer, and a null entry is let through.
	for (const auto& hero : heroWorkingList)
		if (hero && !heroDic.contains(hero->id))
			return "heroWorkingList holds a streamer outside the roster";
	return {};
}

void BagSave::Read()
{
	ItemManager* items = SaveLinks::Get().itemMgr;
	HeroManager* heroes = SaveLinks::Get().heroMgr;
	// Both managers are needed before anything is moved, so a missing one leaves the other
	// untouched and the record whole.
	if (!items || !heroes) {
		LogUtil::Warning(kTag, "the bag record has no manager to go to");
		return;
	}
	items->currencyDic = std::move(currencyDic);
	items->itemGotDic = std::move(itemDic);
	items->itemExpanTimes = itemExpan;
	// The lists are rebuilt after the dictionaries and the expansion count are in place, so that
	// they come from the loaded values; DicToList follows heroDic for the same reason.
	items->RebuildLists();
	heroes->heroDic = std::move(heroDic);
	heroes->DicToList();
	items->itemOnUse = std::move(itemOnUse);
	for (const auto& [key, hero] : heroes->heroDic) {
		// The snapshots are dropped below: each is moved, not copied.
		AttributeData* saved = attributeData.find(key);
		AttributeData data = saved ? std::move(*saved) : AttributeData{};
		// A table row may have gained an attribute since the save: it starts
		// at 0 with the table's base as its limit.
		if (const HeroInfo* row = heroes->itemDic.find(hero->id)) {
			// The two maps are filled independently. If the row lists attributes 1 and 2, the
			// snapshot holds only 1 and the table's base for 2 is 30, then 2 gets the value 0 and
			// the limit 30. Without a base in attributeDic the limit is 0 too. Attributes already
			// saved keep their numbers.
			for (int32_t a : row->attributeList) {
				auto attribute = static_cast<Idiosyncrasy>(a);
				if (!data.attribute.contains(attribute))
					data.attribute.insert(attribute, 0.0f);
				if (!data.maxAttribute.contains(attribute)) {
					const float* base = row->attributeDic.find(a);
					data.maxAttribute.insert(attribute, base ? *base : 0.0f);
				}
			}
		}
		auto attribute = std::make_shared<HeroAttribute>(hero->id);
		// The gaps have to be filled before this call, because it is what passes the snapshot to
		// the new attribute object.
		attribute->LoadAttribute(data);
		hero->heroAttribute = attribute;
		SavedHero::AdoptSkill(*hero);
		// Init comes last, when the hero already has its loaded attributes and AdoptSkill has run.
		hero->Init();
	}
	// What remains are moved-from snapshots, which must not be read or encoded again.
	attributeData.clear();
}

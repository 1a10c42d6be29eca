/*
 * Turns items, streamers, skills, talents and their tables into graph values and reads them back.
 * Objects held by shared pointer are written once per address and met again through known(); on
 * reading, remember() and recall() restore the same sharing, with Kept holding what was made.
 * Plain structs are written by value wherever they occur. Declare fixes the member order, and the
 * values handed to structValue and finish must follow it, while reading goes by member name. Read
 * faults are recorded in the reader and do not stop the read, so a result counts only if the
 * reader has no failure.
 */
#include "save/SaveShapes.h"

#include "save/SavedArchive.h"

#include <span>

namespace {

const NetType kInt = NetType::int32();
const NetType kFloat = NetType::single();
const NetType kText = NetType::string();
const NetType kInts = NetType::arrayOf(NetType::int32());
// The 2 is the number of dimensions: a value of this type is stored with two lengths, such as {2,
// 2} for a streamer's reward.
const NetType kIntGrid = NetType::arrayOf(NetType::int32(), 2);
const NetType kFloatGrid = NetType::arrayOf(NetType::single(), 2);
const NetType kBools = NetType::arrayOf(NetType::boolean());
const NetType kItemType = NetType::gameEnum("ItemType");
const NetType kItemBuffType = NetType::gameEnum("ItemBuffType");
const NetType kValueType = NetType::gameEnum("ValueType");
const NetType kPlatformType = NetType::gameEnum("PlatformType");
const NetType kSexType = NetType::gameEnum("SexType");
const NetType kCharcterType = NetType::gameEnum("CharcterType");
const NetType kItemBuffInfo = NetType::gameStruct("ItemBuffInfo");
const NetType kHeroInfo = NetType::gameStruct("HeroInfo");
const NetType kHeroLiveInfo = NetType::gameStruct("HeroLiveInfo");
const NetType kTalentInfo = NetType::gameStruct("TalentInfo");
const NetType kDanmakuSpecialization = NetType::gameStruct("DanmakuSpecialization");
const NetType kSkill = NetType::gameClass("Skill");
const NetType kSkillInfo = NetType::gameStruct("SkillInfo");
const NetType kSkillType = NetType::gameEnum("SkillType");
const NetType kArchive = NetType::gameClass("Archive");

// These names and the pointers in ExLists must stay in the same order. Declare and ReadExData go
// by the names, ExDataValue by the pointers, so swapping two entries in one of them alone would
// save one list under another's name.
const char* const kExLists[] = {"attackLiveEx", "attackBossEx", "damageLiveEx", "damageBossEx", "natureReward",
	"natureoffReward", "liveReward", "bossReward", "battleHeroCount", "bossBattleCount", "danmakuCount"};

// Gives the lists by address so that one loop can fill or write them all. The pointers lead into d
// and are good only while d lives.
std::vector<TalentExData::TalentList*> ExLists(TalentExData& d)
{
	return {&d.attackLiveEx, &d.attackBossEx, &d.damageLiveEx, &d.damageBossEx, &d.natureReward, &d.natureoffReward,
		&d.liveReward, &d.bossReward, &d.battleHeroCount, &d.bossBattleCount, &d.danmakuCount};
}

nrbf::Value I(int32_t v)
{
	return nrbf::Value::int32(v);
}

// Every item and streamer holds an array of attributes: its type is made once
// rather than copied for each.
const NetType& ArrayOf(const NetType& type, NetType& made)
{
	// Made at the first call, because kIdiosyncrasy is defined further down and is initialised
	// after the constants above.
	static const NetType attributes = NetType::arrayOf(SaveShapes::kIdiosyncrasy);
	if (type == SaveShapes::kIdiosyncrasy)
		return attributes;
	// Any other type is built in the caller's variable, and the reference returned points there,
	// so `made` has to outlive its use.
	made = NetType::arrayOf(type);
	return made;
}

// Pushes the values onto the builder's stack and lets arrayFrom gather what lies above the mark:
// {3, 7} pushes two enum values and gives an array of length 2. An empty span gives an array of
// length 0.
nrbf::Value EnumArray(GraphBuilder& b, const NetType& type, std::span<const int32_t> values)
{
	std::size_t mark = b.mark();
	for (int32_t v : values)
		b.push(b.enumValue(type, v));
	NetType made;
	return b.arrayFrom(ArrayOf(type, made), mark);
}

nrbf::Value IntArray(GraphBuilder& b, std::span<const int32_t> values)
{
	std::size_t mark = b.mark();
	for (int32_t v : values)
		b.push(I(v));
	return b.arrayFrom(kInts, mark);
}

// Returns an empty vector when the reader yields no array, so a caller that needs a certain length
// has to check it, as ReadHero does for bossAttribute.
std::vector<int32_t> ReadEnumArray(GraphReader& r, const NetType& type, const nrbf::Value& v, const std::string& where)
{
	std::vector<int32_t> out;
	NetType made;
	if (auto e = r.arrayOf(v, ArrayOf(type, made), where)) {
		out.reserve(e->size());
		for (const nrbf::Value& x : *e)
			out.push_back(r.asEnum(x, type, where));
	}
	return out;
}

// The attribute array is built first and then placed fourth, where Declare has "idiosyncrasy". The
// position in the braces decides the member, not the order of building.
nrbf::Value ItemBuffInfoValue(GraphBuilder& b, const ItemBuffInfo& info)
{
	nrbf::Value attributes = EnumArray(b, SaveShapes::kIdiosyncrasy, info.idiosyncrasy);
	return b.structValue(kItemBuffInfo, {I(info.id), b.enumValue(kItemBuffType, info.buffType), I(info.reward),
		attributes, b.enumValue(kValueType, info.ValueType), I(info.intValue), nrbf::Value::single(info.floatValue)});
}

// If the reader yields no struct, the default ItemBuffInfo is returned unchanged.
ItemBuffInfo ReadItemBuffInfo(GraphReader& r, const nrbf::Value& v, const std::string& where)
{
	ItemBuffInfo info;
	if (auto o = r.asStruct(v, kItemBuffInfo, where)) {
		info.id = r.int32(*o, "id");
		info.buffType = r.enumValue(*o, "buffType", kItemBuffType);
		info.reward = r.int32(*o, "reward");
		info.idiosyncrasy = ReadEnumArray(r, SaveShapes::kIdiosyncrasy, r.member(*o, "idiosyncrasy"), where);
		info.ValueType = r.enumValue(*o, "ValueType", kValueType);
		info.intValue = r.int32(*o, "intValue");
		info.floatValue = r.single(*o, "floatValue");
	}
	return info;
}

// Writes the attributes twice over, as a dictionary with their values and as a plain list, since
// attributeDic and attributeList are separate members and either may hold what the other lacks.
nrbf::Value HeroInfoValue(GraphBuilder& b, const HeroInfo& info)
{
	nrbf::Value name = b.string(info.name);
	nrbf::Value des = b.string(info.des);
	std::size_t mark = b.mark();
	// Each entry pushes a key and then its value, so three attributes put six values above the
	// mark for dictionaryFrom to pair up.
	for (const auto& [attribute, value] : info.attributeDic) {
		b.push(b.enumValue(SaveShapes::kIdiosyncrasy, attribute));
		b.push(nrbf::Value::single(value));
	}
	nrbf::Value dic = b.dictionaryFrom(SaveShapes::kIdiosyncrasy, kFloat, mark);
	// The same mark serves again: this works only because dictionaryFrom has taken its values off
	// the stack. Anything left there would end up in the list too.
	for (int32_t attribute : info.attributeList)
		b.push(b.enumValue(SaveShapes::kIdiosyncrasy, attribute));
	nrbf::Value list = b.listFrom(SaveShapes::kIdiosyncrasy, mark);
	nrbf::Value url = b.string(info.url);
	nrbf::Value portrait = b.string(info.portrait);
	return b.structValue(kHeroInfo, {I(info.id), name, des, I(info.level), I(info.attack), dic, list,
		b.enumValue(kPlatformType, info.type), I(info.skill), url, portrait});
}

// Texts stored as null come back as empty strings, so the two can no longer be told apart in
// memory.
HeroInfo ReadHeroInfo(GraphReader& r, const nrbf::Value& v, const std::string& where)
{
	HeroInfo info;
	auto o = r.asStruct(v, kHeroInfo, where);
	if (!o)
		return info;
	info.id = r.int32(*o, "id");
	info.name = r.string(*o, "name").value_or("");
	info.des = r.string(*o, "des").value_or("");
	info.level = r.int32(*o, "level");
	info.attack = r.int32(*o, "attack");
	// A second entry with the same key makes insert return false and fails the read, rather than
	// quietly dropping one of the two values. If no dictionary is returned, the map stays empty
	// and no failure is added here.
	if (auto pairs = r.dictionary(r.member(*o, "attributeDic"), SaveShapes::kIdiosyncrasy, kFloat, where))
		for (const auto& [k, x] : *pairs)
			if (!info.attributeDic.insert(r.asEnum(k, SaveShapes::kIdiosyncrasy, where), r.asSingle(x, where)))
				r.fail(where + ".attributeDic: a key stands twice");
	if (auto items = r.listOf(r.member(*o, "attributeList"), SaveShapes::kIdiosyncrasy, where))
		for (const nrbf::Value& x : *items)
			info.attributeList.push_back(r.asEnum(x, SaveShapes::kIdiosyncrasy, where));
	info.type = r.enumValue(*o, "type", kPlatformType);
	info.skill = r.int32(*o, "skill");
	info.url = r.string(*o, "url").value_or("");
	info.portrait = r.string(*o, "portrait").value_or("");
	return info;
}

nrbf::Value HeroLiveValue(GraphBuilder& b, const HeroLiveInfo& info)
{
	return b.structValue(kHeroLiveInfo,
		{I(info.id), I(info.reward), I(info.intervalTime), I(info.inital), I(info.increment), I(info.upInterval)});
}

// Reads by member name, so only the names must agree with Declare here; the order of these lines
// is free.
HeroLiveInfo ReadHeroLive(GraphReader& r, const nrbf::Value& v, const std::string& where)
{
	HeroLiveInfo info;
	if (auto o = r.asStruct(v, kHeroLiveInfo, where)) {
		info.id = r.int32(*o, "id");
		info.reward = r.int32(*o, "reward");
		info.intervalTime = r.int32(*o, "intervalTime");
		info.inital = r.int32(*o, "inital");
		info.increment = r.int32(*o, "increment");
		info.upInterval = r.int32(*o, "upInterval");
	}
	return info;
}

// The finished arrays for cost and skill come from SaveShapes::Ints, so empty vectors are written
// as arrays of length 0, not as null.
nrbf::Value TalentInfoValue(GraphBuilder& b, const TalentInfo& info)
{
	nrbf::Value name = b.string(info.name);
	nrbf::Value desc = b.string(info.desc);
	nrbf::Value effect = b.string(info.effectDes);
	nrbf::Value cost = SaveShapes::Ints(b, info.cost);
	nrbf::Value skill = SaveShapes::Ints(b, info.skill);
	return b.structValue(kTalentInfo, {I(info.id), name, desc, effect, I(info.maxLevel), cost, skill});
}

// A null cost or skill array is read as an empty vector and adds no failure here, unlike the lists
// in ReadExData, where null is refused.
TalentInfo ReadTalentInfo(GraphReader& r, const nrbf::Value& v, const std::string& where)
{
	TalentInfo info;
	if (auto o = r.asStruct(v, kTalentInfo, where)) {
		info.id = r.int32(*o, "id");
		info.name = r.string(*o, "name").value_or("");
		info.desc = r.string(*o, "desc").value_or("");
		info.effectDes = r.string(*o, "effectDes").value_or("");
		info.maxLevel = r.int32(*o, "maxLevel");
		info.cost = SaveShapes::ReadInts(r, r.member(*o, "cost"), where + ".cost");
		info.skill = SaveShapes::ReadInts(r, r.member(*o, "skill"), where + ".skill");
	}
	return info;
}

// A fixed-size grid from a stored array, which must have exactly that shape.
template <std::size_t Rows, std::size_t Cols, class T, class Take>
std::array<std::array<T, Cols>, Rows> ReadGrid(
	GraphReader& r, const NetType& type, const nrbf::Value& v, const std::string& where, Take take)
{
	// Starts as all zeros, and that is what a caller gets back after either failure below.
	std::array<std::array<T, Cols>, Rows> grid{};
	std::span<const int32_t> lengths;
	auto e = r.arrayOf(v, type, where, &lengths);
	if (!e) {
		r.fail(where + ": holds null");
		return grid;
	}
	// Comparing both lengths matters because the element count alone is not enough: for a 5 x 2
	// grid, a stored 2 x 5 array also has ten elements but would land in the wrong cells. It also
	// guarantees that the loop below stays inside the stored elements.
	if (lengths.size() != 2 || lengths[0] != static_cast<int32_t>(Rows) || lengths[1] != static_cast<int32_t>(Cols)) {
		r.fail(where + ": not a " + std::to_string(Rows) + " x " + std::to_string(Cols) + " grid");
		return grid;
	}
	// Elements are stored row by row. With two columns, element 7 goes to row 7 / 2 = 3 and column
	// 7 % 2 = 1.
	for (std::size_t i = 0; i < Rows * Cols; ++i)
		grid[i / Cols][i % Cols] = take((*e)[i]);
	return grid;
}

} // namespace

SaveShapes::Place::Place(const std::string& holder) : holder_(holder) {}

// Joins holder, member and `more` in one buffer that is used again by every call, which saves a
// new string for each member. The reference returned shows the new text after the next call, so a
// caller may keep it only until then: with holder "a", at(".info") gives "a.info".
const std::string& SaveShapes::Place::operator()(std::string_view member, std::string_view more)
{
	text_.assign(holder_);
	text_ += member;
	text_ += more;
	return text_;
}

// The gameClass types here are written with begin and finish and can be shared between holders;
// the gameStruct types go through structValue and have no identity of their own.
const NetType SaveShapes::kItem = NetType::gameClass("Item");
const NetType SaveShapes::kHero = NetType::gameClass("Hero");
const NetType SaveShapes::kTalent = NetType::gameClass("Talent");
const NetType SaveShapes::kTalentExData = NetType::gameClass("TalentExData");
const NetType SaveShapes::kItemInfo = NetType::gameStruct("ItemInfo");
const NetType SaveShapes::kAttributeData = NetType::gameStruct("AttributeData");
const NetType SaveShapes::kIdiosyncrasy = NetType::gameEnum("Idiosyncrasy");

// Tells the builder the members of every type used here, in the order their values are later
// given. A new member has to be added here, at the same position in the matching value method, and
// in the read method.
void SaveShapes::Declare(GraphBuilder& b)
{
	// Several records declare these; a kept builder has them from the last
	// save already.
	if (b.declares("TalentExData"))
		return;
	SavedArchive::Declare(b);
	// Stands for each dictionary from attribute to float: attributeDic, attribute and
	// maxAttribute. ValueMap and HeroInfoValue write with the same key and value types.
	NetType valueMap = NetType::dictionaryOf(kIdiosyncrasy, kFloat);
	b.declare("ItemInfo", {{"id", kInt}, {"name", kText}, {"price", kInt}, {"des", kText}, {"url", kText},
		{"quality", kInt}, {"isInBag", kInt}, {"buffId", kInt}, {"skillDes", kText}, {"type", kItemType}});
	b.declare("ItemBuffInfo", {{"id", kInt}, {"buffType", kItemBuffType}, {"reward", kInt},
		{"idiosyncrasy", NetType::arrayOf(kIdiosyncrasy)}, {"ValueType", kValueType}, {"intValue", kInt},
		{"floatValue", kFloat}});
	b.declare("Item", {{"info", kItemInfo}, {"buffInfo", kItemBuffInfo}, {"id", kInt}, {"price", kInt},
		{"gotOrder", kInt}, {"nums", NetType::int64()}, {"useNums", kInt}});
	b.declare("HeroInfo", {{"id", kInt}, {"name", kText}, {"des", kText}, {"level", kInt}, {"attack", kInt},
		{"attributeDic", valueMap}, {"attributeList", NetType::listOf(kIdiosyncrasy)}, {"type", kPlatformType},
		{"skill", kInt}, {"url", kText}, {"portrait", kText}});
	b.declare("HeroLiveInfo", {{"id", kInt}, {"reward", kInt}, {"intervalTime", kInt}, {"inital", kInt},
		{"increment", kInt}, {"upInterval", kInt}});
	b.declare("SkillInfo", {{"id", kInt}, {"name", kText}, {"des", kText}, {"cd", kInts}, {"type", kSkillType},
		{"buffId", kInt}});
	// The level member takes its name from kSkillLevel, which ReadSkill also looks for first.
	b.declare("Skill", {{"skillId", kInt}, {"heroId", kInt}, {"SkillInfo", kSkillInfo},
		{std::string(kSkillLevel), kInt}, {"_leftTime", kFloat}, {"isReady", NetType::boolean()}});
	b.declare("Hero", {{"id", kInt}, {"info", kHeroInfo}, {"liveInfo", kHeroLiveInfo}, {"sex", kSexType},
		{"platform", kText}, {"getOrder", kInt}, {"reward", kIntGrid}, {"bossAttribute", NetType::arrayOf(kIdiosyncrasy)},
		{"isLiving", NetType::boolean()}, {"liveReward", kInts}, {"FinalReward", kInts}, {"liveTime", kInt},
		{"activeArchives", NetType::listOf(kArchive)}, {"charcterType", kCharcterType}, {"skill", kSkill},
		{"state", kInt}});
	b.declare("AttributeData", {{"id", kInt}, {"level", kInt}, {"quality", kInt}, {"views", kInt}, {"attack", kFloat},
		{"attribute", valueMap}, {"maxAttribute", valueMap}});
	b.declare("TalentInfo", {{"id", kInt}, {"name", kText}, {"desc", kText}, {"effectDes", kText}, {"maxLevel", kInt},
		{"cost", kInts}, {"skill", kInts}});
	b.declare("Talent", {{"info", kTalentInfo}, {"level", kInt}, {"isUnLock", NetType::boolean()}});
	b.declare("DanmakuSpecialization", {{"relativeVale", NetType::dictionaryOf(kIdiosyncrasy, kFloatGrid)}});
	// The list members are taken from kExLists in its order, followed by proAttack and
	// danmakuSpecial. ExDataValue fills its members in just that sequence.
	NetMembers ex;
	for (const char* name : kExLists)
		ex.push_back({name, NetType::listOf(kTalent)});
	ex.push_back({"proAttack", kFloat});
	ex.push_back({"danmakuSpecial", kDanmakuSpecialization});
	// This declaration has to stay the last one: the check at the top takes its presence as proof
	// that all the others were made. If it came earlier and something after it were missed, later
	// calls would never add it.
	b.declare("TalentExData", std::move(ex));
}

nrbf::Value SaveShapes::Ints(GraphBuilder& b, const std::vector<int32_t>& values)
{
	return IntArray(b, values);
}

// Collects the values in a vector of its own instead of on the builder's stack, so the length is
// given outright: three flags make an array with the lengths {3}.
nrbf::Value SaveShapes::Bools(GraphBuilder& b, const std::vector<bool>& values)
{
	std::vector<nrbf::Value> e;
	for (bool v : values)
		e.push_back(nrbf::Value::boolean(v));
	return b.array(kBools, {static_cast<int32_t>(values.size())}, std::move(e));
}

// Keeps the map's own order of entries in the file. Two entries push key, value, key, value, and
// dictionaryFrom takes the four values above the mark.
nrbf::Value SaveShapes::ValueMap(GraphBuilder& b, const platform::OrderedMap<Idiosyncrasy, float>& map)
{
	std::size_t mark = b.mark();
	for (const auto& [attribute, value] : map) {
		b.push(b.enumValue(kIdiosyncrasy, static_cast<int32_t>(attribute)));
		b.push(nrbf::Value::single(value));
	}
	return b.dictionaryFrom(kIdiosyncrasy, kFloat, mark);
}

// Has no null case, because ItemInfo is held by value inside Item.
nrbf::Value SaveShapes::ItemInfoValue(GraphBuilder& b, const ItemInfo& info)
{
	nrbf::Value name = b.string(info.name);
	nrbf::Value des = b.string(info.des);
	nrbf::Value url = b.string(info.url);
	nrbf::Value skillDes = b.string(info.skillDes);
	return b.structValue(kItemInfo, {I(info.id), name, I(info.price), des, url, I(info.quality), I(info.isInBag),
		I(info.buffId), skillDes, b.enumValue(kItemType, info.type)});
}

// An item is recognised by its address, not by its contents. The same pointer in two places gives
// one object with two references, while two items with equal fields stay two objects.
nrbf::Value SaveShapes::ItemValue(GraphBuilder& b, const std::shared_ptr<Item>& item)
{
	if (!item)
		return nrbf::Value::null();
	if (auto known = b.known(item.get()))
		return *known;
	// The address is handed over as the object is begun, and the members follow in finish; each
	// begin needs its finish.
	uint32_t o = b.begin(kItem, item.get());
	nrbf::Value info = ItemInfoValue(b, item->info);
	nrbf::Value buff = ItemBuffInfoValue(b, item->buffInfo);
	b.finish(o, {info, buff, I(item->id), I(item->price), I(item->gotOrder), nrbf::Value::int64(item->nums),
		I(item->useNums)});
	return nrbf::Value::object(o);
}

nrbf::Value SaveShapes::ItemDic(GraphBuilder& b, const platform::OrderedMap<int32_t, std::shared_ptr<Item>>& dic)
{
	std::size_t mark = b.mark();
	for (const auto& [id, item] : dic) {
		b.push(I(id));
		// The outer key already lies on the stack while ItemValue builds the item. That is sound
		// because the arrays built inside set their own higher mark and take only what lies above
		// it.
		b.push(ItemValue(b, item));
	}
	return b.dictionaryFrom(kInt, kItem, mark);
}

// Writes the streamer with everything it holds. The skill and the archives are objects in their
// own right and may have been written before through another holder, in which case only a
// reference is added.
nrbf::Value SaveShapes::HeroValue(GraphBuilder& b, const std::shared_ptr<Hero>& hero)
{
	if (!hero)
		return nrbf::Value::null();
	if (auto known = b.known(hero.get()))
		return *known;
	const Hero& h = *hero;
	uint32_t o = b.begin(kHero, hero.get());
	nrbf::Value info = HeroInfoValue(b, h.info);
	nrbf::Value live = HeroLiveValue(b, h.liveInfo);
	nrbf::Value platformName = b.string(h.platform);
	// The cells are listed row by row, [0][0], [0][1], [1][0], [1][1], which is the order ReadGrid
	// expects.
	nrbf::Value reward = b.array(kIntGrid, {2, 2}, {I(h.reward[0][0]), I(h.reward[0][1]), I(h.reward[1][0]), I(h.reward[1][1])});
	const int32_t bossAttributes[] = {static_cast<int32_t>(h.bossAttribute[0]), static_cast<int32_t>(h.bossAttribute[1])};
	nrbf::Value boss = EnumArray(b, kIdiosyncrasy, bossAttributes);
	nrbf::Value liveReward = IntArray(b, h.liveReward);
	nrbf::Value finalReward = IntArray(b, h.FinalReward);
	nrbf::Value skill = SkillValue(b, h.skill);
	std::vector<nrbf::Value> held;
	for (const std::shared_ptr<Archive>& archive : h.activeArchives)
		held.push_back(SavedArchive::Value(b, archive));
	nrbf::Value archives = b.list(kArchive, std::move(held));
	// The values stand in Declare's order for "Hero". The skill was built before the archives but
	// comes after them here, since only this position ties a value to its member.
	b.finish(o, {I(h.id), info, live, b.enumValue(kSexType, static_cast<int32_t>(h.sex)), platformName, I(h.getOrder),
		reward, boss, nrbf::Value::boolean(h.isLiving), liveReward, finalReward, I(h.liveTime), archives,
		b.enumValue(kCharcterType, static_cast<int32_t>(h.charcterType)), skill, I(h.state)});
	return nrbf::Value::object(o);
}

// Writes the current values and their limits as two separate dictionaries, which need not have the
// same keys.
nrbf::Value SaveShapes::AttributeValue(GraphBuilder& b, const AttributeData& data)
{
	nrbf::Value attribute = ValueMap(b, data.attribute);
	nrbf::Value limits = ValueMap(b, data.maxAttribute);
	return b.structValue(kAttributeData, {I(data.id), I(data.level), I(data.quality), I(data.views),
		nrbf::Value::single(data.attack), attribute, limits});
}

// One talent can stand in several lists of TalentExData; after the first time, known() returns the
// object already begun and the contents are not written again.
nrbf::Value SaveShapes::TalentValue(GraphBuilder& b, const std::shared_ptr<Talent>& talent)
{
	if (!talent)
		return nrbf::Value::null();
	if (auto known = b.known(talent.get()))
		return *known;
	uint32_t o = b.begin(kTalent, talent.get());
	nrbf::Value info = TalentInfoValue(b, talent->info);
	b.finish(o, {info, I(talent->Level()), nrbf::Value::boolean(talent->isUnLock)});
	return nrbf::Value::object(o);
}

nrbf::Value SaveShapes::ExDataValue(GraphBuilder& b, const TalentExData* data)
{
	if (!data)
		return nrbf::Value::null();
	if (auto known = b.known(data))
		return *known;
	uint32_t o = b.begin(kTalentExData, data);
	std::vector<nrbf::Value> members;
	// The cast is there only because ExLists takes a changeable reference; this loop just reads
	// the lists.
	for (const TalentExData::TalentList* list : ExLists(const_cast<TalentExData&>(*data))) {
		std::vector<nrbf::Value> items;
		for (const std::shared_ptr<Talent>& talent : *list)
			items.push_back(TalentValue(b, talent));
		members.push_back(b.list(kTalent, std::move(items)));
	}
	members.push_back(nrbf::Value::single(data->proAttack));
	std::vector<std::pair<nrbf::Value, nrbf::Value>> pairs;
	for (const auto& [attribute, grid] : data->danmakuSpecial.relativeVale) {
		std::vector<nrbf::Value> cells;
		for (const auto& row : grid)
			for (float v : row)
				cells.push_back(nrbf::Value::single(v));
		nrbf::Value key = b.enumValue(kIdiosyncrasy, attribute);
		// The rows are counted and the columns are fixed at 2, so five rows give the lengths {5,
		// 2} and ten cells. ReadExData accepts that shape alone.
		pairs.emplace_back(key, b.array(kFloatGrid, {static_cast<int32_t>(grid.size()), 2}, std::move(cells)));
	}
	nrbf::Value special = b.dictionary(kIdiosyncrasy, kFloatGrid, std::move(pairs));
	// The dictionary is the single member of a DanmakuSpecialization struct, so it is wrapped once
	// more before it joins the other members.
	members.push_back(b.structValue(kDanmakuSpecialization, {special}));
	b.finish(o, std::move(members));
	return nrbf::Value::object(o);
}

// Gives an empty vector when there is no array; callers that need a fixed number of values compare
// the size themselves.
std::vector<int32_t> SaveShapes::ReadInts(GraphReader& r, const nrbf::Value& v, const std::string& where)
{
	std::vector<int32_t> out;
	if (auto e = r.arrayOf(v, kInts, where)) {
		out.reserve(e->size());
		for (const nrbf::Value& x : *e)
			out.push_back(r.asInt32(x, where));
	}
	return out;
}

std::vector<bool> SaveShapes::ReadBools(GraphReader& r, const nrbf::Value& v, const std::string& where)
{
	std::vector<bool> out;
	if (auto e = r.arrayOf(v, kBools, where))
		for (const nrbf::Value& x : *e)
			out.push_back(r.asBoolean(x, where));
	return out;
}

// Fails the read on a repeated key. Keys are taken as enum numbers and cast, with no check in this
// method that a number has a named attribute.
platform::OrderedMap<Idiosyncrasy, float> SaveShapes::ReadValueMap(
	GraphReader& r, const nrbf::Value& v, const std::string& where)
{
	platform::OrderedMap<Idiosyncrasy, float> map;
	if (auto pairs = r.dictionary(v, kIdiosyncrasy, kFloat, where))
		for (const auto& [k, x] : *pairs)
			if (!map.insert(static_cast<Idiosyncrasy>(r.asEnum(k, kIdiosyncrasy, where)), r.asSingle(x, where)))
				r.fail(where + ": a key stands twice");
	return map;
}

ItemInfo SaveShapes::ReadItemInfo(GraphReader& r, const nrbf::Value& v, const std::string& where)
{
	ItemInfo info;
	if (auto o = r.asStruct(v, kItemInfo, where)) {
		info.id = r.int32(*o, "id");
		info.name = r.string(*o, "name").value_or("");
		info.price = r.int32(*o, "price");
		info.des = r.string(*o, "des").value_or("");
		info.url = r.string(*o, "url").value_or("");
		info.quality = r.int32(*o, "quality");
		info.isInBag = r.int32(*o, "isInBag");
		info.buffId = r.int32(*o, "buffId");
		info.skillDes = r.string(*o, "skillDes").value_or("");
		info.type = r.enumValue(*o, "type", kItemType);
	}
	return info;
}

// Returns the item already made if this object was met before, so two holders of one stored item
// share one Item again. A null reference gives a null pointer.
std::shared_ptr<Item> SaveShapes::ReadItem(GraphReader& r, Kept& kept, const nrbf::Value& v, const std::string& where)
{
	auto o = r.object(v, kItem, where);
	if (!o)
		return nullptr;
	if (auto* known = r.recall<std::shared_ptr<Item>>(*o))
		return *known;
	// `item` refers to the element inside kept.items and its address goes to the reader, so that
	// element must not move while later reads can still recall it.
	std::shared_ptr<Item>& item = kept.items.emplace_back(std::make_shared<Item>());
	// Remembered before the members are read, so that a reference met further down finds this item
	// instead of making a second one.
	r.remember(*o, &item);
	item->info = ReadItemInfo(r, r.member(*o, "info"), where + ".info");
	item->buffInfo = ReadItemBuffInfo(r, r.member(*o, "buffInfo"), where + ".buffInfo");
	item->id = r.int32(*o, "id");
	item->price = r.int32(*o, "price");
	item->gotOrder = r.int32(*o, "gotOrder");
	item->nums = r.int64(*o, "nums");
	item->useNums = r.int32(*o, "useNums");
	return item;
}

platform::OrderedMap<int32_t, std::shared_ptr<Item>> SaveShapes::ReadItemDic(
	GraphReader& r, Kept& kept, const nrbf::Value& v, const std::string& where)
{
	platform::OrderedMap<int32_t, std::shared_ptr<Item>> dic;
	auto pairs = r.dictionary(v, kInt, kItem, where);
	// Unlike in ReadValueMap, a missing dictionary is a failure here, so a lost item table is not
	// mistaken for an empty one.
	if (!pairs) {
		r.fail(where + ": holds null");
		return dic;
	}
	for (const auto& [k, x] : *pairs) {
		int32_t key = r.asInt32(k, where);
		// A null item is stored under its key as a null pointer and is not a failure; only a
		// repeated key is.
		if (!dic.insert(key, ReadItem(r, kept, x, where)))
			r.fail(where + ": the key " + std::to_string(key) + " stands twice");
	}
	return dic;
}

// Rebuilds a streamer with its skill and archives, sharing objects as ReadItem does. Members of
// the wrong size are reported and keep the value a new Hero has, and the read goes on, so one pass
// can report several faults.
std::shared_ptr<Hero> SaveShapes::ReadHero(GraphReader& r, Kept& kept, const nrbf::Value& v, const std::string& where)
{
	auto o = r.object(v, kHero, where);
	if (!o)
		return nullptr;
	if (auto* known = r.recall<std::shared_ptr<Hero>>(*o))
		return *known;
	std::shared_ptr<Hero>& hero = kept.heroes.emplace_back(std::make_shared<Hero>());
	r.remember(*o, &hero);
	Hero& h = *hero;
	h.id = r.int32(*o, "id");
	Place at(where);
	h.info = ReadHeroInfo(r, r.member(*o, "info"), at(".info"));
	h.liveInfo = ReadHeroLive(r, r.member(*o, "liveInfo"), at(".liveInfo"));
	h.sex = static_cast<SexType>(r.enumValue(*o, "sex", kSexType));
	h.platform = r.string(*o, "platform").value_or("");
	h.getOrder = r.int32(*o, "getOrder");
	// This reference into the Place buffer is used again by the lambda for each cell, so `at` must
	// not be called until the grid is read.
	const std::string& rewardAt = at(".reward");
	h.reward = ReadGrid<2, 2, int32_t>(
		r, kIntGrid, r.member(*o, "reward"), rewardAt, [&](const nrbf::Value& x) { return r.asInt32(x, rewardAt); });
	std::vector<int32_t> boss = ReadEnumArray(r, kIdiosyncrasy, r.member(*o, "bossAttribute"), at(".bossAttribute"));
	// A missing array arrives here as an empty vector and is reported as "0 attributes, not 2".
	if (boss.size() != 2)
		r.fail(where + ".bossAttribute: " + std::to_string(boss.size()) + " attributes, not 2");
	else
		h.bossAttribute = {static_cast<Idiosyncrasy>(boss[0]), static_cast<Idiosyncrasy>(boss[1])};
	h.isLiving = r.boolean(*o, "isLiving");
	// Both members are pairs of numbers with the same check, so one loop serves them through a
	// name and a pointer to the target. The target is set only when exactly two values were read.
	for (auto [name, target] : {std::pair{"liveReward", &h.liveReward}, std::pair{"FinalReward", &h.FinalReward}}) {
		std::vector<int32_t> pair = ReadInts(r, r.member(*o, name), at(".", name));
		if (pair.size() != 2)
			r.fail(where + "." + name + ": " + std::to_string(pair.size()) + " values, not 2");
		else
			*target = {pair[0], pair[1]};
	}
	h.liveTime = r.int32(*o, "liveTime");
	// The office works the combinations out again once it is rebuilt; until then, and for a
	// streamer that is not in the office, the stored ones hold.
	h.activeArchives.clear();
	// Held for the whole loop and for the failure text below; the next call of `at` comes only
	// after both.
	const std::string& archivesAt = at(".activeArchives");
	if (auto archives = r.list(r.member(*o, "activeArchives"), kArchive, archivesAt)) {
		for (const nrbf::Value& x : *archives)
			h.activeArchives.push_back(SavedArchive::Read(r, kept.archives, x, archivesAt));
	} else {
		r.fail(archivesAt + ": holds null");
	}
	h.charcterType = static_cast<CharcterType>(r.enumValue(*o, "charcterType", kCharcterType));
	// A null skill is accepted and leaves the streamer without one.
	h.skill = ReadSkill(r, kept, r.member(*o, "skill"), at(".skill"));
	h.state = r.int32(*o, "state");
	return hero;
}

AttributeData SaveShapes::ReadAttribute(GraphReader& r, const nrbf::Value& v, const std::string& where)
{
	AttributeData data;
	if (auto o = r.asStruct(v, kAttributeData, where)) {
		data.id = r.int32(*o, "id");
		data.level = r.int32(*o, "level");
		data.quality = r.int32(*o, "quality");
		data.views = r.int32(*o, "views");
		data.attack = r.single(*o, "attack");
		Place at(where);
		data.attribute = ReadValueMap(r, r.member(*o, "attribute"), at(".attribute"));
		data.maxAttribute = ReadValueMap(r, r.member(*o, "maxAttribute"), at(".maxAttribute"));
	}
	return data;
}

// The level goes in through LoadLevel and comes out through Level(), while the other members are
// plain fields.
std::shared_ptr<Talent> SaveShapes::ReadTalent(
	GraphReader& r, Kept& kept, const nrbf::Value& v, const std::string& where)
{
	auto o = r.object(v, kTalent, where);
	if (!o)
		return nullptr;
	if (auto* known = r.recall<std::shared_ptr<Talent>>(*o))
		return *known;
	std::shared_ptr<Talent>& talent = kept.talents.emplace_back(std::make_shared<Talent>());
	r.remember(*o, &talent);
	talent->info = ReadTalentInfo(r, r.member(*o, "info"), where + ".info");
	talent->LoadLevel(r.int32(*o, "level"));
	talent->isUnLock = r.boolean(*o, "isUnLock");
	return talent;
}

std::shared_ptr<TalentExData> SaveShapes::ReadExData(
	GraphReader& r, Kept& kept, const nrbf::Value& v, const std::string& where)
{
	auto o = r.object(v, kTalentExData, where);
	if (!o)
		return nullptr;
	if (auto* known = r.recall<std::shared_ptr<TalentExData>>(*o))
		return *known;
	std::shared_ptr<TalentExData>& data = kept.exData.emplace_back(std::make_shared<TalentExData>());
	r.remember(*o, &data);
	std::vector<TalentExData::TalentList*> lists = ExLists(*data);
	// Index i ties the stored name to the list it fills. A null list is reported and skipped, so
	// faults in the lists after it are still found.
	for (std::size_t i = 0; i < lists.size(); ++i) {
		std::string at = where + "." + kExLists[i];
		auto items = r.listOf(r.member(*o, kExLists[i]), kTalent, at);
		if (!items) {
			r.fail(at + ": holds null");
			continue;
		}
		for (const nrbf::Value& x : *items)
			lists[i]->push_back(ReadTalent(r, kept, x, at));
	}
	data->proAttack = r.single(*o, "proAttack");
	// Emptied first so that only the stored keys remain; an entry already there under the same
	// attribute would make the insert below report a repeated key.
	data->danmakuSpecial.relativeVale.clear();
	std::string at = where + ".danmakuSpecial";
	std::string gridAt = at + ".relativeVale";
	if (auto special = r.asStruct(r.member(*o, "danmakuSpecial"), kDanmakuSpecialization, at)) {
		if (auto pairs = r.dictionary(r.member(*special, "relativeVale"), kIdiosyncrasy, kFloatGrid, at)) {
			for (const auto& [k, x] : *pairs) {
				int32_t attribute = r.asEnum(k, kIdiosyncrasy, at);
				// Each table must be exactly 5 x 2. One of another shape is reported and still
				// goes in as zeros, which does no harm as the read has then failed.
				auto grid = ReadGrid<5, 2, float>(
					r, kFloatGrid, x, gridAt, [&](const nrbf::Value& c) { return r.asSingle(c, at); });
				if (!data->danmakuSpecial.relativeVale.insert(attribute, grid))
					r.fail(at + ".relativeVale: a key stands twice");
			}
		}
	}
	return data;
}

// Writes the skill's table row together with its running state, so level, remaining time and
// readiness are kept along with the texts and cooldowns.
nrbf::Value SaveShapes::SkillValue(GraphBuilder& b, const std::shared_ptr<Skill>& skill)
{
	if (!skill)
		return nrbf::Value::null();
	if (auto known = b.known(skill.get()))
		return *known;
	const Skill& k = *skill;
	uint32_t o = b.begin(kSkill, skill.get());
	const ::SkillInfo& row = k.SkillInfo;
	nrbf::Value name = b.string(row.name);
	nrbf::Value des = b.string(row.des);
	nrbf::Value cd = Ints(b, row.cd);
	nrbf::Value info =
		b.structValue(kSkillInfo, {I(row.id), name, des, cd, b.enumValue(kSkillType, row.type), I(row.buffId)});
	b.finish(o, {I(k.skillId), I(k.heroId), info, I(k.Level()), nrbf::Value::single(k.LeftTime()),
		nrbf::Value::boolean(k.isReady)});
	return nrbf::Value::object(o);
}

// Shares one Skill between all references to the same stored object. The skill is remembered
// before its row and state are filled in.
std::shared_ptr<Skill> SaveShapes::ReadSkill(GraphReader& r, Kept& kept, const nrbf::Value& v, const std::string& where)
{
	auto o = r.object(v, kSkill, where);
	if (!o)
		return nullptr;
	if (auto* known = r.recall<std::shared_ptr<Skill>>(*o))
		return *known;
	std::shared_ptr<Skill>& skill = kept.skills.emplace_back(std::make_shared<Skill>());
	r.remember(*o, &skill);
	skill->skillId = r.int32(*o, "skillId");
	skill->heroId = r.int32(*o, "heroId");
	::SkillInfo& row = skill->SkillInfo;
	std::string at = where + ".SkillInfo";
	if (auto info = r.asStruct(r.member(*o, "SkillInfo"), kSkillInfo, at)) {
		row.id = r.int32(*info, "id");
		row.name = r.string(*info, "name").value_or("");
		row.des = r.string(*info, "des").value_or("");
		row.cd = ReadInts(r, r.member(*info, "cd"), at + ".cd");
		row.type = r.enumValue(*info, "type", kSkillType);
		row.buffId = r.int32(*info, "buffId");
	}
	// A class written by hand with a plain field names it "Level".
	std::string_view levelName = r.has(*o, kSkillLevel) || !r.has(*o, "Level") ? kSkillLevel : "Level";
	// If both names are present, or neither, kSkillLevel is asked for; "Level" is used only when
	// it stands alone. A file with no level at all is thus looked up under the usual name.
	int32_t level = r.int32(*o, levelName);
	float leftTime = r.single(*o, "_leftTime");
	bool ready = r.boolean(*o, "isReady");
	// The three state values are read first and handed over in one call, after the row with its
	// cooldowns has been filled.
	skill->LoadSaved(level, leftTime, ready);
	return skill;
}

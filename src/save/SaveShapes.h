#pragma once

// The stored shapes of the game's objects that the records reach: the bag's
// Item, the roster's Hero with its table rows, the AttributeData snapshot,
// the Talent and the talent manager's TalentExData, with their value rows and
// enumerations. Writing makes each shared object once (an Item in the bag and
// in the office's in-use table, a Talent in the manager's dictionary and in
// its effect lists); reading gives every holder of one stored object the same
// record back, whichever record of the file reads it first.
//
// A streamer's skill is stored whole, its level under the compiler's name for
// the property's hidden field (a file naming it "Level" reads as well). Its
// active codex combinations are stored as the list of Archive copies it
// carries; the office works them out again once it is rebuilt.

#include "save/GraphBuilder.h"
#include "save/GraphReader.h"

#include "buff/Skill.h"
#include "develop/Talent.h"
#include "develop/TalentExData.h"
#include "economy/Item.h"
#include "goals/Archive.h"
#include "hero/AttributeData.h"
#include "hero/Hero.h"

#include "platform/OrderedMap.h"

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class SaveShapes {
public:
	// The records that a decoded object was first made for keep it alive
	// while the rest of the file is read.
	struct Kept {
		std::deque<std::shared_ptr<Item>> items;
		std::deque<std::shared_ptr<Hero>> heroes;
		std::deque<std::shared_ptr<Talent>> talents;
		std::deque<std::shared_ptr<TalentExData>> exData;
		std::deque<std::shared_ptr<Skill>> skills;
		std::deque<std::shared_ptr<Archive>> archives;
	};

	// The text of a member's place ("BagSave.heroDic.info"), built again in
	// one buffer for each member of a holder: a save reads thousands of
	// members, and a place's text is only read out when something is wrong.
	class Place {
	public:
		explicit Place(const std::string& holder);
		const std::string& operator()(std::string_view member, std::string_view more = {});

	private:
		const std::string& holder_;
		std::string text_;
	};

	static const NetType kItem;
	static const NetType kHero;
	static const NetType kTalent;
	static const NetType kTalentExData;
	static const NetType kItemInfo;
	static const NetType kAttributeData;
	static const NetType kIdiosyncrasy;
	// The member a skill's level is stored under.
	static constexpr std::string_view kSkillLevel = "<Level>k__BackingField";

	// Declares every class and struct below with the builder.
	static void Declare(GraphBuilder& b);

	// Writing.
	static nrbf::Value ItemValue(GraphBuilder& b, const std::shared_ptr<Item>& item);
	static nrbf::Value HeroValue(GraphBuilder& b, const std::shared_ptr<Hero>& hero);
	static nrbf::Value TalentValue(GraphBuilder& b, const std::shared_ptr<Talent>& talent);
	static nrbf::Value SkillValue(GraphBuilder& b, const std::shared_ptr<Skill>& skill);
	static nrbf::Value ExDataValue(GraphBuilder& b, const TalentExData* data);
	static nrbf::Value ItemInfoValue(GraphBuilder& b, const ItemInfo& info);
	static nrbf::Value AttributeValue(GraphBuilder& b, const AttributeData& data);
	static nrbf::Value Ints(GraphBuilder& b, const std::vector<int32_t>& values);
	static nrbf::Value Bools(GraphBuilder& b, const std::vector<bool>& values);
	static nrbf::Value ValueMap(GraphBuilder& b, const platform::OrderedMap<Idiosyncrasy, float>& map);
	static nrbf::Value ItemDic(GraphBuilder& b, const platform::OrderedMap<int32_t, std::shared_ptr<Item>>& dic);

	// Reading; null for a null value, and the first shape error kept by the
	// reader.
	static std::shared_ptr<Item> ReadItem(GraphReader& r, Kept& kept, const nrbf::Value& v, const std::string& where);
	static std::shared_ptr<Hero> ReadHero(GraphReader& r, Kept& kept, const nrbf::Value& v, const std::string& where);
	static std::shared_ptr<Talent> ReadTalent(
		GraphReader& r, Kept& kept, const nrbf::Value& v, const std::string& where);
	static std::shared_ptr<Skill> ReadSkill(GraphReader& r, Kept& kept, const nrbf::Value& v, const std::string& where);
	static std::shared_ptr<TalentExData> ReadExData(
		GraphReader& r, Kept& kept, const nrbf::Value& v, const std::string& where);
	static ItemInfo ReadItemInfo(GraphReader& r, const nrbf::Value& v, const std::string& where);
	static AttributeData ReadAttribute(GraphReader& r, const nrbf::Value& v, const std::string& where);
	static std::vector<int32_t> ReadInts(GraphReader& r, const nrbf::Value& v, const std::string& where);
	static std::vector<bool> ReadBools(GraphReader& r, const nrbf::Value& v, const std::string& where);
	static platform::OrderedMap<Idiosyncrasy, float> ReadValueMap(
		GraphReader& r, const nrbf::Value& v, const std::string& where);
	static platform::OrderedMap<int32_t, std::shared_ptr<Item>> ReadItemDic(
		GraphReader& r, Kept& kept, const nrbf::Value& v, const std::string& where);
};

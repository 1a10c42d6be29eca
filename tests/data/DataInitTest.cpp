/*
 * Loads table folders through DataInit as a start does and checks both outcomes: a sound folder
 * fills the records, and a broken one stops with a message that points at the mistake. Tests
 * change cells, rows or columns of their own TableCopy and give its folder to startWith, which
 * turns a DataError into text. The records, the table folder and the language are static and
 * outlive the load, so tests read the records afterwards through Instance(), and the fixture puts
 * the language back.
 */
#include "data/DataInit.h"

#include "TableCopy.h"

#include "data/AchivementData.h"
#include "data/ArchiveData.h"
#include "data/ArtResourceManager.h"
#include "data/BuffsData.h"
#include "data/GuideData.h"
#include "data/HeroData.h"
#include "data/ItemBuffData.h"
#include "data/ItemData.h"
#include "data/LanguageManager.h"
#include "data/LevelData.h"
#include "data/LevelRateData.h"
#include "data/TalentSkillData.h"

#include "platform/Log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using testing::HasSubstr;

namespace {

// Loads a table folder the way the start does and returns the error text, or
// "" when the start would go on.
std::string startWith(const std::filesystem::path& folder)
{
	// The folder has to be set before Init reads it, and it stays set after the call.
	DataInit::tablesFolder = folder;
	try {
		// A temporary loader is enough, because the records live in each table's own Instance()
		// and remain when this object is gone. No engine is needed for a load.
		DataInit().Init();
	} catch (const DataError& error) {
		// Only a DataError counts as a refused table; any other exception passes through and fails
		// the test.
		return error.what();
	}
	return "";
}

// Captures warnings while it lives.
class LogCapture {
public:
	// Logging is switched on here because the captured lines would otherwise depend on what ran
	// before. The sink keeps this object's address, so a capture must stay where it was made.
	LogCapture()
	{
		platform::Log::setEnabled(true);
		platform::Log::setSink([this](platform::LogLevel, std::string_view line) { lines.emplace_back(line); });
	}
	// The sink comes off first, since it writes into lines, which is destroyed right after this
	// body. Logging ends switched off, whatever it was before.
	~LogCapture()
	{
		platform::Log::setSink({});
		platform::Log::setEnabled(false);
	}
	std::vector<std::string> lines;
};

// The language is static, and curLanguage wins over the start-up choice while it is set. TearDown
// therefore restores "ch" and clears curLanguage, even after a failed ASSERT; otherwise the
// Chinese names expected by other tests could come out in English.
class DataInitTest : public testing::Test {
protected:
	void TearDown() override
	{
		LanguageManager::SetLanguage("ch");
		LanguageManager::curLanguage.clear();
	}
};

} // namespace

// Samples records from many tables so that each kind of cell is covered: plain numbers, fractions,
// text and art ids turned into their strings, lists split at semicolons and pairs split at colons.
TEST_F(DataInitTest, LoadsEveryTableIntoItsRecords)
{
	TableCopy tables;
	ASSERT_EQ(startWith(tables.folder()), "");

	const HeroInfo* hero = HeroData::Instance().dic.find(1001);
	ASSERT_NE(hero, nullptr);
	EXPECT_EQ(hero->name, "小美");
	EXPECT_EQ(hero->attributeList, (std::vector<int32_t>{3, 1, 5, 12}));
	ASSERT_NE(hero->attributeDic.find(3), nullptr);
	EXPECT_EQ(*hero->attributeDic.find(3), 120.0f);
	EXPECT_EQ(hero->url, "head_1001");
	EXPECT_EQ(hero->portrait, "portrait_1001");

	const BuffInfo* buff = BuffsData::Instance().dic.find(1);
	ASSERT_NE(buff, nullptr);
	EXPECT_FLOAT_EQ(buff->interval, 1.5f);
	// Ten entries, since the buff is read at skill levels 1 to 10; a list of nine is refused at
	// the start.
	ASSERT_EQ(buff->data.size(), 10u);
	EXPECT_FLOAT_EQ(buff->data[0], 50.0f);

	EXPECT_FLOAT_EQ(LevelRateData::Instance().dic.find(2)->attackRate, 0.1f);
	EXPECT_EQ(ItemBuffData::Instance().dic.find(3001)->intValue, 5);
	EXPECT_FLOAT_EQ(ItemBuffData::Instance().dic.find(9001)->floatValue, 0.05f);
	EXPECT_FLOAT_EQ(TalentSkillData::Instance().dic.find(10102)->floatValue, 0.2f);
	EXPECT_FLOAT_EQ(TalentSkillData::Instance().dic.find(10102)->pro, 1.0f);

	const LevelInfo* level = LevelData::Instance().dic.find(101);
	// The dialogue cell holds camp:text pairs, which are split into two lists that run side by
	// side: the first line belongs to camp 0, the player, and the second to camp 1, the boss.
	EXPECT_EQ(level->camps, (std::vector<int32_t>{0, 1}));
	EXPECT_EQ(level->dialogue, (std::vector<std::string>{"今天也要加油！", "就凭你？"}));
	EXPECT_EQ(level->desc.size(), 2u);
	EXPECT_EQ(level->reward, (PackedText::Pairs{{2, 10}, {5, 30}}));

	// The next of every row, the chain's end included.
	EXPECT_EQ(AchivementData::Instance().lockList, (std::vector<int32_t>{2, 0}));

	const GuideInfo* last = GuideData::Instance().dic.find(102);
	EXPECT_TRUE(last->talk.empty());
	EXPECT_EQ(GuideData::Instance().dic.find(101)->objPath, (std::vector<std::string>{"Lable_system", "Btn_shop"}));
	EXPECT_FLOAT_EQ(GuideData::Instance().dic.find(101)->delay, 0.5f);

	// Dictionaries walk in asset order.
	std::vector<int32_t> ids;
	for (const auto& [id, item] : ItemData::Instance().dic)
		ids.push_back(id);
	// Row 3001 stands between 2001 and 2002, as in the table. A container sorted by id would put
	// it last and fail here.
	EXPECT_EQ(ids, (std::vector<int32_t>{1, 2, 3, 4, 5, 2001, 3001, 2002, 2003, 2004}));
}

// The language is chosen before each load, so that the texts held in the records come out in it.
// Record 1001 reads "Mei" after the English load and "小美" after the Chinese one.
TEST_F(DataInitTest, ResolvesTextsInTheStartUpLanguage)
{
	TableCopy tables;
	LanguageManager::SetLanguage("en");
	ASSERT_EQ(startWith(tables.folder()), "");
	EXPECT_EQ(HeroData::Instance().dic.find(1001)->name, "Mei");
	EXPECT_EQ(LevelData::Instance().dic.find(101)->dialogue[1], "You? Really?");
	EXPECT_EQ(LanguageManager::GetString(3), "Golden Voice");

	LanguageManager::SetLanguage("ch");
	ASSERT_EQ(startWith(tables.folder()), "");
	EXPECT_EQ(HeroData::Instance().dic.find(1001)->name, "小美");
	EXPECT_EQ(LanguageManager::GetString(3), "金嗓子");
	// A list of ids gives its texts in the same order, here 20 before 21.
	EXPECT_EQ(LanguageManager::GetString("20;21"), (std::vector<std::string>{"斗鸟", "猫牙"}));

	// A language chosen later wins over the start-up one.
	LanguageManager::curLanguage = "en";
	// There is no new load here: GetString follows curLanguage at the moment of the call, although
	// the start-up language is still "ch".
	EXPECT_EQ(LanguageManager::GetString(3), "Golden Voice");
}

// An id that is missing at run time does not throw, as it does during the start. The caller gets
// an empty text, and one warning names the id.
TEST_F(DataInitTest, MissingTextOrArtAtRunTimeIsEmptyWithAWarningInBothLanguages)
{
	TableCopy tables;
	ASSERT_EQ(startWith(tables.folder()), "");
	for (const char* language : {"ch", "en"}) {
		LanguageManager::SetLanguage(language);
		// Made anew each round, so the count of one covers this language alone. It must also be
		// gone before the capture below is made, because its destructor removes the sink and turns
		// logging off.
		LogCapture log;
		EXPECT_EQ(LanguageManager::GetString(424242), "") << language;
		ASSERT_EQ(log.lines.size(), 1u) << language;
		EXPECT_THAT(log.lines[0], HasSubstr("424242"));
	}
	LogCapture log;
	EXPECT_EQ(ArtResourceManager::Instance().GetResource(777), "");
	ASSERT_EQ(log.lines.size(), 1u);
	EXPECT_EQ(log.lines[0], "Asset::不存在该ID:777");
	// A list of just "0" comes back with no entries, not with one empty text.
	EXPECT_EQ(LanguageManager::GetString("0"), std::vector<std::string>{});
}

// Breaks one thing in a sound table set per case and expects the start to stop with that mistake's
// message. The cases go from the shape of the file and single cells to references between tables
// and then to rules of the game, such as streamer ids without gaps or a tutorial chain that
// reaches its final step.
TEST_F(DataInitTest, BrokenTablesStopTheStartNamingFileRowFieldAndReason)
{
	struct Case {
		const char* what;
		std::function<void(TableCopy&)> breakIt;
		// A part of the error text, not all of it: some cases leave out the file and line and pin
		// down only the field and the reason.
		const char* message;
	};
	const Case cases[] = {
		{"duplicate id",
			[](TableCopy& t) { t.edit("HeroConfig", [](TableCopy::Lines& l) { l.push_back(l[1]); }); },
			"HeroConfig.tsv:6: row 1001: field id: duplicate id 1001 (first on line 2)"},
		{"bad number", [](TableCopy& t) { t.set("HeroConfig", "1001", "attack", "25x"); },
			"HeroConfig.tsv:2: row 1001: field attack: '25x' is not a whole number in the 32-bit range"},
		{"overflowing number", [](TableCopy& t) { t.set("ItemConfig", "3001", "price", "99999999999"); },
			"ItemConfig.tsv:8: row 3001: field price: '99999999999' is not a whole number"},
		{"empty number", [](TableCopy& t) { t.set("TileConfig", "2", "cost", ""); },
			"TileConfig.tsv:3: row 2: field cost: empty; a number is required"},
		{"bad id", [](TableCopy& t) { t.set("TileConfig", "2", "id", "2b"); },
			"TileConfig.tsv:3: field id: '2b' is not a whole number"},
		{"missing column", [](TableCopy& t) { t.removeColumn("HeroConfig", "attack"); },
			"HeroConfig.tsv:1: field attack: column missing from the header"},
		{"unknown column", [](TableCopy& t) {
			 // The column is added to the header and to the rows alike, so the cell counts still
			 // agree and only the unknown name is wrong.
			 t.edit("TileConfig", [](TableCopy::Lines& l) {
				 // The first cell tells the header from the rows: the line that begins with "id"
				 // gets the column's name, the others a value.
				 for (auto& cells : l)
					 cells.push_back(cells[0] == "id" ? "extra" : "1");
			 });
		 },
			"TileConfig.tsv:1: field extra: unknown column (columns: id, cost)"},
		{"columns out of order", [](TableCopy& t) {
			 // Header and rows are swapped together, so each value still stands under its own
			 // name. The start refuses it all the same, because the order of the columns is fixed.
			 t.edit("TileConfig", [](TableCopy::Lines& l) {
				 for (auto& cells : l)
					 std::swap(cells[0], cells[1]);
			 });
		 },
			"TileConfig.tsv:1: columns repeated or out of order (columns: id, cost)"},
		{"short row", [](TableCopy& t) { t.edit("TileConfig", [](TableCopy::Lines& l) { l[2].pop_back(); }); },
			"TileConfig.tsv:3: row 2: 1 cells where the header has 2"},
		{"missing table", [](TableCopy& t) { t.removeTable("TaskConfig"); }, "TaskConfig.tsv: cannot open"},
		{"missing text id", [](TableCopy& t) { t.set("ItemConfig", "3001", "name", "999"); },
			"ItemConfig.tsv:8: row 3001: field name: text id 999 is not in LanguageConfig"},
		{"missing text id in a list", [](TableCopy& t) { t.set("LevelConfig", "101", "desc", "9;998"); },
			"LevelConfig.tsv:2: row 101: field desc: text id 998 is not in LanguageConfig"},
		{"missing art id", [](TableCopy& t) { t.set("HeroConfig", "1001", "portrait", "77"); },
			"HeroConfig.tsv:2: row 1001: field portrait: art id 77 is not in ArtResourceConfig"},
		{"reward without colon", [](TableCopy& t) { t.set("AchivementConfig", "2", "reward", "2:20;3"); },
			"AchivementConfig.tsv:3: row 2: field reward: '2:20;3': the entry '3' has no ':'"},
		{"dialogue without colon", [](TableCopy& t) { t.set("LevelConfig", "101", "dialogue", "0:7;8"); },
			"LevelConfig.tsv:2: row 101: field dialogue: '0:7;8': the entry '8' has no ':'"},
		{"bad camp", [](TableCopy& t) { t.set("LevelConfig", "101", "dialogue", "3:7"); },
			"field dialogue: camp 3 is not 0 (player), 1 (boss) or 2 (none)"},
		{"repeated streamer attribute", [](TableCopy& t) { t.set("HeroConfig", "1001", "third", "3:30"); },
			"HeroConfig.tsv:2: row 1001: field third: attribute 3 appears twice"},
		{"streamer attribute out of range", [](TableCopy& t) { t.set("HeroConfig", "1001", "fourth", "15:20"); },
			"field fourth: attribute 15 is not one of 1..14"},
		{"dangling skill", [](TableCopy& t) { t.set("HeroConfig", "1001", "skill", "99"); },
			"HeroConfig.tsv:2: row 1001: field skill: skill 99 is not in SkillConfig"},
		{"streamer without live income", [](TableCopy& t) { t.set("HeroLiveConfig", "1001", "id", "1005"); },
			"HeroConfig.tsv:2: row 1001: field id: streamer 1001 has no live-income row in HeroLiveConfig"},
		{"streamer without piece", [](TableCopy& t) { t.removeRow("ItemConfig", "2001"); },
			"streamer 1001 has no piece item 2001 in ItemConfig"},
		{"growth step 0", [](TableCopy& t) { t.set("HeroLiveConfig", "1001", "upInterval", "0"); },
			"HeroLiveConfig.tsv:2: row 1001: field upInterval: 0: the growth step must be at least 1 level"},
		{"income currency out of range", [](TableCopy& t) { t.set("HeroLiveConfig", "1001", "reward", "5"); },
			"field reward: currency 5 is not one of 1..4"},
		{"missing level rate", [](TableCopy& t) { t.removeRow("LevelRateConfig", "57"); },
			"LevelRateConfig.tsv: field id: no row 57; rows 1..100 are all needed"},
		{"missing rank rate", [](TableCopy& t) { t.removeRow("QualityRateConfig", "5"); },
			"QualityRateConfig.tsv: field id: no row 5; rows 1..5 are all needed"},
		{"furniture attribute out of range", [](TableCopy& t) { t.set("ItemBuffConfig", "3001", "attribute", "3;0"); },
			"ItemBuffConfig.tsv:2: row 3001: field attribute: attribute 0 is not one of 1..14"},
		{"dangling item buff", [](TableCopy& t) { t.set("ItemConfig", "3001", "buff", "3002"); },
			"ItemConfig.tsv:8: row 3001: field buff: item buff 3002 is not in ItemBuffConfig"},
		{"dangling buff of a skill", [](TableCopy& t) { t.set("SkillConfig", "1", "buff", "2"); },
			"SkillConfig.tsv:2: row 1: field buff: buff 2 is not in BuffConfig"},
		{"dangling talent skill", [](TableCopy& t) { t.set("TalentConfig", "101", "talentBuff", "10101;10103"); },
			"TalentConfig.tsv:2: row 101: field talentBuff: talent skill 10103 is not in TalentSkillConfig"},
		{"too few talent prices", [](TableCopy& t) { t.set("TalentConfig", "101", "cost", "1"); },
			"field cost: 1 prices for 2 levels"},
		{"dangling reward item", [](TableCopy& t) { t.set("TaskConfig", "1", "reward", "2:10;6:5"); },
			"TaskConfig.tsv:2: row 1: field reward: item 6 is not in ItemConfig"},
		{"dangling raffle streamer", [](TableCopy& t) { t.set("RaffleConfig", "1", "reward", "1009"); },
			"RaffleConfig.tsv:2: row 1: field reward: streamer 1009 is not in HeroConfig"},
		{"dangling shop goods", [](TableCopy& t) { t.set("ShopConfig", "1", "goods", "3002"); },
			"ShopConfig.tsv:2: row 1: field goods: item 3002 is not in ItemConfig"},
		{"dangling level streamer", [](TableCopy& t) { t.set("LevelConfig", "101", "hero", "1005"); },
			"LevelConfig.tsv:2: row 101: field hero: streamer 1005 is not in HeroConfig"},
		{"level with one attribute", [](TableCopy& t) { t.set("LevelConfig", "101", "attribute", "3"); },
			"field attribute: a level names at least two attributes"},
		{"dangling codex furniture", [](TableCopy& t) { t.set("ArchiveConfig", "1", "targetItem", "3001;3009"); },
			"ArchiveConfig.tsv:2: row 1: field targetItem: item 3009 is not in ItemConfig"},
		{"dangling codex buff", [](TableCopy& t) { t.set("ArchiveConfig", "1", "buff", "9002"); },
			"field buff: item buff 9002 is not in ItemBuffConfig"},
		{"dangling achievement chain", [](TableCopy& t) { t.set("AchivementConfig", "1", "next", "3"); },
			"AchivementConfig.tsv:2: row 1: field next: achievement 3 is not in AchivementConfig"},
		{"dangling guide step", [](TableCopy& t) { t.set("GuideConfig", "101", "nextId", "103"); },
			"GuideConfig.tsv:2: row 101: field nextId: guide step 103 is not in GuideConfig"},
		{"dangling leader prize", [](TableCopy& t) { t.set("LeaderConfig", "2", "reward", "7:30:100"); },
			"LeaderConfig.tsv:3: row 2: field reward: item 7 is not in ItemConfig"},
		{"task with fewer extra lists than rewards", [](TableCopy& t) { t.set("TaskConfig", "1", "extra", "1:2"); },
			"field extra: 1 extra lists for 2 reward rows"},
		{"streamer ids with a gap", [](TableCopy& t) { t.set("HeroConfig", "1003", "id", "1005"); },
			"HeroConfig.tsv: field id: no row 1003; rows 1001..1004 are all needed (streamer ids run from 1001 without gaps)"},
		{"missing special raffle row", [](TableCopy& t) { t.removeRow("RaffleConfig", "1020"); },
			"RaffleConfig.tsv: field id: no row 1020; rows 1000..1041 are all needed"},
		{"free draw gives an item", [](TableCopy& t) {
			 // Both cells change together so that the row is sound by itself: it gives item 2,
			 // which ItemConfig has. What stops the start is the rule that the free first draw
			 // gives a streamer.
			 t.set("RaffleConfig", "1004", "rewardType", "2");
			 t.set("RaffleConfig", "1004", "reward", "2");
		 },
			"RaffleConfig.tsv:8: row 1004: field rewardType: row 1004, the free first draw, must give a streamer"},
		{"missing bag expansion", [](TableCopy& t) { t.removeRow("BagExpanConfig", "15"); },
			"BagExpanConfig.tsv: field id: no row 15; rows 1..15 are all needed"},
		{"missing first level", [](TableCopy& t) { t.set("LevelConfig", "101", "id", "102"); },
			"LevelConfig.tsv: field id: no row 101"},
		{"tutorial that never finishes", [](TableCopy& t) { t.set("GuideConfig", "102", "nextId", "0"); },
			"GuideConfig.tsv: field nextId: the tutorial chain from step 101 ends at step 102 without reaching step 123"},
		{"tutorial that loops", [](TableCopy& t) { t.set("GuideConfig", "102", "nextId", "101"); },
			"the tutorial chain from step 101 loops at step 101"},
		{"tutorial step in no window", [](TableCopy& t) { t.set("GuideConfig", "102", "winName", "MainWindow"); },
			"GuideConfig.tsv:3: row 102: field winName: \"MainWindow\" is not a window of the game"},
		{"tutorial step waiting for no window", [](TableCopy& t) { t.set("GuideConfig", "101", "targetData", "Shop"); },
			"GuideConfig.tsv:2: row 101: field targetData: \"Shop\" is neither a window of the game nor \"Level\""},
		{"currency in the bag", [](TableCopy& t) { t.set("ItemConfig", "2", "inBag", "1"); },
			"ItemConfig.tsv:3: row 2: field inBag: a currency never takes room in the bag"},
		{"ten cool-downs", [](TableCopy& t) { t.set("SkillConfig", "2", "cd", "1;2;3;4;5;6;7;8;9;10"); },
			"SkillConfig.tsv:3: row 2: field cd: 10 cool-downs: a list this long is read at positions 1..10 and needs 11 entries"},
		{"buff numbers short of level 10", [](TableCopy& t) { t.set("BuffConfig", "1", "data", "1;2;3;4;5;6;7;8;9"); },
			"BuffConfig.tsv:2: row 1: field data: 9 entries; the buff is read at every skill level 1..10"},
		{"no task at the start", [](TableCopy& t) { t.set("TaskConfig", "1", "limit", "5"); },
			"TaskConfig.tsv: field limit: no task is open at leader level 1"},
		{"task goals short of the top grade", [](TableCopy& t) {
			 t.edit("LeaderConfig", [](TableCopy::Lines& l) {
				 // Index 0 is the header and index 2 the row of level 2, which is copied for
				 // levels 3 to 31. Level 31 brings grade 3, while the task's goalGrow has 2
				 // entries, one too few.
				 for (int level = 3; level <= 31; ++level) {
					 l.push_back(l[2]);
					 // The copy needs its own id, as a second row with id 2 would stop the start
					 // as a duplicate before the task goals came into it.
					 l.back()[0] = std::to_string(level);
				 }
			 });
		 },
			"TaskConfig.tsv:2: row 1: field goalGrow: 2 entries; leader level 31 makes grade 3"},
		{"level scores short of orange", [](TableCopy& t) { t.set("LevelConfig", "101", "score", "1;2;3;4"); },
			"LevelConfig.tsv:2: row 101: field score: 4 entries; one per danmaku quality 1..5 is needed"},
		{"level with one reward", [](TableCopy& t) { t.set("LevelConfig", "101", "reward", "2:10"); },
			"LevelConfig.tsv:2: row 101: field reward: 1 rows; a level shows two"},
		{"missing currency", [](TableCopy& t) { t.removeRow("ItemConfig", "4"); },
			"ItemConfig.tsv: field id: no row 4; the currencies are items 1..5"},
	};
	for (const Case& c : cases) {
		// A new copy for each case, so the damage of one case does not carry over into the next.
		TableCopy tables;
		c.breakIt(tables);
		// When the start accepts the tables, startWith returns an empty text, which contains none
		// of these messages. A check that no longer fires therefore fails here under its case's
		// name.
		EXPECT_THAT(startWith(tables.folder()), HasSubstr(c.message)) << c.what;
	}
}

// The codex table is the exception to the rule above: a list that cannot be read costs the row its
// lists but does not stop the start. This covers only cells that do not parse; a codex row naming
// an item that does not exist still stops it, as the dangling cases show.
TEST_F(DataInitTest, ACodexRowThatDoesNotParseIsKeptWithEmptyLists)
{
	TableCopy tables;
	tables.set("ArchiveConfig", "1", "targetItem", "3001;x");
	// The capture has to be in place before the load, because the warning is written during it.
	LogCapture log;
	ASSERT_EQ(startWith(tables.folder()), "");
	const ArchiveInfo* archive = ArchiveData::Instance().dic.find(1);
	ASSERT_NE(archive, nullptr);
	EXPECT_TRUE(archive->targetItem.empty());
	// The reward cell was not touched, yet its list is empty as well: one bad list empties both,
	// while the name is kept.
	EXPECT_TRUE(archive->reward.empty());
	EXPECT_EQ(archive->name, "音乐角");
	ASSERT_FALSE(log.lines.empty());
	// The warning carries the same file, line, row and field as an error would, so the bad cell
	// can still be found.
	EXPECT_THAT(log.lines[0], HasSubstr("ArchiveConfig.tsv:2: row 1: field targetItem"));
}

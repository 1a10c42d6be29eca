/*
 * Runs the content checker over whole table folders and reads its exit code and printed text. Most
 * tests damage a few cells of a TableCopy, pass the folder above its tables to check, and look for
 * one line per mistake; the code is 0 for sound content and 1 however many mistakes there are.
 * Where newlines are counted, the count also proves that one mistake does not set off follow-up
 * messages. The last two tests use no copy: one names a folder that does not exist, the other
 * reads the game's own content.
 */
#include "data/ContentCheck.h"

#include "TableCopy.h"

#include "data/DataInit.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using testing::HasSubstr;
using testing::Not;

namespace {

struct CheckResult {
	int code = 0;
	std::string output;
};

// The checker takes the content folder and looks for the tables in a folder inside it, so callers
// pass the parent of the copy's table folder.
CheckResult check(const std::filesystem::path& contentFolder)
{
	std::ostringstream out;
	int code = ContentCheck::Run(contentFolder, out);
	return {code, out.str()};
}

} // namespace

// The summary gives each table's name with its number of rows. GuideConfig followed by the newline
// shows that it closes the line, and the single newline shows that nothing else was printed.
TEST(ContentCheck, SoundTablesGiveOneSummaryLine)
{
	TableCopy tables;
	CheckResult result = check(tables.folder().parent_path());
	EXPECT_EQ(result.code, 0) << result.output;
	EXPECT_EQ(std::count(result.output.begin(), result.output.end(), '\n'), 1);
	EXPECT_THAT(result.output, HasSubstr("tables OK: LanguageConfig 63, ArtResourceConfig 7, ItemConfig 10,"));
	EXPECT_THAT(result.output, HasSubstr("LevelRateConfig 100,"));
	EXPECT_THAT(result.output, HasSubstr("GuideConfig 3\n"));
}

// Unlike the game's start, which stops at the first error, the checker goes on and collects
// mistakes from all five tables in one run. A cell that cannot be read and a reference that leads
// nowhere are listed side by side.
TEST(ContentCheck, ListsEveryMistakeOfTheTableSetOnePerLine)
{
	TableCopy tables;
	tables.set("HeroConfig", "1001", "attack", "lots");
	tables.set("ItemConfig", "3001", "des", "999");
	tables.set("TileConfig", "1", "cost", "");
	tables.set("LanguageConfig", "5", "en", "");
	tables.set("ArchiveConfig", "1", "reward", "2");
	CheckResult result = check(tables.folder().parent_path());
	EXPECT_EQ(result.code, 1);
	EXPECT_THAT(result.output, HasSubstr("HeroConfig.tsv:2: row 1001: field attack: 'lots' is not a whole number"));
	EXPECT_THAT(result.output, HasSubstr("ItemConfig.tsv:8: row 3001: field des: text id 999 is not in LanguageConfig"));
	EXPECT_THAT(result.output, HasSubstr("TileConfig.tsv:2: row 1: field cost: empty; a number is required"));
	EXPECT_THAT(result.output, HasSubstr("LanguageConfig.tsv:6: row 5: field en: the English text is empty"));
	EXPECT_THAT(result.output, HasSubstr("ArchiveConfig.tsv:2: row 1: field reward: '2': the entry '2' has no ':'"));
	EXPECT_EQ(std::count(result.output.begin(), result.output.end(), '\n'), 5) << result.output;
	// A row that could not be read is not echoed as a dangling reference.
	EXPECT_THAT(result.output, Not(HasSubstr("is not in HeroConfig")));
}

// The changed cells are well-formed numbers, so they pass the reading of their own table and fail
// only when compared with the ids of the table they point to.
TEST(ContentCheck, ListsEveryBrokenCrossReference)
{
	TableCopy tables;
	tables.set("HeroConfig", "1001", "skill", "99");
	tables.set("ShopConfig", "1", "goods", "3002");
	tables.set("AchivementConfig", "1", "next", "3");
	CheckResult result = check(tables.folder().parent_path());
	EXPECT_EQ(result.code, 1);
	EXPECT_THAT(result.output, HasSubstr("field skill: skill 99 is not in SkillConfig"));
	EXPECT_THAT(result.output, HasSubstr("field goods: item 3002 is not in ItemConfig"));
	EXPECT_THAT(result.output, HasSubstr("field next: achievement 3 is not in AchivementConfig"));
	EXPECT_EQ(std::count(result.output.begin(), result.output.end(), '\n'), 3) << result.output;
}

TEST(ContentCheck, NamesTheFixedTextsTheWindowsNeed)
{
	TableCopy tables;
	tables.removeRow("LanguageConfig", "5004");
	// Streamer 1001 exists, so the reference itself holds; the row fails only because the free
	// first draw has to give 1004.
	tables.set("RaffleConfig", "1004", "reward", "1001");
	CheckResult result = check(tables.folder().parent_path());
	EXPECT_EQ(result.code, 1);
	EXPECT_THAT(result.output, HasSubstr("LanguageConfig.tsv: field id: no text 5004; the windows show it"));
	EXPECT_THAT(result.output, HasSubstr("RaffleConfig.tsv: row 1004: field reward: the free first draw should give streamer 1004"));
}

// Without its en column the language table cannot be read, so no text id could be found. Those
// references are not reported; only the missing column and the unrelated bad number remain, two
// lines in all.
TEST(ContentCheck, AnUnreadableLanguageTableDoesNotFloodTheList)
{
	TableCopy tables;
	tables.removeColumn("LanguageConfig", "en");
	tables.set("HeroConfig", "1001", "attack", "x");
	CheckResult result = check(tables.folder().parent_path());
	EXPECT_EQ(result.code, 1);
	EXPECT_THAT(result.output, HasSubstr("LanguageConfig.tsv:1: field en: column missing"));
	EXPECT_THAT(result.output, HasSubstr("HeroConfig.tsv:2: row 1001: field attack: 'x' is not a whole number"));
	EXPECT_EQ(std::count(result.output.begin(), result.output.end(), '\n'), 2) << result.output;
}

TEST(ContentCheck, AMissingFolderIsAnErrorNotACrash)
{
	CheckResult result = check("/nonexistent/agency-content");
	EXPECT_EQ(result.code, 1);
	EXPECT_THAT(result.output, HasSubstr("LanguageConfig.tsv: cannot open"));
}

// The game's own content must always pass, every one of its 24 tables there.
TEST(ContentCheck, ShippedContentPasses)
{
	const std::filesystem::path content = std::filesystem::path(AGENCY_SOURCE_DIR) / "content";
	std::vector<std::string> missing;
	// The files are looked up before the check runs, so a failure lists all the absent tables by
	// name.
	for (IDataConfig* loader : DataInit::Loaders())
		if (!std::filesystem::exists(content / "tables" / (std::string(loader->AssetName()) + ".tsv")))
			missing.push_back(std::string(loader->AssetName()));
	EXPECT_EQ(DataInit::Loaders().size(), 24u);
	EXPECT_TRUE(missing.empty()) << "content/tables lacks " << ::testing::PrintToString(missing);
	CheckResult result = check(content);
	EXPECT_EQ(result.code, 0) << result.output;
}

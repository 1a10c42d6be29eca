/*
 * Tests the design tables against one another once their loaders have filled their dictionaries:
 * ids that point into other tables, number ranges, list lengths and rows that must exist by
 * number. One Checker is handed through five groups of checks (items, heroes, economy,
 * development, goals); it walks a table's records, pairs each with the place it came from and
 * sends what is wrong to the load report. The dictionaries are only read here, so the tables
 * involved must be loaded before Run is called. Only the tutorial chain is followed from record to
 * record; the other checks look at a record, a list or a run of row numbers.
 */
#include "data/DataCrossCheck.h"

#include "data/AchivementData.h"
#include "data/ArchiveData.h"
#include "data/BagExpanData.h"
#include "data/BuffsData.h"
#include "data/DanmakuData.h"
#include "data/GuideData.h"
#include "data/HeroData.h"
#include "data/HeroLiveData.h"
#include "data/ItemBuffData.h"
#include "data/ItemData.h"
#include "data/LeaderData.h"
#include "data/LevelData.h"
#include "data/LevelRateData.h"
#include "data/QualityRateData.h"
#include "data/RaffleData.h"
#include "data/RowScope.h"
#include "data/ShopData.h"
#include "data/SkillData.h"
#include "data/TalentData.h"
#include "data/TalentSkillData.h"
#include "data/TaskData.h"
#include "data/TileExpanData.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <unordered_set>

namespace {

// Attribute numbers run from 1 to this count. The message in Checker::attribute spells out 1..14,
// so change both together.
constexpr int32_t kAttributeCount = 14;
constexpr int32_t kCurrencyCount = 4;
constexpr int32_t kLastCurrencyItem = 5;
// Added to a streamer id it gives the id of that streamer's piece item: streamer 1001 needs item
// 2001.
constexpr int32_t kPieceOffset = 1000;
constexpr int32_t kLevelRows = 100;
constexpr int32_t kQualityRows = 5;
constexpr int32_t kFirstHero = 1001;
// A size_t, unlike the limits around it, because it is compared directly with a vector's size.
constexpr std::size_t kSkillLevels = 10;
constexpr int32_t kLeaderStartLevel = 1;
constexpr int32_t kBagExpansions = 15;
constexpr int32_t kFirstLevel = 101;
constexpr int32_t kFirstRaffle = 1000;
constexpr int32_t kLastRaffle = 1041;
constexpr int32_t kFreeRaffle = 1004;
constexpr int32_t kFirstGuide = 101;
// The guide's NewWindow steps end when the named window opens, or when a level starts.
constexpr int32_t kNewWindowStep = 1;
constexpr std::string_view kLevelStarted = "Level";
// Guide rows are compared with these names exactly, case included, so a window missing here makes
// its guide steps fail. Keep the array size equal to the number of names: a larger size would
// leave empty entries at the end, and an empty name would then pass as a window.
constexpr std::array<std::string_view, 13> kWindows = {"MainWin", "SettingWin", "ArchiveWin", "TaskWin", "AchivementWin",
	"BagWin", "TrainingWin", "ShopWin", "BattleWin", "TeamWin", "BossWin", "LeaderWin", "TalentWin"};

bool IsWindow(std::string_view name)
{
	return std::find(kWindows.begin(), kWindows.end(), name) != kWindows.end();
}
constexpr int32_t kLastGuide = 123;

// Holds nothing but a reference to the caller's report, so it must not outlive it. The helpers
// return nothing: a failed check is reported and the caller carries on unless the report itself
// stops it.
class Checker {
public:
	explicit Checker(LoadReport& report)
		: report(report)
	{
	}

	// Calls `check(info, at)` for every record of a loader, in asset order.
	template <class Data, class Fn>
	void each(Fn check)
	{
		const auto& config = Data::Config();
		// Walks the raw rows rather than the dictionary, because the file line of a mistake is
		// known only by a raw row's index.
		for (std::size_t i = 0; i < config.DataList.size(); ++i) {
			const auto& row = config.DataList[i];
			const auto* info = Data::Instance().dic.find(row.id);
			// A raw row may have no built record under its id; there is then nothing to check.
			if (!info)
				continue;
			RowScope at(config.FileName(), config.LineOf(i), row.id);
			check(*info, at);
		}
	}

	void need(bool ok, const RowScope& at, const std::string& field, const std::string& reason)
	{
		// Callers build `reason` before this test, so its text is formatted even when the check
		// passes. Whatever goes into a message must therefore be valid to read for good rows too.
		if (!ok)
			report.fail(at.Error(field, reason));
	}

	template <class Data>
	void exists(const RowScope& at, const std::string& field, int32_t id, std::string_view what)
	{
		// The message names the table searched, while the file and line come from `at`, the row
		// holding the bad id.
		need(Data::Instance().dic.contains(id), at, field,
			fmt::format("{0} {1} is not in {2}", what, id, Data::Instance().AssetName()));
	}

	void item(const RowScope& at, const std::string& field, int32_t id) { exists<ItemData>(at, field, id, "item"); }

	void rewards(const RowScope& at, const std::string& field, const PackedText::Pairs& rows)
	{
		// Each row is an item id followed by a count. A count of 0 passes; only a negative one is
		// reported.
		for (const auto& row : rows) {
			item(at, field, row[0]);
			need(row[1] >= 0, at, field, fmt::format("the count {0} of item {1} is negative", row[1], row[0]));
		}
	}

	void attribute(const RowScope& at, const std::string& field, int32_t value, bool noneAllowed = false)
	{
		need((noneAllowed && value == 0) || (value >= 1 && value <= kAttributeCount), at, field,
			fmt::format("attribute {0} is not one of 1..14{1}", value, noneAllowed ? " (or 0 for none)" : ""));
	}

	void currency(const RowScope& at, const std::string& field, int32_t value)
	{
		need(value >= 1 && value <= kCurrencyCount, at, field,
			fmt::format("currency {0} is not one of 1..4 (views, diamonds, skill points, subscribers)", value));
	}

	// Rows first..last must all be there (the rules index them by number).
	template <class Data>
	void rows(int32_t first, int32_t last, std::string_view why = "")
	{
		const std::string file = Data::Config().FileName();
		// With `first` above `last` the loop does not run and nothing is reported, which is how an
		// empty table passes when the caller derives `last` from its size.
		for (int32_t id = first; id <= last; ++id) {
			if (!Data::Instance().dic.contains(id)) {
				report.fail(DataError(file, 0, std::nullopt, "id",
					fmt::format("no row {0}; rows {1}..{2} are all needed{3}", id, first, last, why)));
				// Stops at the first gap, so a table missing a long run of rows gives one message
				// instead of one for each number.
				return;
			}
		}
	}

	template <class Data>
	void rowsOneTo(int32_t count)
	{
		rows<Data>(1, count);
	}

	void table(const std::string& file, const std::string& field, bool ok, const std::string& reason)
	{
		if (!ok)
			report.fail(DataError(file, 0, std::nullopt, field, reason));
	}

	LoadReport& report;
};

void checkItems(Checker& c)
{
	const std::string file = ItemData::Config().FileName();
	// Unlike Checker::rows this does not stop at the first gap: every missing currency row gets
	// its own message.
	for (int32_t id = 1; id <= kLastCurrencyItem; ++id) {
		if (!ItemData::Instance().dic.contains(id))
			c.report.fail(DataError(file, 0, std::nullopt, "id", fmt::format("no row {0}; the currencies are items 1..5", id)));
	}
	c.each<ItemData>([&](const ItemInfo& info, const RowScope& at) {
		if (info.id <= kLastCurrencyItem)
			c.need(info.isInBag == 0, at, "inBag", "a currency never takes room in the bag (inBag 0)");
		if (info.buffId != 0)
			c.exists<ItemBuffData>(at, "buff", info.buffId, "item buff");
	});
	c.each<ItemBuffData>([&](const ItemBuffInfo& info, const RowScope& at) {
		// The buff type decides which column is meaningful: type 1 is checked for its currency and
		// type 2 for its attributes. Other types pass without a check here.
		if (info.buffType == 1)
			c.currency(at, "reward", info.reward);
		if (info.buffType == 2) {
			c.need(!info.idiosyncrasy.empty(), at, "attribute", "an attribute bonus names at least one attribute");
			for (int32_t attribute : info.idiosyncrasy)
				c.attribute(at, "attribute", attribute);
		}
	});
}

void checkHeroes(Checker& c)
{
	// The boss draw picks streamer 1000 + k for k in 1..N.
	const int32_t heroCount = static_cast<int32_t>(HeroData::Instance().dic.size());
	// The range is as long as the table, so an id outside it must leave a gap inside it. With 40
	// streamers, rows 1001..1040 are needed; if one of the 40 is numbered 1050, some number in
	// that range is missing and is reported.
	c.rows<HeroData>(kFirstHero, kFirstHero + heroCount - 1, " (streamer ids run from 1001 without gaps)");
	c.each<HeroData>([&](const HeroInfo& info, const RowScope& at) {
		c.exists<SkillData>(at, "skill", info.skill, "skill");
		c.need(HeroLiveData::Instance().dic.contains(info.id), at, "id",
			fmt::format("streamer {0} has no live-income row in HeroLiveConfig", info.id));
		c.need(ItemData::Instance().dic.contains(info.id + kPieceOffset), at, "id",
			fmt::format("streamer {0} has no piece item {1} in ItemConfig", info.id, info.id + kPieceOffset));
		c.need(info.attributeList.size() == 4, at, "first", "a streamer has four different attributes");
	});
	// Of all cool-down list lengths only 10 fails: it is long enough to be read at the skill
	// level, but level 10 would read position 10 when the last is 9.
	c.each<SkillData>([&](const SkillInfo& info, const RowScope& at) {
		c.exists<BuffsData>(at, "buff", info.buffId, "buff");
		// A list longer than 9 is read at the skill level (1..10), a shorter one at 0.
		c.need(info.cd.size() <= 9 || info.cd.size() >= 11, at, "cd",
			fmt::format("{0} cool-downs: a list this long is read at positions 1..10 and needs 11 entries", info.cd.size()));
	});
	c.each<HeroLiveData>([&](const HeroLiveInfo& info, const RowScope& at) {
		c.currency(at, "reward", info.reward);
		c.need(info.intervalTime > 0, at, "intervalTime", fmt::format("{0}: the pay interval must be at least 1 second", info.intervalTime));
		c.need(info.upInterval >= 1, at, "upInterval", fmt::format("{0}: the growth step must be at least 1 level", info.upInterval));
	});
	c.rowsOneTo<LevelRateData>(kLevelRows);
	c.rowsOneTo<QualityRateData>(kQualityRows);
	c.each<BuffsData>([&](const BuffInfo& info, const RowScope& at) {
		c.need(info.data.size() >= kSkillLevels, at, "data",
			fmt::format("{0} entries; the buff is read at every skill level 1..10", info.data.size()));
		// 0 is accepted here as "no attribute"; anything else must be 1..14.
		for (int32_t attribute : info.attribute)
			c.attribute(at, "attribute", attribute, true);
	});
}

void checkEconomy(Checker& c)
{
	c.each<ShopData>([&](const ShopInfo& info, const RowScope& at) { c.item(at, "goods", info.goods); });
	// 64 bits wide, because adding up many 32-bit weights could overflow an int32_t.
	int64_t totalWeight = 0;
	c.each<RaffleData>([&](const RaffleInfo& info, const RowScope& at) {
		// The reward is an id whose table depends on the type, so the type is settled first; an
		// unknown type is itself the mistake and its reward is not looked up.
		if (info.type == 1)
			c.exists<HeroData>(at, "reward", info.reward, "streamer");
		else if (info.type == 2)
			c.item(at, "reward", info.reward);
		else
			c.need(false, at, "rewardType", fmt::format("{0} is not 1 (streamer) or 2 (item)", info.type));
		if (info.id == kFreeRaffle)
			c.need(info.type == 1, at, "rewardType", "row 1004, the free first draw, must give a streamer (rewardType 1)");
		c.need(info.weight >= 0, at, "weight", fmt::format("{0}: a weight cannot be negative", info.weight));
		totalWeight += info.weight;
	});
	c.rows<RaffleData>(kFirstRaffle, kLastRaffle, " (the special picks of the first ten-draws)");
	// Must come after the walk that adds up the weights. An empty table ends here as well, with a
	// total of 0.
	if (totalWeight <= 0)
		c.report.fail(DataError(RaffleData::Config().FileName(), 0, std::nullopt, "weight", "the weights add up to 0; nothing could be drawn"));
}

void checkDevelopment(Checker& c)
{
	c.each<DanmakuData>([&](const DanmaKuInfo& info, const RowScope& at) {
		for (int32_t attribute : info.type)
			c.attribute(at, "attribute", attribute, true);
	});
	c.each<TalentData>([&](const TalentInfo& info, const RowScope& at) {
		c.need(info.maxLevel >= 1, at, "maxlevel", fmt::format("{0}: a talent has at least one level", info.maxLevel));
		// The cast keeps the comparison signed. Compared as unsigned, a maxLevel of -1 would
		// become a huge number and be reported here and for the skills too, on top of the check
		// above that already names it.
		c.need(static_cast<int64_t>(info.cost.size()) >= info.maxLevel, at, "cost",
			fmt::format("{0} prices for {1} levels", info.cost.size(), info.maxLevel));
		c.need(static_cast<int64_t>(info.skill.size()) >= info.maxLevel, at, "talentBuff",
			fmt::format("{0} talent skills for {1} levels", info.skill.size(), info.maxLevel));
		// Checks the whole list, including entries beyond maxLevel.
		for (int32_t skill : info.skill)
			c.exists<TalentSkillData>(at, "talentBuff", skill, "talent skill");
	});
	c.each<TalentSkillData>([&](const TalentSkillInfo& info, const RowScope& at) {
		// Does not use Checker::currency, because 0 is allowed here.
		c.need(info.earnings >= 0 && info.earnings <= kCurrencyCount, at, "earningsType",
			fmt::format("{0} is not a currency 0..4", info.earnings));
		// Attribute talents key a per-attribute table.
		if (info.type == 6)
			c.attribute(at, "attributeType", info.attribute);
		else
			c.attribute(at, "attributeType", info.attribute, true);
	});
	// At least row 1 is demanded, so an empty leader table is reported. The tile expansions below
	// have no such minimum and may be empty.
	c.rowsOneTo<LeaderData>(std::max<int32_t>(1, static_cast<int32_t>(LeaderData::Instance().dic.size())));
	c.rowsOneTo<TileExpanData>(static_cast<int32_t>(TileExpanData::Instance().dic.size()));
	c.rowsOneTo<BagExpanData>(kBagExpansions);
	c.each<LeaderData>([&](const LeaderInfo& info, const RowScope& at) {
		for (const auto& prize : info.reward) {
			// A prize whose id is -1 is skipped; any other id, 0 included, must be an item.
			if (prize[0] != -1)
				c.item(at, "reward", prize[0]);
		}
	});
}

// The tutorial runs from step 101 along nextId and is finished when step 123
// begins; a chain that never gets there would keep the tutorial (and the
// autosave it holds back) going for ever.
void checkGuideChain(Checker& c)
{
	const auto& dic = GuideData::Instance().dic;
	const std::string file = GuideData::Config().FileName();
	int32_t step = kFirstGuide;
	// Steps already visited. Without them a chain that circles back would keep this loop running
	// for ever.
	std::unordered_set<int32_t> seen;
	while (step != kLastGuide) {
		const GuideInfo* guide = dic.find(step);
		// Also catches a table without step 101, since the walk starts there before anything has
		// been looked up.
		if (!guide) {
			c.table(file, "nextId", false, fmt::format("the tutorial chain from step 101 reaches step {0}, which is not in the table, before step 123", step));
			return;
		}
		// The insert comes first, so each step is recorded before its nextId is judged. For 101 ->
		// 102 -> 101 the third pass finds 101 already present and reports a loop at step 101; a
		// nextId of 0 is reported as the chain ending.
		if (!seen.insert(step).second || guide->nextId == 0) {
			c.table(file, "nextId", false, fmt::format("the tutorial chain from step 101 {0} at step {1} without reaching step 123",
				guide->nextId == 0 ? "ends" : "loops", step));
			return;
		}
		step = guide->nextId;
	}
	// The loop leaves as soon as the chain names step 123, without looking it up, so the row
	// itself is checked here.
	c.table(file, "id", dic.contains(kLastGuide), "no row 123; the tutorial is finished when step 123 begins");
}

void checkGoals(Checker& c)
{
	c.each<AchivementData>([&](const AchivementInfo& info, const RowScope& at) {
		c.need(!info.reward.empty(), at, "reward", "an achievement shows at least one reward");
		c.rewards(at, "reward", info.reward);
		// A 0 in the list names no streamer and is skipped, as are a 0 dirItem and a 0 nextId
		// below.
		for (int32_t hero : info.dirHero) {
			if (hero != 0)
				c.exists<HeroData>(at, "dirHero", hero, "streamer");
		}
		if (info.dirItem != 0)
			c.item(at, "dirIten", info.dirItem);
		if (info.nextId != 0)
			c.exists<AchivementData>(at, "next", info.nextId, "achievement");
	});
	c.each<LevelData>([&](const LevelInfo& info, const RowScope& at) {
		c.exists<HeroData>(at, "hero", info.heroId, "streamer");
		// The hit formula and the room icons read the first two attributes.
		c.need(info.attribute.size() >= 2, at, "attribute", "a level names at least two attributes");
		for (int32_t attribute : info.attribute)
			c.attribute(at, "attribute", attribute);
		// The level list shows two description lines and two reward rows, and a
		// kill scores the entry of its quality, white (1) to orange (5).
		c.need(info.desc.size() >= 2, at, "desc", fmt::format("{0} lines; a level shows two", info.desc.size()));
		c.need(info.reward.size() >= 2, at, "reward", fmt::format("{0} rows; a level shows two", info.reward.size()));
		c.need(info.score.size() >= 5, at, "score", fmt::format("{0} entries; one per danmaku quality 1..5 is needed", info.score.size()));
		c.rewards(at, "reward", info.reward);
	});
	// A task's grade is (leader level - limit) / 10, and it indexes goalGrow and
	// every extra list from 1.
	const int32_t topLeaderLevel = static_cast<int32_t>(LeaderData::Instance().dic.size());
	bool taskOpenAtStart = false;
	c.each<TaskData>([&](const TaskInfo& info, const RowScope& at) {
		// Once one task has qualified, the flag stays true for the rest of the walk; it is read
		// after the walk.
		taskOpenAtStart = taskOpenAtStart || info.levelLimit <= kLeaderStartLevel;
		// Integer division drops the remainder: with 45 leader levels and a limit of 12, (45 - 12)
		// / 10 gives grade 3, so each list needs 3 entries. A limit above the top level would give
		// a negative grade; max turns it into 0, and then a list of any length will do.
		const int32_t topGrade = std::max(0, (topLeaderLevel - info.levelLimit) / 10);
		c.need(static_cast<int32_t>(info.goalGrow.size()) >= topGrade, at, "goalGrow",
			fmt::format("{0} entries; leader level {1} makes grade {2}", info.goalGrow.size(), topLeaderLevel, topGrade));
		for (const auto& extra : info.extra) {
			c.need(static_cast<int32_t>(extra.size()) >= topGrade, at, "extra",
				fmt::format("a list of {0} entries; leader level {1} makes grade {2}", extra.size(), topLeaderLevel, topGrade));
		}
		c.need(!info.reward.empty(), at, "reward", "a task needs a reward to draw");
		c.rewards(at, "reward", info.reward);
		// Reward rows and extra lists are matched by position, so surplus lists are allowed but
		// missing ones are not.
		c.need(info.extra.size() >= info.reward.size(), at, "extra",
			fmt::format("{0} extra lists for {1} reward rows; each reward row needs one", info.extra.size(), info.reward.size()));
		if (info.itemId != 0)
			c.item(at, "targetItem", info.itemId);
	});
	// An empty task table is accepted; the rule applies only once there are tasks.
	c.table(TaskData::Config().FileName(), "limit", TaskData::Instance().dic.empty() || taskOpenAtStart,
		"no task is open at leader level 1 (a row with limit 1 or less)");
	c.each<ArchiveData>([&](const ArchiveInfo& info, const RowScope& at) {
		for (int32_t item : info.targetItem)
			c.item(at, "targetItem", item);
		c.exists<ItemBuffData>(at, "buff", info.buffId, "item buff");
		c.rewards(at, "reward", info.reward);
	});
	c.rows<LevelData>(kFirstLevel, kFirstLevel, " (the first level, open from the start)");
	c.each<GuideData>([&](const GuideInfo& info, const RowScope& at) {
		if (info.nextId != 0)
			c.exists<GuideData>(at, "nextId", info.nextId, "guide step");
		// A step's control is looked up in a window; one that names no window can never be shown.
		c.need(IsWindow(info.winName), at, "winName", fmt::format("\"{0}\" is not a window of the game", info.winName));
		// Only steps of this type have their targetData checked; it must be a window's name or the
		// word for a started level.
		if (info.type == kNewWindowStep)
			c.need(IsWindow(info.data) || info.data == kLevelStarted, at, "targetData",
				fmt::format("\"{0}\" is neither a window of the game nor \"{1}\"; the step could never end", info.data, kLevelStarted));
	});
	// Comes after the per-row checks, which find any nextId pointing nowhere; this adds what
	// single rows cannot show, a chain that loops or ends too early.
	checkGuideChain(c);
}

} // namespace

// No group uses a result of another, so their order only sets the order of the messages, or which
// mistake is met first when the report stops at one.
void DataCrossCheck::Run(LoadReport& report)
{
	Checker c(report);
	checkItems(c);
	checkHeroes(c);
	checkEconomy(c);
	checkDevelopment(c);
	checkGoals(c);
}

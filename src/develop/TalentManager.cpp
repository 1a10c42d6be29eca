/*
 * Carries out talent studies and sums the bonuses they give. Init copies the tables, InitLater
 * builds a talent for each row from them, and InitNex reconciles the talents with the tables, so
 * the three must run in that order. A study pays, raises the level and passes the talent to
 * TalentEffect, which files it by the type of its current row. Most bonuses are summed from those
 * lists on request, through shared records, so they follow the level without refiling; the attack
 * chance and the attribute grid are stored copies that change only when TalentEffect runs.
 */
#include "develop/TalentManager.h"

#include "core/LogUtil.h"
#include "core/MathUtil.h"
#include "core/MessageManager.h"
#include "core/MessageName.h"
#include "develop/AttackType.h"
#include "develop/BattleScene.h"
#include "develop/DevelopLinks.h"
#include "develop/EarningsType.h"
#include "develop/IDevelopBattle.h"
#include "develop/NatrueType.h"
#include "develop/TalentType.h"
#include "economy/ItemManager.h"
#include "hero/FloatToInt.h"

#include <algorithm>

namespace {

// The goals' stored kinds that this file reports on the bus.
constexpr int32_t kOpenSlot = 4; // AchivementType::OpenSlot
constexpr int32_t kTaskTalentStudy = 5; // TaskType::TalentStudy

constexpr std::string_view kTag = "TalentManager";
// The valueType of a row with a flat bonus in intValue; GetFloatDicValue treats any other value as
// relative and reads floatValue.
constexpr int32_t kAbsolute = 1;

// Table rows store kinds as plain numbers, so enum values are converted before they are compared
// with them.
int32_t Of(auto value)
{
	return static_cast<int32_t>(value);
}

} // namespace

void TalentManager::Init()
{
	itemDic = TalentData::Instance().dic;
	talentSkillDic = TalentSkillData::Instance().dic;
}

void TalentManager::InitLater()
{
	talentDic.clear();
	for (const auto& [id, info] : itemDic)
		talentDic.insert(id, std::make_shared<Talent>(info));
	data.danmakuSpecial = DanmakuSpecialization();
	OnInit();
}

void TalentManager::InitNex()
{
	MergeLoaded();
}

void TalentManager::OnInit()
{
	for (const auto& [id, talent] : talentDic)
		TalentEffect(talent, false);
}

// Rebuilds the dictionary from the table: known talents keep their record, new ids get a fresh one
// at level 0, and ids the table no longer has are left out.
void TalentManager::MergeLoaded()
{
	platform::OrderedMap<int32_t, std::shared_ptr<Talent>> merged;
	// Table order first, so a newer table's talents sit where the window expects them.
	for (const auto& [id, info] : itemDic) {
		std::shared_ptr<Talent>* saved = talentDic.find(id);
		if (saved && *saved) {
			std::shared_ptr<Talent> talent = *saved;
			if (talent->Level() < 0 || talent->Level() > info.maxLevel) {
				LogUtil::Warning(kTag, "a saved talent level is outside its table; clamped");
				int32_t level = std::clamp(talent->Level(), 0, info.maxLevel);
				// The table's top level must be in place before SetLevel, which opens the next
				// talent only when the level equals info.maxLevel. A saved 12 in a table that ends
				// at 10 becomes 10 and counts as maxed.
				talent->info.maxLevel = info.maxLevel;
				talent->SetLevel(level);
			}
			merged.insert(id, talent);
		} else {
			merged.insert(id, std::make_shared<Talent>(info));
		}
	}
	// A chain whose lower talent is maxed must have its next one open, also for merged talents.
	for (const auto& [id, talent] : merged) {
		// LoadLevel leaves the chain alone, so the open flags are derived again here from the
		// levels. The merged map holds no null talents, so finding the next id is check enough.
		if (talent->IsMax()) {
			if (std::shared_ptr<Talent>* next = merged.find(id + 1))
				(*next)->isUnLock = true;
		}
	}
	talentDic = merged;
}

bool TalentManager::Study(const Talent& talent)
{
	StudyReason reson = StudyReason::Done;
	return Study(talent, reson);
}

bool TalentManager::Study(const Talent& asked, StudyReason& reson)
{
	// Only the id of the talent passed in is used; level, lock and price come from the managed
	// record, so a stale copy from a caller cannot affect the outcome.
	std::shared_ptr<Talent>* found = talentDic.find(asked.info.id);
	if (!found || !*found) {
		LogUtil::Log(kTag, "id{0} is not exist", asked.info.id);
		reson = StudyReason::NoData;
		return false;
	}
	std::shared_ptr<Talent> talent = *found;
	if (talent->IsMax()) {
		reson = StudyReason::TopLevel;
		return false;
	}
	if (!talent->isUnLock) {
		reson = StudyReason::Locked;
		return false;
	}
	int32_t cost = talent->Cost();
	// Reached when the price list is shorter than maxLevel, for example 3 prices for 5 levels at
	// level 3. Without this check the -1 would pass as a price below any balance.
	if (cost < 0) {
		LogUtil::Warning(kTag, "a talent level without a price; study refused");
		reson = StudyReason::NoData;
		return false;
	}
	// With no item manager the balance stays 0, and even a free level is refused, since the
	// balance must exceed the price: 10 points do not buy a level costing 10, 11 do.
	int64_t balance = 0;
	if (ItemManager* items = DevelopLinks::Get().itemMgr)
		balance = items->Count(ItemManager::kSkillPoint);
	if (cost >= balance) {
		reson = StudyReason::TooFewSkillPoints;
		return false;
	}
	if (MessageManager* bus = MessageManager::Bus())
		bus->Send(MessageName::MSG_REMOVEITEM, MessageData(std::vector<int32_t>{ItemManager::kSkillPoint, cost}));
	// The price was read before this line because Cost depends on the level. TalentEffect has to
	// come after it, since it reads the row of the new level; a first study is what takes a talent
	// from the empty row to one with a type.
	talent->SetLevel(talent->Level() + 1);
	TalentEffect(talent, true);
	if (MessageManager* bus = MessageManager::Bus())
		bus->Send(MessageName::MSG_TASKEVENT, MessageData(std::vector<int32_t>{kTaskTalentStudy, 0}));
	reson = StudyReason::Done;
	return true;
}

// Runs for each talent at start and again after every study. `study` is true only for the latter,
// so that handlers can tell a real purchase from the start-up pass.
void TalentManager::TalentEffect(const std::shared_ptr<Talent>& talent, bool study)
{
	if (!talent)
		return;
	switch (static_cast<TalentType>(talent->SkillInfo().type)) {
	case TalentType::AddFightReward: FightReward(talent); break;
	case TalentType::AddNatureReward: NatureReward(talent, study); break;
	case TalentType::AddSlot: SlotSet(talent, study); break;
	case TalentType::AddAttack: AttackChange(talent); break;
	case TalentType::Danmaku: DanmakuControl(talent); break;
	case TalentType::AttributeEx: SpecialSpecialization(talent); break;
	default: break;
	}
}

// Adds a talent once, comparing the shared pointers. TalentEffect runs again at every study, and a
// second entry would make the sums count the talent's whole cumulative row twice.
void TalentManager::File(TalentList& list, const std::shared_ptr<Talent>& talent)
{
	if (std::find(list.begin(), list.end(), talent) == list.end())
		list.push_back(talent);
}

void TalentManager::FightReward(const std::shared_ptr<Talent>& talent)
{
	if (talent->SkillInfo().scene == Of(BattleScene::Boss))
		File(data.bossReward, talent);
	else
		File(data.liveReward, talent);
}

void TalentManager::NatureReward(const std::shared_ptr<Talent>& talent, bool study)
{
	if (talent->SkillInfo().natrueType == Of(NatrueType::OffLine))
		File(data.natureoffReward, talent);
	else
		File(data.natureReward, talent);
	if (study) {
		if (MessageManager* bus = MessageManager::Bus())
			bus->Send(MessageName::MSG_REFRESHTOPINFO);
	}
}

void TalentManager::SlotSet(const std::shared_ptr<Talent>& talent, bool study)
{
	int32_t scene = talent->SkillInfo().scene;
	if (scene == Of(BattleScene::Live)) {
		// Filed before the battle is told, so a slot count asked for during the refresh already
		// includes this talent.
		File(data.battleHeroCount, talent);
		if (IDevelopBattle* battle = DevelopLinks::Get().battle)
			battle->RefreshHeroSlot();
	} else if (scene == Of(BattleScene::Boss)) {
		File(data.bossBattleCount, talent);
		if (IDevelopBattle* battle = DevelopLinks::Get().battle)
			battle->RefreshBossSlot(study);
	}
	if (MessageManager* bus = MessageManager::Bus())
		bus->Send(MessageName::MSG_ACHIVEMENTEVENT, MessageData(kOpenSlot));
}

void TalentManager::AttackChange(const std::shared_ptr<Talent>& talent)
{
	TalentSkillInfo row = talent->SkillInfo();
	// The chance is replaced, not added to; a row with pro at 1 or above leaves the stored one
	// unchanged.
	if (row.pro < 1.0f)
		data.proAttack = row.pro;
	bool live = row.scene == Of(BattleScene::Live);
	bool boss = row.scene == Of(BattleScene::Boss);
	if (live && row.attackType == Of(AttackType::AddAttack))
		File(data.attackLiveEx, talent);
	else if (boss && row.attackType == Of(AttackType::AddAttack))
		File(data.attackBossEx, talent);
	else if (live && row.attackType == Of(AttackType::AddDamage))
		File(data.damageLiveEx, talent);
	else if (boss && row.attackType == Of(AttackType::AddDamage))
		File(data.damageBossEx, talent);
}

void TalentManager::DanmakuControl(const std::shared_ptr<Talent>& talent)
{
	File(data.danmakuCount, talent);
}

void TalentManager::SpecialSpecialization(const std::shared_ptr<Talent>& talent)
{
	TalentSkillInfo row = talent->SkillInfo();
	DanmakuSpecialization::Grid* grid = data.danmakuSpecial.relativeVale.find(row.attribute);
	if (!grid) {
		LogUtil::Warning(kTag, "an attribute talent names no attribute 1..14; it adds nothing");
		return;
	}
	// Grid rows 0 to 3 hold the rates of table qualities 2 to 5 in column 0, so quality 3 goes to
	// row 1; the diamond amount sits apart at [4][1]. Values are assigned because level rows are
	// cumulative, so a higher level replaces the lower one.
	if (row.earnings == Of(EarningsType::None) && row.quality >= 2 && row.quality <= 5)
		(*grid)[static_cast<std::size_t>(row.quality - 2)][0] = row.floatValue;
	else if (row.earnings == Of(EarningsType::Diamond))
		(*grid)[4][1] = static_cast<float>(row.intValue);
}

int32_t TalentManager::GetIntValue(const TalentList& list)
{
	// Summed in 64 bits and clamped, so a large total stops at the int32 limit instead of
	// overflowing.
	int64_t sum = 0;
	for (const std::shared_ptr<Talent>& talent : list)
		sum += talent->SkillInfo().intValue;
	return static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

float TalentManager::GetFloatValue(const TalentList& list)
{
	float sum = 0.0f;
	for (const std::shared_ptr<Talent>& talent : list)
		sum += talent->SkillInfo().floatValue;
	return sum;
}

// Sums per currency, at index earnings - 1, with flat amounts in column 0 and relative factors in
// column 1. A row with earnings 2, valueType 1 and intValue 30 adds 30 to grid[1][0]; rows with
// earnings outside 1 to 4 are skipped.
std::array<std::array<float, 2>, 4> TalentManager::GetFloatDicValue(const TalentList& list)
{
	std::array<std::array<float, 2>, 4> grid{};
	for (const std::shared_ptr<Talent>& talent : list) {
		TalentSkillInfo row = talent->SkillInfo();
		if (row.earnings < 1 || row.earnings > 4)
			continue;
		std::size_t slot = static_cast<std::size_t>(row.earnings - 1);
		if (row.valueType == kAbsolute)
			grid[slot][0] += static_cast<float>(row.intValue);
		else
			grid[slot][1] += row.floatValue;
	}
	return grid;
}

LiveReward TalentManager::GetRewardValue(const TalentList& list)
{
	std::array<std::array<float, 2>, 4> grid = GetFloatDicValue(list);
	LiveReward reward;
	for (int32_t k = 0; k < 4; ++k) {
		reward.AbsValue.set(k, FloatToInt::Truncate(grid[static_cast<std::size_t>(k)][0]));
		reward.RelativeVale.set(k, grid[static_cast<std::size_t>(k)][1]);
	}
	return reward;
}

float TalentManager::AttackLiveEx() const { return GetFloatValue(data.attackLiveEx); }
float TalentManager::AttackBossEx() const { return GetFloatValue(data.attackBossEx); }
float TalentManager::DamageLiveEx() const { return GetFloatValue(data.damageLiveEx); }
float TalentManager::DamageBossEx() const { return GetFloatValue(data.damageBossEx); }
float TalentManager::NatureOnReward() const { return GetFloatValue(data.natureReward); }
float TalentManager::NatureOffReward() const { return GetFloatValue(data.natureoffReward); }
LiveReward TalentManager::GetLiveReward() const { return GetRewardValue(data.liveReward); }
LiveReward TalentManager::BossReward() const { return GetRewardValue(data.bossReward); }
int32_t TalentManager::BattleHeroCount() const { return GetIntValue(data.battleHeroCount); }
int32_t TalentManager::BossBattleCount() const { return GetIntValue(data.bossBattleCount); }
int32_t TalentManager::DanmakuCount() const { return GetIntValue(data.danmakuCount); }

// Draws a new random number at each call, so a caller that needs one outcome in several places
// must keep the result. With a chance of 0.2, a draw of 0.15 gives 1 and a draw of 0.6 gives 0.
float TalentManager::ProAttackAdd() const
{
	return data.proAttack >= MathUtil::Source().value() ? 1.0f : 0.0f;
}

bool TalentManager::GetProTalent(float pro) const
{
	return pro >= MathUtil::Source().value();
}

// `quality` is the grid row 0 to 3, not the table's quality: the rate stored for table quality 5
// is read with 3.
float TalentManager::GetQualityRate(Idiosyncrasy type, int32_t quality) const
{
	const DanmakuSpecialization::Grid* grid = data.danmakuSpecial.relativeVale.find(static_cast<int32_t>(type));
	if (!grid || quality < 0 || quality > 3)
		return 0.0f;
	return (*grid)[static_cast<std::size_t>(quality)][0];
}

int32_t TalentManager::GetSpecialDiamond(const std::array<Idiosyncrasy, 2>& types) const
{
	int32_t total = 0;
	for (Idiosyncrasy type : types) {
		// Each attribute's amount is truncated before it is added, and one without a grid adds
		// nothing: 5 and 3 diamonds give 8.
		if (const DanmakuSpecialization::Grid* grid = data.danmakuSpecial.relativeVale.find(static_cast<int32_t>(type)))
			total += FloatToInt::Truncate((*grid)[4][1]);
	}
	return total;
}

// Hands out the live grid, so a change made through the reference shows in GetQualityRate and
// GetSpecialDiamond at once.
DanmakuSpecialization& TalentManager::danmakuSpecial()
{
	return data.danmakuSpecial;
}

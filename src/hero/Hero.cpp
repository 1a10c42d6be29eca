/*
 * Builds a streamer's record and works out and pays its live income. Income grows in stages:
 * GetLiveReward gives the amount for the level, GetFinalReward adds furniture and codex bonuses
 * and then the talents' share, and LiveTimer pays the result and reports it to the tasks. Init
 * connects level-ups to the income and enters the record in a static list, through which
 * OnChangeFurnituree refreshes each payout. Hooks in GameHooks may be unset; their bonus, skill or
 * reward is then simply absent.
 */
#include "hero/Hero.h"

#include "core/GameManager.h"
#include "core/LogUtil.h"
#include "core/MathUtil.h"
#include "core/MessageManager.h"
#include "core/MessageName.h"
#include "data/ItemBuffData.h"
#include "data/LanguageManager.h"
#include "develop/TalentManager.h"
#include "economy/GameHooks.h"
#include "hero/FloatToInt.h"

#include <algorithm>
#include <limits>

namespace {

constexpr std::string_view kTag = "Hero";
// In a bonus row, a ValueType of 1 makes intValue count as a flat bonus; any other value makes
// floatValue count as a share.
constexpr int32_t kAbsolute = 1;
constexpr int32_t kAddReward = 1;
constexpr int32_t kAddAttribute = 2;

int32_t ClampInt(int64_t value)
{
	return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
		std::numeric_limits<int32_t>::max()));
}

} // namespace

// Leaves the record without numbers, handlers or a place in the furniture list; Init has to follow
// once its fields are filled.
Hero::Hero()
{
	charcterType = CharcterType::hero;
}

Hero::Hero(const HeroInfo& row)
{
	activeArchives.clear();
	info = row;
	id = info.id;
	// Comes before the income and the boss draw, which read the level and the attribute names from
	// it. It looks its row up in the roster's table by id, not in the info copied above.
	heroAttribute = std::make_shared<HeroAttribute>(id);
	platform = GetPlatformName(info.type);
	if (const HeroLiveInfo* live = HeroLiveData::Instance().dic.find(id))
		liveInfo = *live;
	else
		LogUtil::Warning(kTag, "a streamer without a live-income row; it earns nothing");
	liveReward = GetLiveReward();
	charcterType = CharcterType::hero;
	bossAttribute = GetAttribute();
	// BossReward passes bossAttribute on to the reward rule, so the attributes must be drawn
	// first.
	reward = BossReward();
	if (GameHooks::createSkill)
		skill = GameHooks::createSkill(id);
	Init();
}

Hero::~Hero()
{
	std::vector<Hero*>& listeners = Listeners();
	listeners.erase(std::remove(listeners.begin(), listeners.end(), this), listeners.end());
}

// Holds plain pointers that own nothing; the destructor's removal is what keeps them valid.
std::vector<Hero*>& Hero::Listeners()
{
	static std::vector<Hero*> listeners;
	return listeners;
}

void Hero::Init()
{
	SetAction();
	FinalReward = GetFinalReward();
	std::vector<Hero*>& listeners = Listeners();
	// Init runs more than once on the same record, and a second entry would recompute its payout
	// twice per change.
	if (std::find(listeners.begin(), listeners.end(), this) == listeners.end())
		listeners.push_back(this);
}

void Hero::SetAction()
{
	if (!heroAttribute)
		return;
	// Init runs again after a load; the handlers are this record's, so they are set, not stacked.
	heroAttribute->LevelUp.clear();
	// Runs inside SetLevel, after the level is stored but before limits and attack are refreshed.
	// It updates liveReward only; FinalReward follows at the next SetFinalReward or payout.
	heroAttribute->LevelUp.push_back([this] { SetLiveReward(); });
	heroAttribute->LevelUp.push_back([this] {
		if (GameHooks::checkSkillLevel)
			GameHooks::checkSkillLevel(*this);
	});
}

void Hero::OnChangeFurnituree()
{
	// Recomputing calls out through hooks that may create or destroy streamers. The copy keeps the
	// walk valid, and looking each pointer up again avoids calling a record that has since gone.
	std::vector<Hero*> listeners = Listeners();
	for (Hero* hero : listeners) {
		const std::vector<Hero*>& current = Listeners();
		if (std::find(current.begin(), current.end(), hero) != current.end())
			hero->SetFinalReward();
	}
}

std::size_t Hero::FurnitureListenerCount()
{
	return Listeners().size();
}

std::array<int32_t, 2> Hero::GetLiveReward() const
{
	int32_t level = heroAttribute ? heroAttribute->Level() : 1;
	int32_t interval = liveInfo.upInterval;
	if (interval < 1) {
		LogUtil::Warning(kTag, "a live-income row grows every 0 levels; read as every level");
		interval = 1;
	}
	// With interval 5, level 12 has grown 12 / 5 = 2 times, so 100 rising by 20 pays 140. With
	// interval 1 the division would already count level 1 as a step, so one is taken off and level
	// 1 pays the initial amount.
	int64_t steps = level / interval;
	if (interval < 2)
		steps -= 1;
	int64_t amount = static_cast<int64_t>(liveInfo.inital) + static_cast<int64_t>(liveInfo.increment) * steps;
	return {liveInfo.reward, ClampInt(amount)};
}

void Hero::SetLiveReward()
{
	liveReward = GetLiveReward();
}

std::array<int32_t, 2> Hero::GetFinalReward() const
{
	std::array<int32_t, 4> furnitureInt{};
	std::array<float, 4> furnitureFloat{};
	GetFurnitureReward(furnitureInt, furnitureFloat);
	return GetFinalReward(furnitureInt, furnitureFloat);
}

std::array<int32_t, 2> Hero::GetFinalReward(const std::array<int32_t, 4>& furnitureInt,
	const std::array<float, 4>& furnitureFloat) const
{
	return GetFinalReward(furnitureInt, furnitureFloat, NatureTalent());
}

float Hero::NatureTalent()
{
	if (GameManager* game = GameManager::Existing()) {
		if (TalentManager* talents = game->talentMgr())
			return talents->NatureOnReward();
	}
	return 0.0f;
}

// Flat bonuses are added before the shares multiply: 100 with 20 flat, a 0.5 share and 0.25 from
// talents gives 120 * 1.5 * 1.25 = 225.
std::array<int32_t, 2> Hero::GetFinalReward(const std::array<int32_t, 4>& furnitureInt,
	const std::array<float, 4>& furnitureFloat, float talent) const
{
	// Worked on as copies, because the caller may reuse its furniture sums for the next streamer
	// while the codex bonus belongs to this one.
	std::array<int32_t, 4> intEx = furnitureInt;
	std::array<float, 4> relEx = furnitureFloat;
	AddCodexReward(intEx, relEx);
	int32_t c = liveInfo.reward;
	int64_t flat = 0;
	float rel = 0.0f;
	// Bonus slots exist for currencies 1 to 4, at index c - 1; income in another currency gets the
	// talents' share alone.
	if (c >= 1 && c <= 4) {
		flat = intEx[static_cast<std::size_t>(c - 1)];
		rel = relEx[static_cast<std::size_t>(c - 1)];
	}
	float base = static_cast<float>(static_cast<int64_t>(liveReward[1]) + flat);
	float amount = (1.0f + rel) * base;
	amount = amount * (1.0f + talent);
	return {liveReward[0], FloatToInt::Truncate(amount)};
}

void Hero::SetFinalReward()
{
	FinalReward = GetFinalReward();
}

// Counts one tick per call and pays on the call that reaches intervalTime, so 60 pays on every
// 60th. It does not look at isLiving; the caller decides who earns.
void Hero::LiveTimer()
{
	liveTime += 1;
	if (liveTime < liveInfo.intervalTime)
		return;
	liveTime = 0;
	// Recomputed at payment, since a level-up or a new codex set may have left the stored value
	// behind.
	FinalReward = GetFinalReward();
	LogUtil::Log("Reward", "Off-Line Reward:{0},{1}----{2}", id, FinalReward[1], FinalReward[1]);
	if (GameManager* game = GameManager::Existing()) {
		if (MessageManager* bus = game->MessageMgr())
			bus->Send(MessageName::MSG_ADDITEM, MessageData(std::vector<int32_t>{FinalReward[0], FinalReward[1]}));
	}
	GameHooks::Task(GameHooks::kTaskLivingReward, GameHooks::EarningsCondition(FinalReward[0], FinalReward[1]));
}

void Hero::GetFurnitureReward(std::array<int32_t, 4>& intValue, std::array<float, 4>& floatValue)
{
	intValue.fill(0);
	floatValue.fill(0.0f);
	if (GameHooks::furnitureReward)
		GameHooks::furnitureReward(intValue, floatValue);
}

void Hero::GetTotalReward(std::array<int32_t, 4>& intExValue, std::array<float, 4>& floatExValue) const
{
	GetFurnitureReward(intExValue, floatExValue);
	AddCodexReward(intExValue, floatExValue);
}

void Hero::AddCodexReward(std::array<int32_t, 4>& intExValue, std::array<float, 4>& floatExValue) const
{
	// GetExReward clears the arrays it is given, so it gets its own; passing the furniture sums
	// would wipe them.
	std::array<int32_t, 4> codexInt{};
	std::array<float, 4> codexFloat{};
	GetExReward(codexInt, codexFloat);
	for (std::size_t k = 0; k < 4; ++k) {
		intExValue[k] += codexInt[k];
		floatExValue[k] += codexFloat[k];
	}
}

void Hero::GetExReward(std::array<int32_t, 4>& intValue, std::array<float, 4>& floatValue) const
{
	intValue.fill(0);
	floatValue.fill(0.0f);
	if (!GameHooks::archiveBuffId)
		return;
	for (const std::shared_ptr<Archive>& archive : activeArchives) {
		if (!archive)
			continue;
		const ItemBuffInfo* row = ItemBuffData::Instance().dic.find(GameHooks::archiveBuffId(*archive));
		if (!row) {
			LogUtil::Warning(kTag, "a codex set names a bonus row the table lacks; it adds nothing");
			continue;
		}
		// Only income bonuses for currencies 1 to 4 count here; currency 3 lands in slot 2, and
		// several sets add up.
		if (row->buffType != kAddReward || row->reward < 1 || row->reward > 4)
			continue;
		std::size_t slot = static_cast<std::size_t>(row->reward - 1);
		if (row->ValueType == kAbsolute)
			intValue[slot] += row->intValue;
		else
			floatValue[slot] += row->floatValue;
	}
}

void Hero::GetExAttribute(std::array<int32_t, 14>& intValue, std::array<float, 14>& floatValue) const
{
	intValue.fill(0);
	floatValue.fill(0.0f);
	if (!GameHooks::archiveBuffId)
		return;
	for (const std::shared_ptr<Archive>& archive : activeArchives) {
		if (!archive)
			continue;
		const ItemBuffInfo* row = ItemBuffData::Instance().dic.find(GameHooks::archiveBuffId(*archive));
		if (!row) {
			LogUtil::Warning(kTag, "a codex set names a bonus row the table lacks; it adds nothing");
			continue;
		}
		if (row->buffType != kAddAttribute)
			continue;
		// One row may name several attributes, and each of them receives the full bonus.
		for (int32_t attribute : row->idiosyncrasy) {
			if (attribute < 1 || attribute > 14)
				continue;
			std::size_t slot = static_cast<std::size_t>(attribute - 1);
			if (row->ValueType == kAbsolute)
				intValue[slot] += row->intValue;
			else
				floatValue[slot] += row->floatValue;
		}
	}
}

// Draws afresh on each call, so the result has to be stored. Without the reward rule both rows
// stay {0, 0}.
std::array<std::array<int32_t, 2>, 2> Hero::BossReward() const
{
	std::array<std::array<int32_t, 2>, 2> rows{};
	std::vector<int32_t> kinds = MathUtil::GetRandom(2, 1, 6);
	std::array<int32_t, 2> attributes{static_cast<int32_t>(bossAttribute[0]), static_cast<int32_t>(bossAttribute[1])};
	for (std::size_t r = 0; r < kinds.size() && r < 2; ++r) {
		if (GameHooks::bossRewardRule)
			rows[r] = GameHooks::bossRewardRule(kinds[r], id, attributes);
	}
	return rows;
}

std::array<Idiosyncrasy, 2> Hero::GetAttribute() const
{
	// Places the draw cannot fill stay none.
	std::array<Idiosyncrasy, 2> picked{Idiosyncrasy::none, Idiosyncrasy::none};
	if (!heroAttribute)
		return picked;
	std::vector<Idiosyncrasy> two = MathUtil::GetRandom(2, heroAttribute->iLimitName);
	for (std::size_t i = 0; i < two.size() && i < 2; ++i)
		picked[i] = two[i];
	return picked;
}

std::string Hero::GetPlatformName(int32_t type)
{
	if (type < 1 || type > 8)
		return {};
	// The names are consecutive language entries: types 1 to 8 read strings 20 to 27.
	return LanguageManager::GetString(20 + type - 1);
}

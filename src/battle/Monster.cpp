/*
 * Turns a hit into lost hit points and carries the danmaku through its death. GetHurt builds a
 * base from talents and two battle attributes; DamageCaculate scales it and passes the remainder
 * to MonsterAttribute::SetHpValue, which calls back into OnDie at 0. OnDie recycles the danmaku,
 * adds points, sends the reward and schedules the chain kill. State 1 marks the dead: both
 * DamageCaculate and OnDie return on it.
 */
#include "battle/Monster.h"

#include "battle/BattleLinks.h"
#include "battle/BattleManager.h"
#include "battle/BattleMath.h"
#include "battle/DanmakuManager.h"
#include "buff/BuffManager.h"
#include "buff/HeroBuff.h"
#include "core/MathUtil.h"
#include "core/MessageManager.h"
#include "core/MessageName.h"
#include "develop/TalentManager.h"
#include "economy/ItemManager.h"
#include "level/LevelManager.h"

#include "platform/Engine.h"
#include "platform/Log.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int32_t kTaskKillMonster = 1;

// Gives 0 without an engine, so two readings then differ by 0 and a damage wave counts as delayed.
double Now()
{
	platform::Engine* engine = platform::Engine::current();
	return engine ? engine->time() : 0.0;
}

} // namespace

Monster::Monster()
{
	charcterType = CharcterType::monster;
	monsterAttribute = std::make_shared<MonsterAttribute>(this);
}

// Touches neither state nor hit points; the hit points come from MonsterAttribute::SetHp.
void Monster::Init()
{
	lastDamage = 0;
	lastFinalDamage = 0;
	lastWaveTime = 0;
	monsterAttribute->mark.clear();
	monsterAttribute->damageRate = 1.0f;
}

// Talent 0.5, attack 100 and attributes 300 and 150 give 1.5 x 100 x 2 x 1.5 = 450.
float Monster::BaseDamage(float talent, float attak, int32_t a1, int32_t a2)
{
	return (1.0f + talent) * attak * (1.0f + static_cast<float>(a1) / 300.0f) * (1.0f + static_cast<float>(a2) / 300.0f);
}

float Monster::FinalFactor(float rate, float damage, float critical, float finalBonus, float firstBonus)
{
	return rate * damage * (1.0f + critical) * (1.0f + finalBonus) * (1.0f + firstBonus);
}

void Monster::GetHurt(float attak, bool isSpecial)
{
	TalentManager* talents = BattleLinks::Get().talentMgr;
	const float t = talents ? talents->AttackLiveEx() : 0.0f;
	int32_t a1 = 0;
	int32_t a2 = 0;
	BattleManager* battle = BattleManager::Existing();
	DanmakuManager* danmaku = DanmakuManager::Existing();
	if (battle && danmaku) {
		const std::vector<Idiosyncrasy> pair = danmaku->CurAttribute();
		// Without exactly two attributes both stay 0, which makes their factors 1.
		if (pair.size() == 2) {
			a1 = battle->GetBattleMAXAttribute(pair[0]);
			a2 = battle->GetBattleMAXAttribute(pair[1]);
		}
	}
	const float base = BaseDamage(t, attak, a1, a2);
	DamageCaculate(base, isSpecial);
	// A special hit leaves the last ordinary base in place.
	if (!isSpecial)
		lastDamage = base;
}

void Monster::DamageCaculate(float damage, bool special)
{
	if (state == 1)
		return;
	TalentManager* talents = BattleLinks::Get().talentMgr;
	BuffManager* buffs = BattleLinks::Get().buffMgr;
	const float critical = talents ? talents->ProAttackAdd() : 0.0f;
	const float finalBonus = buffs ? buffs->FinalDamage() : 0.0f;
	const float firstBonus = buffs ? buffs->GetFirsExDamage(monsterAttribute->mark) : 0.0f;
	const float f = FinalFactor(monsterAttribute->damageRate, damage, critical, finalBonus, firstBonus);
	int32_t dealt = 0;
	bool kill = false;
	if (special) {
		// The stored factor is spent by one special hit. A negative one means an outright kill,
		// where dealt stays 0; otherwise 0.5 turns 200 into 300.
		const float s = buffs ? buffs->specialDamage : 0.0f;
		if (buffs)
			buffs->specialDamage = 0;
		if (s < 0.0f)
			kill = true;
		else
			dealt = std::max(0, BattleMath::RoundToInt(f * (1.0f + s)));
	} else {
		// The floor at 0 keeps a negative result from healing the danmaku.
		dealt = std::max(0, BattleMath::RoundToInt(f));
	}
	// The number goes where the danmaku was hit: a killing hit recycles its label.
	const bool delayed = Now() - lastWaveTime < 0.05;
	BattleManager* battle = BattleManager::Existing();
	const DanmakuLabel* where = battle ? battle->LabelOf(label) : nullptr;
	const DanmakuLabel at = where ? *where : DanmakuLabel{};
	platform::Log::info("Attack", "伤害:{0}, 最终伤害:{1}", damage, dealt);
	// An outright kill skips SetHpValue, so hp keeps its old value.
	if (kill)
		OnDie();
	else
		monsterAttribute->SetHpValue(BattleMath::ToInt(static_cast<double>(monsterAttribute->hp) - dealt));
	lastFinalDamage = static_cast<float>(dealt);
	if (battle)
		battle->ShowDamageWave(at, dealt, delayed);
	lastWaveTime = Now();
}

void Monster::OnDie()
{
	if (state == 1)
		return;
	// Set before the calls below, so a nested OnDie on this danmaku returns at once and cannot pay
	// twice.
	state = 1;
	BattleManager* battle = BattleManager::Existing();
	// Decided before the points can end the challenge and finish its level.
	const bool pays = !(battle && battle->IsReplayLevel());
	// Read before RecycleDead, so the reward and chain kill do not depend on what recycling leaves
	// in the record.
	const int32_t ownQuality = Quality();
	if (heroBuff)
		heroBuff->OnReset();
	if (battle)
		battle->RecycleDead(*this);
	if (battle && battle->isCreateBoss)
		battle->AddScore(GetScore());
	if (pays) {
		TalentManager* talents = BattleLinks::Get().talentMgr;
		// Keys 0 to 3 missing from the bonus stay 0, which adds nothing.
		std::array<float, 4> relative{};
		std::array<int32_t, 4> absolute{};
		if (talents) {
			const LiveReward bonus = talents->GetLiveReward();
			for (int32_t k = 0; k < 4; ++k) {
				if (const float* r = bonus.RelativeVale.find(k))
					relative[k] = *r;
				if (const int32_t* a = bonus.AbsValue.find(k))
					absolute[k] = *a;
			}
		}
		const ItemManager* items = BattleLinks::Get().itemMgr;
		// A negative count would make the square roots in DeathReward NaN.
		const int64_t subscribers = items ? std::max<int64_t>(0, items->Count(4)) : 0;
		const bool draws = ownQuality == static_cast<int32_t>(MonsterQuality::blue) || ownQuality == static_cast<int32_t>(MonsterQuality::purple);
		// Other qualities take no draw, so their deaths do not advance the random source here.
		const float u = draws ? MathUtil::Source().value() : 0.0f;
		const std::array<int32_t, 2> reward = DeathReward(ownQuality, subscribers, relative, absolute, u);
		if (reward[0] != 0 && MessageManager::Bus())
			MessageManager::Bus()->Send(MessageName::MSG_ADDITEM, MessageData(std::vector<int32_t>{reward[0], reward[1], 1}));
	}
	if (battle)
		battle->ScheduleChainKill(ownQuality);
	if (battle)
		++battle->killed;
	platform::Log::info("Battle", "kill {0} quality {1}", label, ownQuality);
	// Sent for replay levels too, unlike the reward.
	if (MessageManager* bus = MessageManager::Bus())
		bus->Send(MessageName::MSG_TASKEVENT, MessageData(std::vector<int32_t>{kTaskKillMonster, ownQuality}));
}

// A boss fight scores the quality itself, so blue gives 3; a level looks up entry q - 1 of its
// score table. A quality outside 1 to 5, a table too short or any other battle state gives 0.
int32_t Monster::GetScore() const
{
	BattleManager* battle = BattleManager::Existing();
	if (!battle)
		return 0;
	const int32_t q = Quality();
	if (q < 1 || q > 5)
		return 0;
	if (battle->curState == BattleType::Boss)
		return q;
	if (battle->curState == BattleType::Level) {
		LevelManager* levels = BattleLinks::Get().levelMgr;
		if (levels && levels->currLevel && static_cast<std::size_t>(q) <= levels->currLevel->info.score.size())
			return levels->currLevel->info.score[static_cast<std::size_t>(q - 1)];
	}
	return 0;
}

void Monster::KillLowMonster(int32_t low)
{
	if (BattleManager* battle = BattleManager::Existing())
		battle->KillLow(Quality(), low);
}

// The index into r and a is the paid item's id minus one: item 4 uses r[3] and a[3]. Items 2 and 3
// take only the absolute bonus.
std::array<int32_t, 2> Monster::DeathReward(int32_t q, int64_t s, const std::array<float, 4>& r, const std::array<int32_t, 4>& a, float u)
{
	switch (static_cast<MonsterQuality>(q)) {
	case MonsterQuality::white: {
		const double sd = static_cast<double>(s);
		// Subtracting sd leaves just the power's small growth, which needs double precision.
		// Without bonuses, s = 0 pays 10 and s = 10000 pays about 27.7 + 50 + 10, rounded to 88.
		const double count = (std::pow(sd, 1.0003) + std::sqrt(static_cast<double>(25 * s)) / 10.0 + 10.0 - sd) * (1.0 + static_cast<double>(r[0])) + a[0];
		return {1, BattleMath::RoundToInt(count)};
	}
	case MonsterQuality::green: {
		// Without bonuses, s = 200 gives 100 / 10 + 10 + 5 = 25.
		const float count = (std::sqrt(static_cast<float>(50 * s)) / 10.0f + 10.0f) * (1.0f + r[3]) + static_cast<float>(a[3]) + 5.0f;
		return {4, BattleMath::RoundToInt(count)};
	}
	case MonsterQuality::blue:
		// Half the range pays item 4, the next 0.4 item 3 and the last 0.1 item 2; u = 0.7 pays
		// item 3. A draw of exactly 1 pays nothing.
		if (u < 0.5f) {
			const float count = (std::sqrt(static_cast<float>(100 * s)) / 10.0f + 10.0f) * (1.0f + r[3]) + static_cast<float>(a[3]) + 10.0f;
			return {4, BattleMath::RoundToInt(count)};
		}
		if (u < 0.9f)
			return {3, a[2] + 1};
		if (u < 1.0f)
			return {2, a[1] + 1};
		return {0, 0};
	case MonsterQuality::purple:
		// Unlike blue, a draw of 1 still pays item 2.
		if (u < 0.8f)
			return {3, a[2] + 1};
		return {2, a[1] + 1};
	case MonsterQuality::orange:
		return {2, a[1] + 1};
	default:
		return {0, 0};
	}
}

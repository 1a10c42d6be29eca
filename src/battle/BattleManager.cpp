/*
 * Runs the battle room: a team of up to three heroes, the danmaku scrolling past them as monsters,
 * and the level and boss challenges fought against them. Team changes go into slotHeroDic;
 * DicSubstitution derives the hero lists from it, and the totals, buff list and damage follow from
 * those, so it has to run before them. Spawner routines post bus messages whose handlers put
 * pooled monsters on free lanes, and taps or skills then find those monsters by label.
 * isCreateBoss decides whether combat works on the normal field or the challenge field, so a mode
 * change must deal with the old field before flipping it. StartInit links the room to the other
 * managers and comes after the save and tables are ready.
 */
#include "battle/BattleManager.h"

#include "battle/BattleLinks.h"
#include "battle/BattleMath.h"
#include "battle/DanmakuManager.h"
#include "battle/HeroLiveManager.h"
#include "buff/BuffManager.h"
#include "buff/HeroBuff.h"
#include "buff/Skill.h"
#include "buff/SkillCoolDown.h"
#include "buff/SkillType.h"
#include "core/MathUtil.h"
#include "core/MessageManager.h"
#include "core/MessageName.h"
#include "core/PoolManager.h"
#include "data/DanmakuData.h"
#include "develop/DevelopLinks.h"
#include "develop/LeaderManager.h"
#include "develop/TalentManager.h"
#include "economy/ItemManager.h"
#include "hero/Hero.h"
#include "hero/HeroLinks.h"
#include "hero/HeroManager.h"
#include "level/LevelManager.h"
#include "time/TimeClock.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int32_t kTaskBeatMission = 3;
constexpr std::string_view kTag = "Battle";
constexpr std::array<std::string_view, 3> kSpawnerNames = {"LiveSpawner", "LevelSpawner", "BossSpawner"};
constexpr int32_t kScrollTicks = 400; // 8 s of 0.02 s steps
constexpr int32_t kAutoTapAttack = 40;

TalentManager* Talents()
{
	return BattleLinks::Get().talentMgr;
}

LevelManager* Levels()
{
	return BattleLinks::Get().levelMgr;
}

// Clamped at zero because GetReward feeds the count to pow and sqrt, which give no usable number
// for a negative one. Without an item manager the count is 0.
int64_t Subscribers()
{
	ItemManager* items = BattleLinks::Get().itemMgr;
	return items ? std::max<int64_t>(0, items->Count(4)) : 0;
}

// The type tag is what makes the downcast valid. A hero passed in yields null, and callers then
// skip the hit.
Monster* AsMonster(Character& c)
{
	return c.charcterType == CharcterType::monster ? static_cast<Monster*>(&c) : nullptr;
}

} // namespace

// The record dies with its object, and the buff holder beside it may be destroyed later:
// it must not reach back into the record then.
MonsterObject::~MonsterObject()
{
	if (monster && monster->heroBuff && monster->heroBuff->hero == monster.get())
		monster->heroBuff->hero = nullptr;
}

void BattleManager::OnSingletonCreate()
{
	platform::SceneObject* holder = engine().create("HeroBuff");
	holder->setPersistent(true);
	for (std::size_t i = 0; i < heroDir.size(); ++i)
		heroDir[i] = engine().create("Hero" + std::to_string(i + 1), holder)->add<HeroBuff>();
	monsterDir = engine().create("Monster");
	monsterDir->setPersistent(true);
	// Attributes 1 to 14 all start with a total of 0. RefreshAttributeTotal walks this same array,
	// so an attribute left out of it is never summed and reads as 0.
	for (int32_t a = 1; a <= 14; ++a) {
		attributeArray.push_back(static_cast<Idiosyncrasy>(a));
		attributeTotalDic.set(static_cast<Idiosyncrasy>(a), 0);
	}
}

void BattleManager::StartInit()
{
	// The flag is raised before the work starts, not after it. StartAutoTap, called near the end
	// of this method, calls StartInit again, and that nested call has to return here.
	if (started)
		return;
	started = true;
	// Made here rather than at creation so the boot's creation order stays the preload's.
	HeroLiveManager::Instance();
	// Slots restored from a save are kept. Only a room with no slot entries gets the three empty
	// ones.
	if (slotHeroDic.empty()) {
		for (int32_t k = 0; k < 3; ++k)
			slotHeroDic.set(static_cast<HeroSlot>(k), nullptr);
	}
	// Comes before the steps below because it builds heroList and battleHeroList, from which the
	// buff holders, the attribute totals and the trigger are worked out.
	DicSubstitution();
	RefreshHeroSlot();
	// A loaded team has its buffs and the passive skills the room's attributes set off, as a
	// team put together in play has them (ChangeHero).
	BattleHeroInit();
	RefreshAttributeTotal();
	if (BuffManager* buffs = BattleLinks::Get().buffMgr; buffs && !heroList.empty()) {
		std::vector<Idiosyncrasy> pair;
		// With no danmaku manager yet, the pair stays empty and the trigger still runs. Existing()
		// is asked here so that this step does not create the manager.
		if (DanmakuManager* danmaku = DanmakuManager::Existing())
			pair = danmaku->CurAttribute();
		buffs->AttributeTrigger(pair);
	}
	// The first bosses of a new game are drawn just below, and a boss draws its rewards by this rule.
	HeroLinks::Get().bossRewards = this;
	// A loaded save brings its bosses; only a new game draws the first two.
	if (bossStateDic.empty()) {
		// Slots begin with no boss, no time (-1) and state 2. The two SetBoss calls then fill
		// slots 0 and 1.
		for (int32_t k = 0; k < kBossSlots; ++k) {
			bossStateDic.set(k, nullptr);
			bossLeftTimeDic.set(k, -1);
			bossSlotDic.set(k, 2);
		}
		SetBoss(0);
		SetBoss(1);
	}
	// Brings the slot states in line with the number unlocked now, for loaded and new games alike.
	// With no talents two slots are open, so slots from 2 up become 0.
	RefreshBossSlot(false);
	// The factory captures nothing and asks for the engine when it runs, so the pool keeps no
	// pointer to this room. The Monster itself is not made here but in CreatMonster, the first
	// time the object is used.
	PoolManager::Instance()->CreatPool(std::string(kPoolName), [] {
		platform::Engine* e = platform::Engine::current();
		platform::SceneObject* object = e->create("Danmaku");
		MonsterObject* carrier = object->add<MonsterObject>();
		carrier->buff = object->add<HeroBuff>();
		return object;
	});
	// The spawner routines send these same two messages, so from here on a spawn travels over the
	// bus and back into this object.
	if (MessageManager* bus = MessageManager::Bus()) {
		bus->Register(MessageName::MSG_CREATEMONSTER, this, &BattleManager::OnCreateMonster);
		bus->Register(MessageName::MSG_CREATEBOSS, this, &BattleManager::OnChallengeMove);
	}
	if (BuffManager* buffs = BattleLinks::Get().buffMgr)
		buffs->battle = this;
	if (TimeClock* clock = BattleLinks::Get().clock)
		clock->links.battle = this;
	// The saved danmaku are moved out, so they can be handed over once. A manager that already
	// holds danmaku, or is past its first setup, keeps what it has.
	if (DanmakuManager* danmaku = DanmakuManager::Instance(); danmaku && danmaku->isFrist && danmaku->danmakus.empty())
		danmaku->Setup(DanmakuData::Instance().dic, std::move(savedDanmakus), std::move(savedAttribute));
	if (debugAutoTap > 0) {
		const double period = debugAutoTap;
		debugAutoTap = 0;
		StartAutoTap(period);
	}
	HeroLinks::Get().battle = this;
	DevelopLinks::Get().battle = this;
}

std::array<int32_t, 2> BattleManager::BossReward(int32_t kind, int32_t heroId, const std::array<int32_t, 2>& bossAttribute)
{
	return GetReward(kind, heroId, {static_cast<Idiosyncrasy>(bossAttribute[0]), static_cast<Idiosyncrasy>(bossAttribute[1])});
}

// The links outlive this object (a new game in the same process makes a new room); they must
// not call into the one that is gone.
BattleManager::~BattleManager()
{
	// The links are taken in StartInit, so a room that never started has none to give back. The
	// comparisons with this leave a link alone when another room has since taken it.
	if (!started)
		return;
	if (HeroLinks::Get().battle == this)
		HeroLinks::Get().battle = nullptr;
	if (DevelopLinks::Get().battle == this)
		DevelopLinks::Get().battle = nullptr;
	if (HeroLinks::Get().bossRewards == this)
		HeroLinks::Get().bossRewards = nullptr;
}

// ---- team ----

int32_t BattleManager::BattleHeroCount() const
{
	TalentManager* talents = Talents();
	return 2 + (talents ? talents->BattleHeroCount() : 0);
}

int32_t BattleManager::BattleBossCount() const
{
	TalentManager* talents = Talents();
	return 2 + (talents ? talents->BossBattleCount() : 0);
}

// Gives the seconds between two spawns, so a smaller result means more danmaku. A count of 0 gives
// 5/5 = 1 s and a count of 5 gives 5/10 = 0.5 s. Counts of -5 or less are treated as 0, which
// keeps the divisor positive.
double BattleManager::DanmakuSpeed() const
{
	TalentManager* talents = Talents();
	int64_t n = talents ? talents->DanmakuCount() : 0;
	if (n + 5 <= 0)
		n = 0;
	return 5.0 / static_cast<double>(n + 5);
}

// States are 0 for a locked slot, 1 for an open empty one and 2 for a filled one. With a hero
// count of 2, slots 0 and 1 pass the test and slot 2 is locked. A filled slot keeps a state it
// already has.
void BattleManager::RefreshHeroSlot()
{
	for (int32_t k = 0; k < 3; ++k) {
		const HeroSlot slot = static_cast<HeroSlot>(k);
		Hero** occupant = slotHeroDic.find(slot);
		if (BattleHeroCount() - k <= 0)
			slotStateDic.set(slot, 0);
		else if (!occupant || !*occupant)
			slotStateDic.set(slot, 1);
		else if (!slotStateDic.contains(slot))
			slotStateDic.set(slot, 2);
	}
}

// Builds two views of the team. With heroes A and C in slots 0 and 2, battleHeroList is {A, null,
// C}, indexed by slot, while heroList is {A, C}. An index into heroList is therefore not a slot
// number.
void BattleManager::DicSubstitution()
{
	heroList.clear();
	for (int32_t k = 0; k < 3; ++k) {
		Hero** occupant = slotHeroDic.find(static_cast<HeroSlot>(k));
		battleHeroList[static_cast<std::size_t>(k)] = occupant ? *occupant : nullptr;
		if (occupant && *occupant)
			heroList.push_back(*occupant);
	}
	// A skill still cooling from before a save or a team change keeps counting down.
	SkillCoolDown* (*coolDown)() = BattleLinks::Get().coolDown;
	// The countdown is asked for only once a skill with time left is found, since asking may
	// create it. IsCooling keeps a skill that is already counting from being started a second
	// time.
	for (Hero* hero : heroList)
		if (hero && hero->skill && hero->skill->LeftTime() > 0)
			if (SkillCoolDown* countdown = coolDown ? coolDown() : nullptr;
				countdown && !countdown->IsCooling(hero->id, hero->skill->skillId))
				countdown->Start(hero->skill);
	Send(MessageName::MSG_REFRESHBATTLEHERO);
}

void BattleManager::BattleHeroInit()
{
	for (std::size_t i = 0; i < heroDir.size(); ++i)
		ChangeBuff(static_cast<HeroSlot>(i));
}

// Ties the slot's buff holder and its hero to each other. An empty slot leaves the holder with a
// null hero. The passive list is rebuilt too, as it depends on who is in the team.
void BattleManager::ChangeBuff(HeroSlot slot)
{
	const std::size_t i = static_cast<std::size_t>(slot);
	Hero* hero = battleHeroList[i];
	heroDir[i]->hero = hero;
	if (hero)
		hero->heroBuff = heroDir[i];
	buffList = GetBuff();
}

void BattleManager::ChangeHero(HeroSlot curSlot, Hero* curHero)
{
	// The outgoing hero's buffs end first, while the slot's holder still belongs to him;
	// BattleHeroInit below hands that holder to the newcomer. When there is nobody to reset, the
	// slot is marked filled instead.
	Hero** occupant = slotHeroDic.find(curSlot);
	if (occupant && *occupant && (*occupant)->heroBuff)
		(*occupant)->heroBuff->OnReset();
	else
		slotStateDic.set(curSlot, 2);
	slotHeroDic.set(curSlot, curHero);
	DicSubstitution();
	BattleHeroInit();
	RefreshAttributeTotal();
	// Needs the new heroList and the holders tied by BattleHeroInit, because it starts buffs
	// through each owner's heroBuff.
	SkillSet();
	if (BattleLinks::Get().buffMgr) {
		std::vector<Idiosyncrasy> pair;
		if (DanmakuManager* danmaku = DanmakuManager::Existing())
			pair = danmaku->CurAttribute();
		BattleLinks::Get().buffMgr->AttributeTrigger(pair);
	}
	Send(MessageName::MSG_REFRESHSKILLCD);
	if (MessageManager* bus = MessageManager::Bus())
		bus->Send(MessageName::MSG_REQUESTSAVE);
}

void BattleManager::UnloadHero(HeroSlot curSlot)
{
	Hero** occupant = slotHeroDic.find(curSlot);
	if (occupant && *occupant && (*occupant)->heroBuff)
		(*occupant)->heroBuff->OnReset();
	// Set directly, because the slot was usable a moment ago and is now open and empty.
	slotStateDic.set(curSlot, 1);
	slotHeroDic.set(curSlot, nullptr);
	DicSubstitution();
	BattleHeroInit();
	RefreshAttributeTotal();
	SkillSet();
	Send(MessageName::MSG_REFRESHSKILLCD);
	if (MessageManager* bus = MessageManager::Bus())
		bus->Send(MessageName::MSG_REQUESTSAVE);
}

bool BattleManager::IsHeroInBattle(int32_t id) const
{
	return std::any_of(heroList.begin(), heroList.end(), [id](const Hero* h) { return h && h->id == id; });
}

// Values are rounded per hero and then added, so two heroes with 1.4 give 1 + 1 = 2, not 3. The
// sums are kept in 64 bits and narrowed once at the end. Call this after heroList changes, because
// taps and skills read the stored totalAttack.
void BattleManager::RefreshAttributeTotal()
{
	std::vector<int64_t> sums(attributeArray.size(), 0);
	int64_t attack = 0;
	for (Hero* hero : heroList) {
		if (!hero || hero->id <= 0 || !hero->heroAttribute)
			continue;
		const auto& values = hero->heroAttribute->IdiosyncrasyDic();
		for (std::size_t i = 0; i < attributeArray.size(); ++i)
			if (const float* v = values.find(attributeArray[i]))
				sums[i] += BattleMath::RoundToInt(*v);
		attack += BattleMath::RoundToInt(hero->heroAttribute->Attack());
	}
	for (std::size_t i = 0; i < attributeArray.size(); ++i)
		attributeTotalDic.set(attributeArray[i], BattleMath::ToInt(static_cast<double>(sums[i])));
	totalAttack = BattleMath::ToInt(static_cast<double>(attack));
}

int32_t BattleManager::GetBattleMAXAttribute(Idiosyncrasy type) const
{
	const int32_t* total = attributeTotalDic.find(type);
	return total ? *total : 0;
}

// Despite the name this is a sum, taken over all owned heroes and not just the team.
// GetBattleMAXAttribute is the team's counterpart and reads a stored total.
int32_t BattleManager::GetMax(Idiosyncrasy type) const
{
	if (!BattleLinks::Get().heroMgr)
		return 0;
	int64_t sum = 0;
	for (const auto& [id, hero] : BattleLinks::Get().heroMgr->heroDic)
		if (hero && hero->heroAttribute)
			if (const float* v = hero->heroAttribute->IdiosyncrasyDic().find(type))
				sum += BattleMath::RoundToInt(*v);
	return BattleMath::ToInt(static_cast<double>(sum));
}

// When two team members have skills with the same buff, the one earlier in heroList counts as its
// owner.
Hero* BattleManager::GetBuffHero(int32_t buffId) const
{
	for (Hero* hero : heroList)
		if (hero && hero->skill && hero->skill->SkillInfo.buffId == buffId)
			return hero;
	return nullptr;
}

// Collects passive skills only, so skills of other types never reach SkillSet or BuffEffect
// through buffList.
std::vector<BuffBase*> BattleManager::GetBuff() const
{
	std::vector<BuffBase*> list;
	for (Hero* hero : heroList)
		if (hero && hero->id > 0 && hero->skill && hero->skill->SkillInfo.type == static_cast<int32_t>(SkillType::Passive))
			if (BuffBase* def = hero->skill->GetBuff())
				list.push_back(def);
	return list;
}

// Starts the passives that trigger on entering battle. Those that trigger on attack are left to
// BuffEffect, which reads the same list at each tap.
void BattleManager::SkillSet()
{
	buffList = GetBuff();
	for (BuffBase* def : buffList)
		if (def->TriggerType == TriggerType::OnBattle)
			if (Hero* owner = GetBuffHero(def->BuffID); owner && owner->heroBuff)
				owner->heroBuff->DoBuff(def->BuffID);
}

// ---- battle kind ----

void BattleManager::EnterBattle()
{
	SkillSet();
}

void BattleManager::QuitBattle()
{
	for (Hero* hero : heroList)
		if (hero && hero->heroBuff)
			hero->heroBuff->OnReset();
}

void BattleManager::StartCreate(BattleType type)
{
	// A running spawner of the same kind is stopped first; two side by side would double the spawn
	// rate.
	const std::size_t k = static_cast<std::size_t>(type);
	if (spawners[k])
		stopRoutine(spawners[k]);
	spawners[k] = startRoutine(Spawner(type), std::string(kSpawnerNames[k]));
}

// False stops the normal spawner; true stops both challenge spawners. Monsters already on the
// field stay there.
void BattleManager::StopDanmaku(bool isBoss)
{
	auto stop = [this](BattleType type) {
		const std::size_t k = static_cast<std::size_t>(type);
		if (spawners[k])
			stopRoutine(spawners[k]);
		spawners[k] = {};
	};
	if (!isBoss) {
		stop(BattleType::Normal);
		return;
	}
	stop(BattleType::Level);
	stop(BattleType::Boss);
}

platform::Routine BattleManager::Spawner(BattleType type)
{
	// The flags and the interval are read again on each round. Clearing a flag therefore ends the
	// routine at its next wake-up, and a talent change alters the pace from the next wait. The
	// first spawn goes out before any waiting.
	for (;;) {
		if (type == BattleType::Normal) {
			if (!isCreate)
				break;
			Send(MessageName::MSG_CREATEMONSTER);
		} else {
			if (!isCreateBoss)
				break;
			Send(MessageName::MSG_CREATEBOSS, MessageData(type == BattleType::Level));
		}
		co_await platform::WaitSeconds{DanmakuSpeed()};
	}
	// The routine ends by itself here, so its handle is dropped and StartCreate or StopDanmaku
	// will not try to stop it.
	spawners[static_cast<std::size_t>(type)] = {};
}

// Ends the buffs on the current field but leaves its monsters in place. Labels are copied and
// looked up again, so one that vanishes during the walk is skipped.
void BattleManager::RestMonster()
{
	for (int32_t label : Snapshot())
		if (platform::SceneObject** object = MonsterDic().find(label))
			if (MonsterObject* carrier = (*object)->get<MonsterObject>(); carrier && carrier->buff)
				carrier->buff->OnReset();
}

void BattleManager::NormalInit()
{
	StopDanmaku(true);
	// Runs while isCreateBoss still has its old value, so after a challenge it resets the
	// challenge field. Moved below the flags it would reset the normal field instead.
	RestMonster();
	curState = BattleType::Normal;
	isCreate = true;
	isCreateBoss = false;
	if (DanmakuManager* danmaku = DanmakuManager::Existing())
		danmaku->DanmakuContentInit();
	StartCreate(BattleType::Normal);
	score = 0;
}

void BattleManager::StartChallengeRun()
{
	// A new number for each run lets Revive refuse an offer that belongs to an earlier challenge.
	++challengeId;
	challengeOver = false;
	revivalOpen = false;
	revivalUsed = false;
	score = 0;
}

void BattleManager::ChallengeInit(std::shared_ptr<Hero> hero)
{
	// Tested before anything is touched, so a missing boss leaves the running battle as it was.
	if (!hero)
		return;
	// The attributes are read before the pointer is moved into curBoss, as hero is empty
	// afterwards.
	if (DanmakuManager* danmaku = DanmakuManager::Existing())
		danmaku->challengeAttribute = {static_cast<int32_t>(hero->bossAttribute[0]), static_cast<int32_t>(hero->bossAttribute[1])};
	curBoss = std::move(hero);
	curState = BattleType::Boss;
	RestMonster();
	// The normal spawner is not stopped outright: it sees this flag at its next wake-up and ends.
	// If normal play returns sooner, StartCreate replaces it.
	isCreate = false;
	isCreateBoss = true;
	StartChallengeRun();
	maxScore = kBossGoal;
	if (DanmakuManager* danmaku = DanmakuManager::Existing())
		danmaku->DanmakuContentInit();
	StartCreate(BattleType::Boss);
}

// Prepares a level without starting its danmaku; StartLevel does that separately. ChallengeInit,
// in contrast, starts its spawner itself.
void BattleManager::LevelInit(const Level& level)
{
	curLevelBoss = BattleLinks::Get().heroMgr ? BattleLinks::Get().heroMgr->itemDic.find(level.info.heroId) : nullptr;
	if (DanmakuManager* danmaku = DanmakuManager::Existing())
		danmaku->levelAttribute = level.info.attribute;
	curState = BattleType::Level;
	RestMonster();
	isCreate = false;
	isCreateBoss = true;
	StartChallengeRun();
	maxScore = static_cast<float>(level.info.goal);
	if (DanmakuManager* danmaku = DanmakuManager::Existing())
		danmaku->DanmakuContentInit();
}

void BattleManager::StartLevel()
{
	StartCreate(BattleType::Level);
}

void BattleManager::StartChallengeClock()
{
	if (TimeClock* clock = BattleLinks::Get().clock) {
		clock->SetBossChallengeTime(0);
		clock->StartChallenge();
	}
}

// Accepted once per run, for the current challenge and only while the offer from a failure is
// open. Clearing challengeOver lets points count again. The score is not reset, so the run goes on
// from where it failed.
bool BattleManager::Revive(uint64_t id)
{
	if (id != challengeId || !revivalOpen || revivalUsed || curState == BattleType::Normal)
		return false;
	revivalOpen = false;
	revivalUsed = true;
	challengeOver = false;
	if (TimeClock* clock = BattleLinks::Get().clock) {
		clock->SetBossChallengeTime(0);
		clock->ChallengePause(false);
		clock->StartChallenge();
	}
	return true;
}

void BattleManager::CancelRevival()
{
	// Withdrawing the offer during normal play does no more than this; otherwise the challenge is
	// left for good.
	revivalOpen = false;
	if (curState != BattleType::Normal)
		LeaveChallenge();
}

void BattleManager::LeaveChallenge()
{
	challengeOver = true;
	revivalOpen = false;
	if (TimeClock* clock = BattleLinks::Get().clock) {
		clock->StopChallenge();
		clock->ChallengePause(false);
	}
	StopDanmaku(true);
	// The labels are copied first because DestroyMonster erases from bossDic, which would break a
	// direct loop over it. Buffs are ended before the object goes back to the pool for reuse.
	std::vector<int32_t> labels;
	for (const auto& [label, object] : bossDic)
		labels.push_back(label);
	for (int32_t label : labels) {
		if (platform::SceneObject** object = bossDic.find(label)) {
			if (MonsterObject* carrier = (*object)->get<MonsterObject>(); carrier && carrier->buff)
				carrier->buff->OnReset();
			DestroyMonster(label);
		}
	}
	// Comes last: it switches back to the normal field, whose danmaku were kept during the
	// challenge, and starts that field's spawner.
	NormalInit();
}

// ---- danmaku ----

platform::OrderedMap<int32_t, platform::SceneObject*>& BattleManager::MonsterDic()
{
	// During a challenge, taps and skills reach challenge monsters only. Normal ones still scroll,
	// because onFixedStep walks both maps.
	return isCreateBoss ? bossDic : monsterDic;
}

// Callers loop over this copy because a hit can kill a monster and erase its entry from the map
// while they are still looping.
std::vector<int32_t> BattleManager::Snapshot()
{
	std::vector<int32_t> labels;
	for (const auto& [label, object] : MonsterDic())
		labels.push_back(label);
	return labels;
}

int32_t BattleManager::GetHp(bool isLevel) const
{
	if (!isLevel)
		return 0;
	LevelManager* levels = Levels();
	return levels && levels->currLevel ? levels->currLevel->info.hp : 0;
}

platform::SceneObject* BattleManager::CreatMonster(Monster*& monster, bool isLevel)
{
	monster = nullptr;
	platform::SceneObject* object = PoolManager::Instance()->Get(std::string(kPoolName));
	if (!object)
		return nullptr;
	object->setParent(monsterDir);
	MonsterObject* carrier = object->get<MonsterObject>();
	const int32_t quality = DanmakuManager::Instance()->GetDanmakuQaulityRate();
	// A reused object still has its Monster, already tied to its buff holder, so it is
	// reinitialised in place. The tie is made once, in the other branch. State 0 is what the skill
	// and chain-kill filters accept as a target.
	if (carrier->monster) {
		carrier->monster->Init();
		carrier->monster->quality = static_cast<MonsterQuality>(quality);
		carrier->monster->monsterAttribute->SetHp(GetHp(isLevel));
		carrier->monster->state = 0;
	} else {
		carrier->monster = std::make_unique<Monster>();
		carrier->monster->quality = static_cast<MonsterQuality>(quality);
		carrier->monster->monsterAttribute->SetHp(GetHp(isLevel));
		carrier->monster->heroBuff = carrier->buff;
		carrier->buff->hero = carrier->monster.get();
	}
	monster = carrier->monster.get();
	return object;
}

bool BattleManager::Spawn(bool isChallenge, bool isLevel)
{
	// Normal and challenge danmaku have separate lane tables, and the lowest free lane wins: with
	// lane 0 taken and lane 1 free, lane 1 is used. When all are busy this spawn is dropped, not
	// queued.
	std::array<bool, DanmakuLabel::kLaneCount>& busy = laneBusy[isChallenge ? 1 : 0];
	auto free = std::find(busy.begin(), busy.end(), false);
	if (free == busy.end())
		return false;
	Monster* monster = nullptr;
	platform::SceneObject* object = CreatMonster(monster, isLevel);
	if (!object || !monster)
		return false;
	MonsterObject* carrier = object->get<MonsterObject>();
	const int32_t lane = static_cast<int32_t>(free - busy.begin());
	// Marked busy only after the object exists, so a failed creation does not hold a lane for
	// good.
	busy[static_cast<std::size_t>(lane)] = true;
	// One counter serves both fields, so a label is not shared between them. DestroyMonster and
	// MonsterOf rely on this when they search both maps.
	carrier->label = DanmakuLabel{++nextLabel, lane, 0.0, isChallenge};
	monster->label = carrier->label.id;
	(isChallenge ? bossDic : monsterDic).set(carrier->label.id, object);
	++spawned;
	platform::Log::info(kTag, "spawn {0} quality {1} lane {2} hp {3}", carrier->label.id, monster->Quality(), lane, monster->monsterAttribute->Hp());
	return true;
}

void BattleManager::OnCreateMonster(const MessageData*)
{
	Spawn(false, false);
}

void BattleManager::OnChallengeMove(const MessageData* data)
{
	// A message without data counts as a boss spawn, not a level one.
	Spawn(true, data && data->boolValue);
}

void BattleManager::DestroyMonster(int32_t label)
{
	for (auto* dic : {&bossDic, &monsterDic}) {
		platform::SceneObject** found = dic->find(label);
		if (!found)
			continue;
		// The pointer is copied out because found points into the map entry that is erased below.
		platform::SceneObject* object = *found;
		if (MonsterObject* carrier = object->get<MonsterObject>()) {
			if (carrier->label.lane >= 0 && carrier->label.lane < DanmakuLabel::kLaneCount)
				laneBusy[carrier->label.isChallenge ? 1 : 0][static_cast<std::size_t>(carrier->label.lane)] = false;
			// Marks the lane as given back. A released object that still named its old lane could
			// free one that a newer danmaku has taken.
			carrier->label.lane = -1;
		}
		dic->erase(label);
		PoolManager::Instance()->Save(std::string(kPoolName), object);
		return;
	}
}

Monster* BattleManager::MonsterOf(int32_t label)
{
	for (auto* dic : {&bossDic, &monsterDic})
		if (platform::SceneObject** found = dic->find(label))
			if (MonsterObject* carrier = (*found)->get<MonsterObject>())
				return carrier->monster.get();
	return nullptr;
}

// The result points into a pooled object that a later spawn will overwrite. Copy what is needed
// before doing anything that may recycle the label.
const DanmakuLabel* BattleManager::LabelOf(int32_t label)
{
	for (auto* dic : {&bossDic, &monsterDic})
		if (platform::SceneObject** found = dic->find(label))
			if (MonsterObject* carrier = (*found)->get<MonsterObject>())
				return &carrier->label;
	return nullptr;
}

void BattleManager::PlaceLabel(int32_t label, float x, float startY, float endY, float height)
{
	for (auto* dic : {&bossDic, &monsterDic})
		if (platform::SceneObject** found = dic->find(label))
			if (MonsterObject* carrier = (*found)->get<MonsterObject>()) {
				DanmakuLabel& at = carrier->label;
				at.placed = true;
				at.placedX = x;
				at.startY = startY;
				at.endY = endY;
				at.placedHeight = height;
			}
}

void BattleManager::RecycleDead(Monster& monster)
{
	// Must precede DestroyMonster, after which LabelOf no longer finds the label.
	if (onDeath)
		if (const DanmakuLabel* at = LabelOf(monster.label)) {
			// A copy: the burst may start a routine or a draw that outlives the recycled label.
			const DanmakuLabel copy = *at;
			onDeath(copy);
		}
	DestroyMonster(monster.label);
}

void BattleManager::onFixedStep()
{
	// Finished labels are collected here and removed after the walk, since removal changes the
	// maps being walked.
	std::vector<int32_t> done;
	for (auto* dic : {&monsterDic, &bossDic})
		for (const auto& [label, object] : *dic)
			if (MonsterObject* carrier = object->get<MonsterObject>()) {
				// Progress is turned back into a whole step count, so rounding errors do not build
				// up. At 0.25 the count is 100, the next is 101, and progress becomes 101/400 =
				// 0.2525. At step 400 the danmaku has crossed and counts as escaped.
				const int32_t ticks = BattleMath::RoundToInt(carrier->label.progress * kScrollTicks) + 1;
				carrier->label.progress = static_cast<double>(ticks) / kScrollTicks;
				if (ticks >= kScrollTicks)
					done.push_back(label);
			}
	for (int32_t label : done) {
		Monster* monster = MonsterOf(label);
		if (monster && monster->heroBuff)
			monster->heroBuff->OnReset();
		DestroyMonster(label);
		++escaped;
	}
}

void BattleManager::ShowDamageWave(const DanmakuLabel& label, int32_t dealt, bool delayed)
{
	// Position and height are taken as plain numbers now, because the label may be recycled before
	// a delayed wave is sent 0.2 s later. That wave also uses a y smaller by 5.
	const float x = label.X();
	const float y = label.Y();
	const float h = label.Height();
	if (delayed) {
		startRoutine(DelayedWave(x, y - 5.0f, h, dealt), "DamageWave");
		return;
	}
	Send(MessageName::MSG_SHOWDAMAGEWAVE, MessageData(std::vector<float>{x, y, h, static_cast<float>(dealt)}));
}

platform::Routine BattleManager::DelayedWave(float x, float y, float height, int32_t dealt)
{
	co_await platform::WaitSeconds{0.2};
	Send(MessageName::MSG_SHOWDAMAGEWAVE, MessageData(std::vector<float>{x, y, height, static_cast<float>(dealt)}));
}

void BattleManager::ScheduleChainKill(int32_t quality)
{
	// One routine starts per hero with the buff, so two such heroes cause two chain kills.
	for (Hero* hero : heroList)
		if (hero && hero->heroBuff && hero->heroBuff->IsContainBuff(BuffType::KillLowGrade))
			startRoutine(ChainKill(quality), "ChainKill");
}

platform::Routine BattleManager::ChainKill(int32_t quality)
{
	co_await platform::WaitSeconds{0.5};
	KillLow(quality, 1);
}

void BattleManager::KillLow(int32_t quality, int32_t low)
{
	for (;;) {
		// Looks one quality lower at a time until a living danmaku is found. From quality 4 with
		// low 1 it tries 3, then 2, then 1, and stops when the difference reaches 0. Quality 1
		// thus has no victim. Among several of the same quality one is picked at random.
		if (quality - low <= 0) {
			platform::Log::info("Monster", "No lower level danmaku found");
			return;
		}
		std::vector<Monster*> found;
		for (int32_t label : Snapshot())
			if (Monster* m = MonsterOf(label); m && m->state == 0 && m->Quality() == quality - low)
				found.push_back(m);
		if (found.empty()) {
			++low;
			continue;
		}
		Monster* victim = found[static_cast<std::size_t>(MathUtil::Source().range(0, static_cast<int32_t>(found.size())))];
		victim->OnDie();
		platform::Log::info("Monster", "Lower level danmaku killed");
		return;
	}
}

// ---- combat ----

Monster* BattleManager::AttackResponse(int32_t label)
{
	platform::SceneObject** object = MonsterDic().find(label);
	if (!object) {
		if (isCreateBoss)
			platform::Log::warning(kTag, "bossDic not ContainsKey : {0}", label);
		else
			platform::Log::warning(kTag, "monsterDic not ContainsKey : {0}", label);
		return nullptr;
	}
	MonsterObject* carrier = (*object)->get<MonsterObject>();
	Monster* monster = carrier->monster.get();
	// The armed skill is used up by a single tap, and the flag is cleared before the damage is
	// dealt. A tap on a label that is gone returns earlier and leaves it armed.
	if (isUniqueSkill) {
		isUniqueSkill = false;
		monster->GetHurt(static_cast<float>(totalAttack), true);
	} else {
		monster->GetHurt(static_cast<float>(totalAttack), false);
	}
	BuffEffect(carrier->buff);
	return monster;
}

void BattleManager::BuffEffect(HeroBuff* holder)
{
	if (!holder || !holder->hero)
		return;
	Character* hit = holder->hero;
	// Copied because starting a buff runs code outside this loop, and buffList is reassigned
	// whenever the team or its skills are refreshed.
	const std::vector<BuffBase*> defs = buffList;
	for (BuffBase* def : defs) {
		if (!def)
			continue;
		// Stands before the trigger test, so a buff of this type marks the monster whatever its
		// trigger is.
		if (def->BuffType == BuffType::FirsExDamage && hit->monsterAttribute)
			hit->monsterAttribute->mark.push_back(def->BuffID);
		if (def->TriggerType != TriggerType::OnAttack)
			continue;
		// Accepts null, which lets the cases below pass an owner who is absent or a monster that
		// died earlier in the same loop.
		auto start = [def](Character* target) {
			if (target && target->heroBuff)
				target->heroBuff->DoBuff(def->BuffID);
		};
		Hero* owner = GetBuffHero(def->BuffID);
		switch (def->EffectTarget) {
		case EffectTarget::OneSelf:
			start(owner);
			break;
		case EffectTarget::LastEnemy:
			start(hit);
			break;
		case EffectTarget::AllEnemy:
			for (int32_t label : Snapshot())
				start(MonsterOf(label));
			break;
		case EffectTarget::AllFriend:
			for (Hero* hero : std::vector<Hero*>(heroList))
				start(hero);
			break;
		case EffectTarget::RandomEnemy: {
			const std::vector<int32_t> labels = Snapshot();
			if (!labels.empty())
				start(MonsterOf(labels[static_cast<std::size_t>(MathUtil::Source().range(0, static_cast<int32_t>(labels.size())))]));
			break;
		}
		case EffectTarget::RandomFriend:
			if (!heroList.empty())
				start(heroList[static_cast<std::size_t>(MathUtil::Source().range(0, static_cast<int32_t>(heroList.size())))]);
			break;
		}
	}
}

void BattleManager::SkillAttack(AttackTarget target, float skillRate)
{
	std::vector<int32_t> labels = Snapshot();
	if (labels.empty())
		return;
	// Random narrows the list to one label and All keeps it whole; other targets do nothing. With
	// a total attack of 200 and a rate of 1.5, each living target is hit for 300.
	if (target == AttackTarget::Random)
		labels = {labels[static_cast<std::size_t>(MathUtil::Source().range(0, static_cast<int32_t>(labels.size())))]};
	else if (target != AttackTarget::All)
		return;
	for (int32_t label : labels)
		if (Monster* m = MonsterOf(label); m && m->state == 0)
			SkillAttack(*m, static_cast<float>(totalAttack) * skillRate);
}

// ---- challenge end ----

bool BattleManager::IsReplayLevel() const
{
	if (curState != BattleType::Level)
		return false;
	LevelManager* levels = Levels();
	return levels && levels->currLevel && levels->currLevel->state == LevelState::Finished;
}

void BattleManager::AddScore(int32_t points)
{
	// Points that arrive after the end, or in normal play, are dropped, so a late kill cannot
	// finish a challenge twice.
	if (challengeOver || curState == BattleType::Normal)
		return;
	score += static_cast<float>(points);
	Send(MessageName::MSG_REFRESHBOSSHP);
	if (score >= maxScore)
		ChallengeEnd(true);
}

void BattleManager::ChallengeEnd(bool isSuccesce)
{
	// Both the score and the clock can lead to an end. The first one counts and a later call is
	// logged and ignored.
	if (challengeOver || curState == BattleType::Normal) {
		platform::Log::info(kTag, "challenge already over, end {0} ignored", isSuccesce);
		return;
	}
	challengeOver = true;
	platform::Log::info(kTag, "challenge is over {0}", isSuccesce);
	if (TimeClock* clock = BattleLinks::Get().clock)
		clock->StopChallenge();
	if (!isSuccesce) {
		// The first failure opens the revival offer; one after a revival does not. Returning here
		// keeps the mode, score and field as they are, so that Revive can resume them or
		// CancelRevival can leave.
		revivalOpen = !revivalUsed;
		Send(MessageName::MSG_CHALLENGEFAILED);
		return;
	}
	if (curState == BattleType::Level) {
		platform::Log::info(kTag, "通关");
		if (LevelManager* levels = Levels())
			levels->PassLevel();
	} else if (curState == BattleType::Boss && curBoss) {
		// The slot is found by pointer, so it has to be the very boss being fought. Emptying it
		// does not destroy the boss, because curBoss shares ownership and its rewards are still
		// read below.
		for (int32_t k = 0; k < kBossSlots; ++k) {
			std::shared_ptr<Hero>* waiting = bossStateDic.find(k);
			if (waiting && *waiting == curBoss) {
				bossStateDic.set(k, nullptr);
				bossLeftTimeDic.set(k, kBossCooldown);
				break;
			}
		}
		RefreshBossSlot(false);
		for (const auto& row : curBoss->reward)
			Send(MessageName::MSG_ADDITEM, MessageData(std::vector<int32_t>{row[0], row[1]}));
		Send(MessageName::MSG_GETBOSSREWARD, MessageData(false));
		if (MessageManager* bus = MessageManager::Bus())
			bus->Send(MessageName::MSG_TASKEVENT, MessageData(std::vector<int32_t>{kTaskBeatMission, static_cast<int64_t>(BattleType::Boss)}));
	}
	platform::Log::info(kTag, "sound success_sound");
	if (MessageManager* bus = MessageManager::Bus())
		bus->Send(MessageName::MSG_REQUESTSAVE);
}

// Returns an item id and an amount. Missing talents, leader or subscribers count as 0, so the base
// amounts remain.
std::array<int32_t, 2> BattleManager::GetReward(int32_t id, int32_t heroId, const std::array<Idiosyncrasy, 2>& attribute) const
{
	const int64_t s = Subscribers();
	TalentManager* talents = Talents();
	std::array<float, 4> r{};
	std::array<int32_t, 4> a{};
	if (talents) {
		const LiveReward bonus = talents->BossReward();
		for (int32_t k = 0; k < 4; ++k) {
			if (const float* v = bonus.RelativeVale.find(k))
				r[k] = *v;
			if (const int32_t* v = bonus.AbsValue.find(k))
				a[k] = *v;
		}
	}
	const int32_t v = BattleLinks::Get().leaderMgr ? BattleLinks::Get().leaderMgr->Level() : 0;
	switch (id) {
	case 1: {
		// Doubles are used because s^1.0003 - s is a small difference of nearly equal numbers.
		// With s = 4 and no bonus, the parts are about 0.002 + 1 + 10, and times 50 this rounds to
		// 550.
		const double sd = static_cast<double>(s);
		return {1, BattleMath::RoundToInt((std::pow(sd, 1.0003) + std::sqrt(static_cast<double>(25 * s)) / 10.0 + 10.0 - sd) * (1.0 + static_cast<double>(r[0])) * 50.0)};
	}
	case 2:
		// With s = 8 and no bonus, sqrt(400) / 10 + 10 = 12, which gives 120.
		return {4, BattleMath::RoundToInt((std::sqrt(static_cast<float>(50 * s)) / 10.0f + 10.0f) * (1.0f + r[3]) * 10.0f)};
	case 3:
		// Integer division makes this rise in steps: level 25 gives 25 / 10 + 1 = 3 before the
		// talent bonus. The next case steps at every 20 levels, so level 25 gives 2.
		return {3, a[2] + v / 10 + 1};
	case 4: {
		const int32_t d = talents ? talents->GetSpecialDiamond(attribute) : 0;
		return {2, a[1] + d + v / 20 + 1};
	}
	case 5:
		return {5, v * 10};
	case 6:
		return {heroId, 1};
	default:
		return {0, 0};
	}
}

std::vector<std::array<int32_t, 2>> BattleManager::GetReward() const
{
	if (curState == BattleType::Level) {
		LevelManager* levels = Levels();
		if (levels && levels->currLevel)
			return levels->currLevel->info.reward;
	}
	// Also reached when a level is being played but none is current; the result is then empty.
	if (curState == BattleType::Boss && curBoss)
		return {curBoss->reward[0], curBoss->reward[1]};
	return {};
}

// ---- boss slots ----

std::shared_ptr<Hero> BattleManager::GetBoss()
{
	if (!BattleLinks::Get().heroMgr || BattleLinks::Get().heroMgr->itemDic.empty())
		return nullptr;
	std::vector<int32_t> ids;
	for (const auto& [id, row] : BattleLinks::Get().heroMgr->itemDic)
		ids.push_back(id);
	// Sorted so that a given random number picks the same hero whatever order the table is stored
	// in.
	std::sort(ids.begin(), ids.end());
	const int32_t n = static_cast<int32_t>(ids.size());
	int32_t pick = 0;
	for (int32_t tries = 1;; ++tries) {
		// Uniform 1..N, the k-th id in ascending order.
		pick = ids[static_cast<std::size_t>(MathUtil::Source().range(1, n + 1) - 1)];
		if (std::find(bossId.begin(), bossId.end(), pick) == bossId.end())
			break;
		// Ids drawn before are avoided for up to 50 tries, then the last pick is accepted as a
		// repeat. Without this limit the loop would never end once all heroes had been drawn.
		if (tries >= 50) {
			platform::Log::warning(kTag, "timeout");
			break;
		}
	}
	bossId.push_back(pick);
	return std::make_shared<Hero>(*BattleLinks::Get().heroMgr->itemDic.find(pick));
}

// States are 0 for locked, 1 for a boss waiting and 2 for open but empty. With study set, an open
// empty slot gets a new boss at once. A locked slot keeps any boss stored in it.
void BattleManager::RefreshBossSlot(bool study)
{
	for (int32_t k = 0; k < kBossSlots; ++k) {
		std::shared_ptr<Hero>* waiting = bossStateDic.find(k);
		if (k < BattleBossCount()) {
			if (waiting && *waiting) {
				bossSlotDic.set(k, 1);
			} else if (study) {
				bossStateDic.set(k, GetBoss());
				bossSlotDic.set(k, 1);
			} else {
				bossSlotDic.set(k, 2);
			}
		} else {
			bossSlotDic.set(k, 0);
		}
	}
}

void BattleManager::SetBoss(int32_t i)
{
	bossSlotDic.set(i, 1);
	bossStateDic.set(i, GetBoss());
}

// Ends the slot's wait and draws its next boss. An index outside the boss slots is ignored.
void BattleManager::ResetBoss(int32_t index)
{
	if (index < 0 || index >= kBossSlots)
		return;
	bossLeftTimeDic.set(index, 0);
	SetBoss(index);
}

int32_t BattleManager::BossLeftTime(int32_t slot) const
{
	const int32_t* left = bossLeftTimeDic.find(slot);
	return left ? *left : -1;
}

void BattleManager::SetBossLeftTime(int32_t slot, int32_t seconds)
{
	if (slot >= 0 && slot < kBossSlots)
		bossLeftTimeDic.set(slot, seconds);
}

// ---- IBuffBattle ----

std::vector<Character*> BattleManager::Danmaku()
{
	std::vector<Character*> list;
	for (int32_t label : Snapshot())
		if (Monster* m = MonsterOf(label); m && m->state == 0)
			list.push_back(m);
	return list;
}

std::vector<Character*> BattleManager::Team()
{
	return {heroList.begin(), heroList.end()};
}

bool BattleManager::IsInTeam(int32_t heroId) { return IsHeroInBattle(heroId); }
std::vector<BuffBase*> BattleManager::TeamBuffList() { return buffList; }
float BattleManager::TotalAttack() { return static_cast<float>(totalAttack); }

void BattleManager::SkillAttack(Character& danmaku, float attack)
{
	Monster* m = AsMonster(danmaku);
	// Dead monsters and those of the field not in play are passed over.
	if (!m || m->state != 0 || !MonsterDic().contains(m->label))
		return;
	const int32_t label = m->label;
	const DanmakuLabel* where = LabelOf(label);
	// The position is saved before the hit, which may kill the monster and recycle its label. The
	// damage shown is read afterwards, when the hit has been worked out.
	const std::array<float, 3> at = where ? std::array<float, 3>{where->X(), where->Y(), where->Height()} : std::array<float, 3>{};
	m->GetHurt(attack, false);
	Send(MessageName::MSG_SHOWDAMAGEWAVE, MessageData(std::vector<float>{at[0], at[1], at[2], m->lastFinalDamage}));
}

// Unlike SkillAttack it sends no damage wave and does not check which field the monster is on.
void BattleManager::DotAttack(Character& danmaku, float attack)
{
	if (Monster* m = AsMonster(danmaku); m && m->state == 0)
		m->GetHurt(attack, false);
}

void BattleManager::OverlayBurst(Character& danmaku, float factor)
{
	// Starts from the damage of the previous hit, not from the team's attack: a last damage of 100
	// with factor 0.5 passes on 50.
	if (Monster* m = AsMonster(danmaku); m && m->state == 0)
		m->DamageCaculate(m->lastDamage * factor, false);
}

float BattleManager::AddDamageRate(Character& danmaku, float delta)
{
	if (!danmaku.monsterAttribute)
		return 1.0f;
	danmaku.monsterAttribute->SetDamageRate(danmaku.monsterAttribute->DamageRate() + delta);
	// Read back instead of computed, so the caller gets the rate the monster actually holds.
	return danmaku.monsterAttribute->DamageRate();
}

int32_t BattleManager::Quality(const Character& danmaku)
{
	return danmaku.charcterType == CharcterType::monster ? static_cast<const Monster&>(danmaku).Quality() : 0;
}

void BattleManager::SetUniqueSkill(bool armed) { isUniqueSkill = armed; }

// ---- bus ----

void BattleManager::Send(std::string_view key)
{
	// Without a bus the message is dropped, so the room can run with nobody listening.
	if (MessageManager::Bus())
		MessageManager::Bus()->Send(key);
}

void BattleManager::Send(std::string_view key, const MessageData& data)
{
	if (MessageManager::Bus())
		MessageManager::Bus()->Send(key, data);
}

platform::Routine BattleManager::AutoTap()
{
	for (;;) {
		co_await platform::WaitSeconds{autoTapSeconds};
		const std::vector<int32_t> labels = Snapshot();
		// Labels only grow, so the last one belongs to the newest danmaku on the field.
		if (!labels.empty())
			AttackResponse(labels.back());
	}
}

void BattleManager::StartAutoTap(double seconds)
{
	autoTapSeconds = seconds;
	if (seconds <= 0)
		return;
	// Makes sure the slots have states before they are filled. When the call comes from StartInit
	// itself, this returns at once.
	StartInit();
	// Taps need a team: the first owned streamers fill the open slots.
	if (BattleLinks::Get().heroMgr && heroList.empty()) {
		std::size_t next = 0;
		const auto& owned = BattleLinks::Get().heroMgr->heroList;
		// An owned hero is used up only when an open empty slot takes him; locked or filled slots
		// are skipped without losing one.
		for (int32_t k = 0; k < 3 && next < owned.size(); ++k)
			if (const int32_t* state = slotStateDic.find(static_cast<HeroSlot>(k)); state && *state == 1)
				ChangeHero(static_cast<HeroSlot>(k), owned[next++].get());
	}
	// A new game owns nobody yet; a stand-in attack keeps the debug run's taps landing
	// without touching the roster or the save.
	if (heroList.empty())
		totalAttack = kAutoTapAttack;
	platform::Log::info(kTag, "auto-tap every {0} s with {1} streamers, attack {2}", seconds, heroList.size(), totalAttack);
	isShowBattle = true;
	// Passives start first, then normal play begins spawning, and tapping is started last.
	EnterBattle();
	NormalInit();
	startRoutine(AutoTap(), "AutoTap");
}

// The logic start (tables, save) is done by the first frame; the room is set up then unless
// the save centre did it first.
void BattleManager::onFirstFrame()
{
	// If the managers are not ready by this frame nothing happens here, and the start is left to
	// another caller of StartInit.
	if (const bool* started = BattleLinks::Get().isInitNext; started && *started)
		StartInit();
}

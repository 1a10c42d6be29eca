#pragma once

// The live room's engine, a persistent scene singleton: the battle team in its three slots and
// their totals, the spawners that keep danmaku coming, the danmaku records taken from the pool,
// the player's taps and the team's on-attack buffs, the switch between the live room, a level
// and a boss challenge, their end and rewards, and the boss slots.
//
// It is the battle the buffs reach (IBuffBattle) and the battle the clock reaches
// (IClockBattle). The on-screen labels belong to the battle window; what the model needs of a
// label (its lane and how far it has scrolled) is kept here as a DanmakuLabel, moved on every
// fixed step, so the room also runs headless.
//
// Every walk over the active set goes over a snapshot of labels and skips the ones that left
// while it ran: a hit can kill, a kill can end the challenge and the end can clear the set.

#include "battle/BattleType.h"
#include "battle/DanmakuLabel.h"
#include "battle/HeroSlot.h"
#include "battle/Monster.h"
#include "buff/AttackTarget.h"
#include "buff/IBuffBattle.h"
#include "core/SceneSingleton.h"
#include "data/DanmakuData.h"
#include "develop/IDevelopBattle.h"
#include "hero/IHeroBattle.h"
#include "hero/IHeroBossRewards.h"
#include "hero/Idiosyncrasy.h"
#include "time/IClockBattle.h"

#include "platform/OrderedMap.h"
#include "platform/Routine.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

class Hero;
class HeroBuff;
class Level;
struct HeroInfo;
class MessageData;

// What a pooled danmaku object carries: its record and its buff holder.
class MonsterObject : public platform::Behaviour {
public:
	~MonsterObject() override;

	std::unique_ptr<Monster> monster;
	HeroBuff* buff = nullptr;
	DanmakuLabel label;
};

class BattleManager : public SceneSingleton<BattleManager>, public IBuffBattle, public IClockBattle, public IHeroBattle,
	public IHeroBossRewards, public IDevelopBattle {
public:
	static constexpr std::string_view kName = "BattleManager";
	static constexpr std::string_view kPoolName = "monsterPool";
	static constexpr int32_t kBossSlots = 5;
	static constexpr int32_t kBossCooldown = 1800;
	// The score a boss challenge is won at (a level's comes from its row).
	static constexpr int32_t kBossGoal = 25;

	~BattleManager() override;

	void StartInit();

	// Team.
	void ChangeHero(HeroSlot curSlot, Hero* curHero);
	void UnloadHero(HeroSlot curSlot);
	bool IsHeroInBattle(int32_t id) const;
	void RefreshHeroSlot() override;
	void RefreshAttributeTotal() override;
	int32_t GetBattleMAXAttribute(Idiosyncrasy type) const;
	int32_t GetMax(Idiosyncrasy type) const;
	Hero* GetBuffHero(int32_t buffId) const;
	void DicSubstitution();
	void BattleHeroInit();
	int32_t BattleHeroCount() const;
	int32_t BattleBossCount() const;
	double DanmakuSpeed() const;

	// Battle kind.
	void EnterBattle();
	void QuitBattle();
	void NormalInit();
	void ChallengeInit(std::shared_ptr<Hero> hero);
	// The challenge clock from 0 with one revival on offer (the window calls it after its opening).
	void StartChallengeClock();
	void LevelInit(const Level& level);
	void StartLevel();
	void StartCreate(BattleType type);
	void StopDanmaku(bool isBoss);
	void RestMonster();
	// Leaving a level or boss challenge: the clock stops, every challenge danmaku left is
	// recycled and the room is the live room again.
	void LeaveChallenge();
	// The revival of a lost challenge: only the same challenge, while its offer is open.
	bool Revive(uint64_t challengeId);
	// Giving up on the failure offer.
	void CancelRevival();

	// Danmaku.
	platform::SceneObject* CreatMonster(Monster*& monster, bool isLevel);
	// A spawn message taken by the room: a free lane, a record, a scroll. False when every
	// lane is busy (nothing is taken from the pool or the random source then).
	bool Spawn(bool isChallenge, bool isLevel);
	void DestroyMonster(int32_t label);
	int32_t GetHp(bool isLevel) const;
	platform::OrderedMap<int32_t, platform::SceneObject*>& MonsterDic();
	Monster* MonsterOf(int32_t label);
	const DanmakuLabel* LabelOf(int32_t label);
	// Where the window shows a label: x and the pivot's y at both ends of its scroll.
	void PlaceLabel(int32_t label, float x, float startY, float endY, float height);
	// The death of a danmaku: buffs off, label recycled.
	void RecycleDead(Monster& monster);
	void ScheduleChainKill(int32_t quality);
	void KillLow(int32_t quality, int32_t low);
	// The hit's number at the label's place when it was hit.
	void ShowDamageWave(const DanmakuLabel& label, int32_t dealt, bool delayed);

	// Combat.
	Monster* AttackResponse(int32_t label);
	void SkillAttack(AttackTarget target, float skillRate);
	void BuffEffect(HeroBuff* holder);
	void SkillSet();
	std::vector<BuffBase*> GetBuff() const;
	void ChangeBuff(HeroSlot slot);

	// Challenge end and rewards.
	void ChallengeEnd(bool isSuccesce) override;
	std::array<int32_t, 2> GetReward(int32_t id, int32_t heroId, const std::array<Idiosyncrasy, 2>& attribute) const;
	// A boss streamer's reward of one kind, its two attributes given as stored numbers.
	std::array<int32_t, 2> BossReward(int32_t kind, int32_t heroId, const std::array<int32_t, 2>& bossAttribute) override;
	std::vector<std::array<int32_t, 2>> GetReward() const;
	// The challenge points a danmaku's death adds; ends the challenge at the goal.
	void AddScore(int32_t points);
	bool IsReplayLevel() const;

	// Boss slots.
	std::shared_ptr<Hero> GetBoss();
	void RefreshBossSlot(bool study) override;
	void SetBoss(int32_t i);
	void ResetBoss(int32_t index) override;

	// IBuffBattle.
	std::vector<Character*> Danmaku() override;
	std::vector<Character*> Team() override;
	bool IsInTeam(int32_t heroId) override;
	std::vector<BuffBase*> TeamBuffList() override;
	float TotalAttack() override;
	void SkillAttack(Character& danmaku, float attack) override;
	void DotAttack(Character& danmaku, float attack) override;
	void OverlayBurst(Character& danmaku, float factor) override;
	float AddDamageRate(Character& danmaku, float delta) override;
	int32_t Quality(const Character& danmaku) override;
	void SetUniqueSkill(bool armed) override;

	// IClockBattle.
	bool IsShowBattle() const override { return isShowBattle; }
	bool IsShowBoss() const override { return isShowBoss; }
	int32_t BossSlotCount() const override { return kBossSlots; }
	int32_t BossLeftTime(int32_t slot) const override;
	void SetBossLeftTime(int32_t slot, int32_t seconds) override;

public:
	bool isCreate = false;
	bool isCreateBoss = false;
	// Set by every end of a challenge, cleared by a new start or a revival: a challenge ends once.
	bool challengeOver = false;
	// The failure offer of the challenge that was lost, open until revived or given up.
	bool revivalOpen = false;
	bool revivalUsed = false;
	uint64_t challengeId = 0;

	platform::OrderedMap<HeroSlot, int32_t> slotStateDic;
	platform::OrderedMap<HeroSlot, Hero*> slotHeroDic;
	std::array<Hero*, 3> battleHeroList{};
	std::vector<Hero*> heroList;
	std::vector<Idiosyncrasy> attributeArray;
	platform::OrderedMap<Idiosyncrasy, int32_t> attributeTotalDic;
	int32_t totalAttack = 0;
	platform::OrderedMap<int32_t, platform::SceneObject*> monsterDic;
	platform::OrderedMap<int32_t, platform::SceneObject*> bossDic;
	std::array<HeroBuff*, 3> heroDir{};
	platform::SceneObject* monsterDir = nullptr;
	std::vector<BuffBase*> buffList;
	bool isShowBattle = false;
	bool isShowBoss = false;
	float score = 0;
	float maxScore = 0;
	std::shared_ptr<Hero> curBoss;
	const HeroInfo* curLevelBoss = nullptr;
	BattleType curState = BattleType::Normal;
	bool isUniqueSkill = false;

	platform::OrderedMap<int32_t, int32_t> bossSlotDic;
	platform::OrderedMap<int32_t, std::shared_ptr<Hero>> bossStateDic;
	platform::OrderedMap<int32_t, int32_t> bossLeftTimeDic;
	std::vector<int32_t> bossId;

	// From a loaded save: the bought texts and the room's pair, which the danmaku manager gets
	// at the start.
	std::vector<DanmaKuInfo> savedDanmakus;
	std::vector<int32_t> savedAttribute;

	// Headless: opens the live room and taps its newest danmaku every `seconds` (the debug run).
	void StartAutoTap(double seconds);
	// The tap period the program's --auto-tap asks for; the room opens with it at set-up.
	inline static double debugAutoTap = 0;
	double autoTapSeconds = 0;
	int64_t spawned = 0;
	int64_t killed = 0;
	int64_t escaped = 0;
	// The window's burst where a danmaku died, told before its label is recycled.
	std::function<void(const DanmakuLabel& label)> onDeath;

protected:
	void OnSingletonCreate() override;
	void onFixedStep() override;
	void onFirstFrame() override;

private:
	platform::Routine Spawner(BattleType type);
	platform::Routine DelayedWave(float x, float y, float height, int32_t dealt);
	platform::Routine ChainKill(int32_t quality);
	platform::Routine AutoTap();
	void OnCreateMonster(const MessageData* data);
	void OnChallengeMove(const MessageData* data);
	void Send(std::string_view key);
	void Send(std::string_view key, const MessageData& data);
	std::vector<int32_t> Snapshot();
	void StartChallengeRun();
	void MarkUsed(platform::OrderedMap<int32_t, platform::SceneObject*>& dic, int32_t label);

	// The live room's lanes and the challenge's are two layers of their own: a live danmaku
	// still scrolling out after a challenge starts never takes a challenge lane.
	std::array<std::array<bool, DanmakuLabel::kLaneCount>, 2> laneBusy{};
	std::array<platform::RoutineHandle, 3> spawners{};
	int32_t nextLabel = 0;
	bool started = false;
};

/*
 * Plays the live room on fixed 0.02 s frames and checks what taps, kills, buffs and spawners do to
 * it. A test puts danmaku on screen with Place or through the battle's own spawning, taps them by
 * label through AttackResponse, and reads the outcome from the monster, the battle's dictionaries
 * and the messages a Recorder heard. A danmaku that dies or leaves goes to a pool and a later
 * spawn reuses its record, so several tests compare addresses and look for leftovers of the former
 * life. Frame counts are chosen to fall just before or just after a delay ends.
 */
#include "BattleFixture.h"

#include "core/MathUtil.h"

using LiveRoom = BattleFixture;

TEST_F(LiveRoom, ATapToDeathOfAWhiteAtNoSubscribers)
{
	SetBalance(4, 0);
	const int64_t views = Count(1);
	Frames(5); // past the first 0.05 s, so the first number shows at once
	Monster& m = Place(MonsterQuality::white);
	const int32_t label = m.label;
	// The lane is copied now because the label is out of the dictionary once the danmaku is dead.
	const int32_t lane = battle->LabelOf(label)->lane;
	EXPECT_EQ(m.monsterAttribute->Hp(), 80);
	battle->totalAttack = 50;
	Recorder heard({"RefreshHp", "ShowDamageWave", "AddItem"});

	ASSERT_EQ(battle->AttackResponse(label), &m);
	EXPECT_EQ(m.monsterAttribute->Hp(), 30);
	// 30 of 80 hit points are left, 37.5 percent, which still counts as a minor wound.
	EXPECT_EQ(m.monsterAttribute->Status(), HealthStatus::MinorWound);
	ASSERT_EQ(heard.count("ShowDamageWave"), 1);
	EXPECT_EQ(heard.of("ShowDamageWave")[0].floats.back(), 50.0f);

	// Three frames are 0.06 s, past the 0.05 s spacing, so the second number is not held back.
	Frames(3);
	battle->AttackResponse(label);
	EXPECT_EQ(m.state, 1);
	// The second hit of 50 exceeds the 30 points left: they stop at 0, not at -20.
	EXPECT_EQ(m.monsterAttribute->Hp(), 0);
	std::vector<std::string> keys;
	for (const auto& h : heard.log)
		keys.push_back(h.key);
	// The reward goes out between the last hit-point refresh and the damage number. Comparing the
	// whole list also shows that no message came twice.
	EXPECT_EQ(keys, (std::vector<std::string>{"RefreshHp", "ShowDamageWave", "RefreshHp", "AddItem", "ShowDamageWave"}));
	EXPECT_EQ(heard.of("AddItem")[0].ints, (std::vector<int32_t>{1, 10, 1}));
	EXPECT_EQ(Count(1), views + 10);
	EXPECT_EQ(tasks.back(), (std::pair<int32_t, int64_t>{1, 1}));
	EXPECT_NE(std::find(achievements.begin(), achievements.end(), static_cast<int32_t>(AchivementType::CurrencyGot)), achievements.end());
	// Lane free, label gone, object parked for the next spawn.
	EXPECT_FALSE(battle->monsterDic.contains(label));
	EXPECT_EQ(Parked(), 1u);
	EXPECT_TRUE(battle->Spawn(false, false));
	// The last key is the newest danmaku, which has taken the lane the kill freed.
	EXPECT_EQ(battle->LabelOf(std::prev(battle->monsterDic.end())->first)->lane, lane);
	EXPECT_EQ(Parked(), 0u);
	// A tap on a label that has gone only warns.
	EXPECT_EQ(battle->AttackResponse(label), nullptr);
}

TEST_F(LiveRoom, TwoHitsWithinFiftyMillisecondsDelayTheSecondNumber)
{
	Frames(5);
	Monster& m = Place(MonsterQuality::orange);
	battle->totalAttack = 10;
	Recorder heard({"ShowDamageWave"});
	battle->AttackResponse(m.label);
	const float y = heard.of("ShowDamageWave")[0].floats[1];
	battle->AttackResponse(m.label);
	EXPECT_EQ(heard.count("ShowDamageWave"), 1);
	// Both taps fell in one frame, so the second number waits: 9 frames (0.18 s) are too few, 11
	// frames (0.22 s) are enough.
	Frames(9);
	EXPECT_EQ(heard.count("ShowDamageWave"), 1);
	Frames(2);
	ASSERT_EQ(heard.count("ShowDamageWave"), 2);
	EXPECT_EQ(heard.of("ShowDamageWave")[1].floats[1], y - 5.0f);
}

TEST_F(LiveRoom, TheSpecialHitIsSpentByTheNextTapAndANegativeFactorKillsOutright)
{
	Frames(5);
	Monster& a = Place(MonsterQuality::white);
	battle->totalAttack = 10;
	game->buffMgr()->specialDamage = 1.0f;
	battle->isUniqueSkill = true;
	battle->AttackResponse(a.label);
	// 10 x (1 + 1.0) = 20 damage, so 80 becomes 60.
	EXPECT_EQ(a.monsterAttribute->Hp(), 60);
	EXPECT_FALSE(battle->isUniqueSkill);
	EXPECT_EQ(game->buffMgr()->specialDamage, 0.0f);

	Monster& b = Place(MonsterQuality::orange);
	// A factor of -1 does not go through the damage sum: the orange dies with 0 recorded as its
	// damage.
	game->buffMgr()->specialDamage = -1.0f;
	battle->isUniqueSkill = true;
	battle->AttackResponse(b.label);
	EXPECT_EQ(b.state, 1);
	EXPECT_EQ(b.lastFinalDamage, 0.0f);
	EXPECT_EQ(b.monsterAttribute->Hp(), 200) << "killed without a hit-point change";
}

TEST_F(LiveRoom, SpawnersSendOneDanmakuPerSecondAndNeverRunTwice)
{
	Recorder heard({"CreateMonster"});
	battle->NormalInit();
	battle->StartCreate(BattleType::Normal); // a second start replaces the first, sending at once
	// One comes from NormalInit and one from the second start. If both spawners went on running,
	// the 45 s below would bring 90 messages instead of 45.
	EXPECT_EQ(heard.count("CreateMonster"), 2);
	heard.log.clear();
	Frames(2250);
	EXPECT_EQ(heard.count("CreateMonster"), 45) << "at 1, 2, ..., 45 s";
	EXPECT_EQ(battle->spawned, 47);
	// Each scrolls for 8 s and leaves: the room holds at most 9 at a time.
	EXPECT_LE(battle->monsterDic.size(), 9u);
	// Nobody taps here, so a spawned danmaku is either still on screen or has escaped.
	EXPECT_EQ(battle->escaped, 47 - static_cast<int64_t>(battle->monsterDic.size()));

	battle->StopDanmaku(false);
	heard.log.clear();
	Frames(100);
	EXPECT_EQ(heard.count("CreateMonster"), 0);
}

TEST_F(LiveRoom, ASpawnWithEveryLaneBusyTakesNothing)
{
	for (int i = 0; i < DanmakuLabel::kLaneCount; ++i)
		ASSERT_TRUE(battle->Spawn(false, false));
	Monster* some = battle->MonsterOf(battle->monsterDic.begin()->first);
	battle->DestroyMonster(some->label);
	// Takes the freed lane and the parked record back, so the room is full again and the pool
	// empty.
	ASSERT_TRUE(battle->Spawn(false, false));
	ASSERT_EQ(Parked(), 0u);
	// A copy of the generator, not a reference: its next value matches the source's only if the
	// failed spawn drew nothing.
	platform::Random before = MathUtil::Source();
	EXPECT_FALSE(battle->Spawn(false, false));
	EXPECT_EQ(Parked(), 0u);
	EXPECT_EQ(before.value(), MathUtil::Source().value()) << "no draw was taken";
}

TEST_F(LiveRoom, KilledAndEscapedDanmakuCarryNoBuffsIntoThePool)
{
	Frames(5);
	Monster& m = Place(MonsterQuality::orange);
	game->buffMgr()->DoBuff(&m, 6010);
	ASSERT_FALSE(m.heroBuff->Buffs().empty());
	m.OnDie();
	EXPECT_TRUE(m.heroBuff->Buffs().empty());
	m.heroBuff->DoBuff(6010);
	EXPECT_TRUE(m.heroBuff->Buffs().empty()) << "a dead danmaku takes no buffs";
	const int64_t kills = battle->killed;
	m.OnDie();
	EXPECT_EQ(battle->killed, kills) << "dies once";

	Monster& e = Place(MonsterQuality::white);
	EXPECT_EQ(&e, &m) << "the pooled record is reused";
	EXPECT_EQ(e.monsterAttribute->mark.size(), 0u);
	e.heroBuff->DoBuff(6010);
	ASSERT_FALSE(e.heroBuff->Buffs().empty());
	// 401 frames are 8.02 s, just past the 8 s scroll, so this danmaku escapes instead of dying.
	Frames(401);
	EXPECT_FALSE(battle->monsterDic.contains(e.label));
	EXPECT_TRUE(e.heroBuff->Buffs().empty());
}

TEST_F(LiveRoom, AChainKillUsesTheQualityCapturedAtDeathAcrossPoolReuse)
{
	Hero& hero = Recruit(1001);
	battle->ChangeHero(HeroSlot::slot1, &hero);
	ASSERT_TRUE(hero.heroBuff);
	// With this buff in the team, a dying danmaku takes one of lower quality with it 0.5 s later.
	hero.heroBuff->DoBuff(6009);
	ASSERT_TRUE(hero.heroBuff->IsContainBuff(BuffType::KillLowGrade));
	Frames(5);
	Monster& blue = Place(MonsterQuality::blue);
	Monster& green = Place(MonsterQuality::green);
	blue.OnDie();
	// The blue's record comes back at once as a white: the scheduled kill still looks below blue.
	Monster& white = Place(MonsterQuality::white);
	EXPECT_EQ(&white, &blue);
	// 24 frames are 0.48 s and 26 are 0.52 s, either side of the delay. If the quality were read
	// from the record only then, it would be white and the green would live.
	Frames(24);
	EXPECT_EQ(green.state, 0);
	Frames(2);
	EXPECT_EQ(green.state, 1);
	// The green's own chain kill, 0.5 s later, takes the white.
	Frames(26);
	EXPECT_EQ(white.state, 1);
	// A white's chain kill finds nothing lower.
	Monster& last = Place(MonsterQuality::orange);
	Frames(30);
	EXPECT_EQ(last.state, 0);
}

TEST_F(LiveRoom, TeamTotalsRoundHalvesToEven)
{
	Hero& a = Recruit(1001);
	Hero& b = Recruit(1002);
	battle->ChangeHero(HeroSlot::slot1, &a);
	battle->ChangeHero(HeroSlot::slot2, &b);
	int32_t expected = 0;
	// Each streamer's attack is rounded before it is added, and nearbyint sends halves to the even
	// neighbour by default: two attacks of 12.5 would give 12 + 12 = 24, not 25.
	for (Hero* h : {&a, &b})
		expected += static_cast<int32_t>(std::nearbyint(h->heroAttribute->Attack()));
	EXPECT_EQ(battle->totalAttack, expected);
	EXPECT_EQ(battle->slotStateDic.find(HeroSlot::slot3) ? *battle->slotStateDic.find(HeroSlot::slot3) : -1, 0) << "two slots without talents";
	EXPECT_TRUE(battle->IsHeroInBattle(1002));
	battle->UnloadHero(HeroSlot::slot2);
	EXPECT_FALSE(battle->IsHeroInBattle(1002));
	// An unloaded slot goes to state 1, not to the 0 of the third slot.
	EXPECT_EQ(*battle->slotStateDic.find(HeroSlot::slot2), 1);
	EXPECT_EQ(battle->DanmakuSpeed(), 1.0);
}

TEST_F(LiveRoom, ATapStartsTheTeamsOnAttackBuffsOnTheDanmakuItHit)
{
	Frames(5);
	Monster& m = Place(MonsterQuality::orange);
	// A second danmaku of the same quality, never tapped, shows that the buff goes only to the one
	// that was hit.
	Monster& other = Place(MonsterQuality::orange);
	BuffBase* overlay = game->buffMgr()->GetBuffBase(6008);
	BuffBase* firstHit = game->buffMgr()->GetBuffBase(6010);
	ASSERT_TRUE(overlay && firstHit);
	ASSERT_EQ(overlay->EffectTarget, EffectTarget::LastEnemy);
	battle->buffList = {overlay, firstHit};
	battle->totalAttack = 10;
	battle->AttackResponse(m.label);
	EXPECT_TRUE(m.heroBuff->GetRunningBuff(6008));
	EXPECT_FALSE(other.heroBuff->GetRunningBuff(6008));
	EXPECT_EQ(m.monsterAttribute->mark, (std::vector<int32_t>{6010}));
	// Killed by a later tap: nothing of it is left for the record's next danmaku.
	battle->totalAttack = 1000;
	battle->AttackResponse(m.label);
	EXPECT_EQ(m.state, 1);
	EXPECT_TRUE(m.heroBuff->Buffs().empty());
	Monster& next = Place(MonsterQuality::white);
	EXPECT_EQ(&next, &m);
	EXPECT_TRUE(next.monsterAttribute->mark.empty());
	EXPECT_EQ(next.monsterAttribute->DamageRate(), 1.0f);
}

TEST_F(LiveRoom, SwitchingToAChallengeAndBackSwapsTheSpawners)
{
	Recorder heard({"CreateMonster", "ChallengeMove"});
	battle->NormalInit();
	Frames(100);
	const int live = heard.count("CreateMonster");
	// One at once, then one at 1 s and one at 2 s.
	EXPECT_EQ(live, 3);
	battle->ChallengeInit(*battle->bossStateDic.find(0));
	Frames(100);
	EXPECT_EQ(heard.count("CreateMonster"), live) << "the live spawner ends at its next step";
	EXPECT_EQ(heard.count("ChallengeMove"), 3);
	// The flag tells the two users of this message apart: false for a challenge, true for a level.
	EXPECT_FALSE(heard.of("ChallengeMove")[0].boolValue);
	EXPECT_EQ(battle->bossDic.size(), 3u);
	// The live room's danmaku already on screen finish their scroll meanwhile.
	EXPECT_FALSE(battle->monsterDic.empty());
	battle->LeaveChallenge();
	EXPECT_TRUE(battle->bossDic.empty());
	EXPECT_EQ(Parked(), 2u) << "three parked, one taken again by the live spawner at once";
	Frames(100);
	EXPECT_EQ(heard.count("ChallengeMove"), 3);
	EXPECT_EQ(heard.count("CreateMonster"), live + 3);

	LevelManager& levels = *game->levelMgr();
	levels.SetSelectLevel(101);
	battle->LevelInit(*levels.currLevel);
	Frames(100);
	EXPECT_EQ(heard.count("ChallengeMove"), 3) << "a level spawns only once its dialogue is over";
	battle->StartLevel();
	EXPECT_TRUE(heard.of("ChallengeMove").back().boolValue);
	// The expected value is worked out from the quality the newest danmaku got, so the check holds
	// whichever one was drawn.
	EXPECT_EQ(battle->MonsterOf(std::prev(battle->bossDic.end())->first)->monsterAttribute->MaxHpStart(),
		MonsterAttribute::StartHp(battle->MonsterOf(std::prev(battle->bossDic.end())->first)->Quality(), 90));
}

/*
 * Plays boss and level challenges on the full game start and checks how they score, end, pay and
 * unlock. A test enters through ChallengeInit or LevelInit, then either kills danmaku directly or
 * lets time pass with Frames, and reads the outcome from the Recorder, the score, the boss slots
 * and the level states. A Recorder hears only what is sent after it is built, so where it stands
 * in a test decides what its counts cover. The remaining tests call the level and battle managers
 * directly, for unlocking, table checks, boss draws and reward amounts.
 */
#include "BattleFixture.h"

using Challenge = BattleFixture;

namespace {

// AddItem carries three ints when a danmaku pays and two when a boss or level row pays. With
// flagged false this counts the messages that do not have exactly three ints.
int CountFlagged(const Recorder& heard, bool flagged)
{
	int n = 0;
	for (const auto& h : heard.of("AddItem"))
		n += (h.ints.size() == 3) == flagged;
	return n;
}

} // namespace

TEST_F(Challenge, ASkillAttackThatKillsSeveralAcrossTheGoalEndsTheBossChallengeOnce)
{
	SetBalance(4, 0);
	std::shared_ptr<Hero> boss = *battle->bossStateDic.find(0);
	ASSERT_TRUE(boss);
	battle->ChallengeInit(boss);
	battle->StopDanmaku(true);
	EXPECT_EQ(battle->bossDic.size(), 1u) << "the boss spawner sends at once";
	// Clears the boss spawner's first danmaku, so it does not add to the ten placed below.
	battle->DestroyMonster(battle->bossDic.begin()->first);
	EXPECT_EQ(battle->maxScore, 25.0f);
	Frames(5);
	for (int i = 0; i < 10; ++i)
		Place(MonsterQuality::orange, true);
	// An orange kill is worth 5 points, so from 20 the first of the ten reaches the goal of 25 and
	// the other nine die after the challenge is already over. The attack of 1000 is there to kill
	// them all in one call.
	battle->score = 20;
	battle->totalAttack = 1000;
	Recorder heard({"AddItem", "GetBossReward", "RefreshBossHp"});
	tasks.clear();

	battle->SkillAttack(AttackTarget::All, 1.0f);
	EXPECT_TRUE(battle->bossDic.empty());
	EXPECT_EQ(battle->score, 25.0f) << "no points once the challenge is over";
	EXPECT_EQ(heard.count("RefreshBossHp"), 1);
	EXPECT_EQ(heard.count("GetBossReward"), 1);
	// The flag tells the two kinds of win apart: false for a boss, true for a level.
	EXPECT_FALSE(heard.of("GetBossReward")[0].boolValue);
	EXPECT_EQ(CountFlagged(heard, false), 2) << "the boss's two rows, once";
	EXPECT_EQ(CountFlagged(heard, true), 10) << "every danmaku still pays";
	// The boss rows come before the reward panel.
	std::size_t firstBossRow = 0, panel = 0;
	// Positions are stored as index + 1, so 0 can stand for "not found yet" and only the first
	// two-int row is kept.
	for (std::size_t i = 0; i < heard.log.size(); ++i) {
		if (heard.log[i].key == "AddItem" && heard.log[i].ints.size() == 2 && !firstBossRow)
			firstBossRow = i + 1;
		if (heard.log[i].key == "GetBossReward")
			panel = i + 1;
	}
	EXPECT_LT(firstBossRow, panel);
	EXPECT_EQ(*battle->bossSlotDic.find(0), 2);
	EXPECT_EQ(*battle->bossLeftTimeDic.find(0), 1800);
	EXPECT_FALSE(*battle->bossStateDic.find(0));
	// A boss win reports goal type 3 with condition 2; a level win reports the same type with
	// condition 1.
	EXPECT_EQ(std::count(tasks.begin(), tasks.end(), std::pair<int32_t, int64_t>{3, 2}), 1);

	// A late timeout does nothing.
	battle->ChallengeEnd(false);
	EXPECT_EQ(heard.count("GetBossReward"), 1);
	EXPECT_FALSE(battle->revivalOpen);
}

TEST_F(Challenge, TimeRunsOutOnTheFortyFifthSecondRevivesOnceAndOffersNoSecondRevival)
{
	std::shared_ptr<Hero> boss = *battle->bossStateDic.find(1);
	battle->ChallengeInit(boss);
	battle->StartChallengeClock();
	Recorder heard({"ChallengeFailed", "GetBossReward"});
	// 45 s at 0.02 s a frame is 2250 frames, so 2249 stops at 44.98 s, one frame before the
	// timeout.
	Frames(2249);
	EXPECT_EQ(heard.count("ChallengeFailed"), 0);
	Frames(1);
	ASSERT_EQ(heard.count("ChallengeFailed"), 1);
	EXPECT_TRUE(battle->revivalOpen);
	EXPECT_FALSE(battle->Revive(battle->challengeId + 1)) << "another challenge's ad";
	const float points = battle->score;
	ASSERT_TRUE(battle->Revive(battle->challengeId));
	EXPECT_FALSE(battle->Revive(battle->challengeId)) << "a late ad reward is dropped";
	EXPECT_EQ(battle->score, points);
	// Runs the revived fight out for another 45 s. This failure is announced too, but the one
	// revival is spent.
	Frames(2250);
	EXPECT_EQ(heard.count("ChallengeFailed"), 2);
	EXPECT_FALSE(battle->revivalOpen);
	EXPECT_FALSE(battle->Revive(battle->challengeId));
	EXPECT_EQ(heard.count("GetBossReward"), 0);
	// Giving up leaves for the live room; the boss still waits in its slot.
	battle->CancelRevival();
	EXPECT_EQ(battle->curState, BattleType::Normal);
	EXPECT_TRUE(battle->bossDic.empty());
	EXPECT_EQ(*battle->bossStateDic.find(1), boss);
	// 2300 frames are 46 s, longer than a whole challenge, so a clock left running would announce
	// a third failure.
	Frames(2300);
	EXPECT_EQ(heard.count("ChallengeFailed"), 2) << "no untimed challenge left running";
}

TEST_F(Challenge, ALevelsFirstWinPaysAndUnlocksAndAReplayPaysNothing)
{
	LevelManager& levels = *game->levelMgr();
	levels.SetSelectLevel(101);
	ASSERT_TRUE(levels.currLevel);
	EXPECT_EQ(levels.currLevel->state, LevelState::UnLock);
	battle->LevelInit(*levels.currLevel);
	EXPECT_EQ(danmaku->CurAttribute(), (std::vector<Idiosyncrasy>{Idiosyncrasy::movie, Idiosyncrasy::funny}));
	EXPECT_EQ(Place(MonsterQuality::white, true, levels.currLevel->info.hp).monsterAttribute->Hp(), 90);
	Recorder heard({"AddItem", "GetBossReward", "BackFromLevel", "RefreshLevelList"});
	tasks.clear();
	// Three orange kills at 5 points make 15, enough to win level 101. OnDie is called directly,
	// so no attack or hit points are involved.
	for (int i = 0; i < 3; ++i)
		Place(MonsterQuality::orange, true, 90).OnDie();
	EXPECT_EQ(levels.GetLevel(101)->state, LevelState::Finished);
	EXPECT_EQ(levels.GetLevel(102)->state, LevelState::UnLock);
	EXPECT_EQ(levels.curMaxLevel->id, 102);
	EXPECT_EQ(CountFlagged(heard, false), 2);
	// Entries 0 and 1 are the pay of the first two kills. The third kill ends the level before its
	// own pay is sent, so the level's first row comes next, at index 2.
	EXPECT_EQ(heard.of("AddItem")[2].ints, (std::vector<int32_t>{1, 300})) << "two danmaku paid before the third ended it";
	EXPECT_EQ(CountFlagged(heard, true), 3);
	EXPECT_TRUE(heard.of("GetBossReward")[0].boolValue);
	EXPECT_EQ(std::count(tasks.begin(), tasks.end(), std::pair<int32_t, int64_t>{3, 1}), 1);

	battle->LeaveChallenge();
	heard.log.clear();
	tasks.clear();
	levels.SetSelectLevel(101);
	battle->LevelInit(*levels.currLevel);
	for (int i = 0; i < 3; ++i)
		Place(MonsterQuality::orange, true, 90).OnDie();
	EXPECT_EQ(heard.count("AddItem"), 0) << "a replay pays neither the level nor its danmaku";
	EXPECT_EQ(heard.count("BackFromLevel"), 1);
	EXPECT_EQ(heard.count("RefreshLevelList"), 1);
	EXPECT_EQ(battle->score, 15.0f);
	EXPECT_EQ(std::count(tasks.begin(), tasks.end(), std::pair<int32_t, int64_t>{1, 5}), 3) << "kills still count";
	EXPECT_EQ(levels.curMaxLevel->id, 102);
}

TEST_F(Challenge, TheLastLevelOfAChapterOpensTheNextChapter)
{
	LevelManager& levels = *game->levelMgr();
	const auto& chapter1 = *levels.levelList.find(1);
	Level* last = chapter1.back().get();
	// Unlocked by hand to avoid playing the chapter through, which is why the finished count below
	// is 1.
	last->state = LevelState::UnLock;
	levels.SetSelectLevel(last->id);
	levels.PassLevel();
	EXPECT_EQ(levels.GetLevel(201)->state, LevelState::UnLock);
	EXPECT_EQ(levels.curMaxLevel->id, 201);
	EXPECT_EQ(levels.GetFinishedCount(1), 1);
	// Winning an earlier level later never moves the furthest level back.
	levels.SetSelectLevel(101);
	levels.PassLevel();
	EXPECT_EQ(levels.curMaxLevel->id, 201);
	EXPECT_EQ(levels.GetLevel(102)->state, LevelState::UnLock);
}

TEST_F(Challenge, LevelRowsTheFightCannotRunOnAreRefused)
{
	LevelManager& levels = *game->levelMgr();
	platform::OrderedMap<int32_t, LevelInfo> table;
	// A row that is accepted as it stands. The rows below each spoil one thing, so each refusal
	// has a single cause: four scores instead of five, a dialogue with one entry, hero id 99, and
	// a chapter with no chapter before it.
	auto row = [](int32_t id) {
		LevelInfo info;
		info.id = id;
		info.heroId = 1001;
		info.score = {1, 2, 3, 4, 5};
		info.desc = {"a", "b"};
		info.goal = 10;
		return info;
	};
	table.set(101, row(101));
	LevelInfo shortScore = row(102);
	shortScore.score = {1, 2, 3, 4};
	table.set(102, shortScore);
	LevelInfo badDialogue = row(103);
	badDialogue.dialogue = {"hi"};
	table.set(103, badDialogue);
	LevelInfo stranger = row(104);
	stranger.heroId = 99;
	table.set(104, stranger);
	table.set(301, row(301));
	const std::vector<std::string> refused = levels.Build(table);
	EXPECT_EQ(refused.size(), 4u);
	EXPECT_TRUE(levels.GetLevel(101));
	EXPECT_FALSE(levels.GetLevel(102));
	EXPECT_FALSE(levels.GetLevel(301)) << "chapter 3 without chapter 2";
	EXPECT_EQ(levels.curMaxLevel->id, 101);
}

TEST_F(Challenge, BossDrawsAvoidRepeatsAndGiveUpAfterFifty)
{
	const std::size_t n = heroes().itemDic.size();
	// With every hero listed as already drawn, each draw is a repeat. GetBoss then logs a timeout
	// but still returns a boss and records it, hence n + 1 entries.
	battle->bossId.clear();
	for (const auto& [id, row] : heroes().itemDic)
		battle->bossId.push_back(id);
	std::vector<std::string> lines;
	platform::Log::setEnabled(true);
	platform::Log::setSink([&](platform::LogLevel, std::string_view line) { lines.emplace_back(line); });
	std::shared_ptr<Hero> boss = battle->GetBoss();
	// The sink holds a reference to the local lines, so it must be removed before this test
	// returns.
	platform::Log::setSink({});
	platform::Log::setEnabled(false);
	ASSERT_TRUE(boss);
	EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) { return l.find("Battle::timeout") != std::string::npos; }));
	EXPECT_EQ(battle->bossId.size(), n + 1);
	// From an empty list the first draw records its id, which the second must then avoid.
	battle->bossId.clear();
	std::shared_ptr<Hero> a = battle->GetBoss();
	std::shared_ptr<Hero> b = battle->GetBoss();
	EXPECT_NE(a->id, b->id);
	EXPECT_GE(a->id, 1001);
}

TEST_F(Challenge, TheBossRewardRuleByKind)
{
	const int32_t v = leader().Level();
	const std::array<Idiosyncrasy, 2> pair{Idiosyncrasy::music, Idiosyncrasy::dance};
	struct Case {
		int64_t subscribers;
		int32_t kind;
		std::array<int32_t, 2> reward;
	};
	// A reward is an item id and an amount. Kinds 1 and 2 grow with subscribers: kind 1 pays 500
	// at 0, 525 at 1 and 5025 at 12345. Kinds 3 and 5 follow the leader's level, with integer
	// division in kind 3, so level 25 would give 3. Kind 6 hands back the hero id passed in, once,
	// and kind 9 pays nothing.
	for (const Case& c : {Case{0, 1, {1, 500}}, Case{1, 1, {1, 525}}, Case{12345, 1, {1, 5025}}, Case{0, 2, {4, 100}}, Case{1, 2, {4, 107}},
			 Case{12345, 2, {4, 886}}, Case{0, 3, {3, v / 10 + 1}}, Case{0, 5, {5, v * 10}}, Case{0, 6, {1007, 1}}, Case{0, 9, {0, 0}}}) {
		SetBalance(4, c.subscribers);
		EXPECT_EQ(battle->GetReward(c.kind, 1007, pair), c.reward) << c.kind << " at " << c.subscribers;
	}
	// Only the item id is checked for kind 4; its amount is left open.
	EXPECT_EQ(battle->GetReward(4, 1007, pair)[0], 2);
}

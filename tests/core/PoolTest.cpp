// The object pools: fresh copies, reuse of the last parked object, unknown
// pools and double parking.

#include "support/LogCapture.h"

#include "core/PoolManager.h"

#include "platform/Engine.h"

#include <gtest/gtest.h>

namespace {

class PoolTest : public ::testing::Test {
protected:
	platform::Engine engine;
	// Declared after engine, so the engine already exists when Instance() runs. Pools must not
	// carry over between tests: one test creates bossPool, another expects it to be unknown.
	PoolManager* pools = PoolManager::Instance();
	int made = 0;

	void SetUp() override
	{
		// The counter numbers the copies, so a test can tell a fresh object from a reused one. The
		// maker captures the fixture and must not be called after it is gone.
		pools->CreatPool("monsterPool", [this] { return engine.create("Monster" + std::to_string(++made)); });
	}
};

} // namespace

TEST_F(PoolTest, EmptyPoolMakesFreshUnparentedCopies)
{
	platform::SceneObject* first = pools->Get("monsterPool");
	platform::SceneObject* second = pools->Get("monsterPool");
	ASSERT_NE(first, nullptr);
	EXPECT_NE(first, second);
	EXPECT_EQ(first->parent(), nullptr);
	EXPECT_EQ(made, 2);
}

TEST_F(PoolTest, SaveThenGetReusesTheLastParkedObjectActiveAgain)
{
	platform::SceneObject* first = pools->Get("monsterPool");
	platform::SceneObject* second = pools->Get("monsterPool");
	pools->Save("monsterPool", first);
	pools->Save("monsterPool", second);
	EXPECT_FALSE(second->activeSelf());
	// Parking switches the object off and hangs it under the pool manager's own object. Get takes
	// the last one parked first.
	EXPECT_EQ(second->parent(), pools->object());
	EXPECT_EQ(pools->Get("monsterPool"), second);
	EXPECT_TRUE(second->activeSelf());
	EXPECT_EQ(pools->Get("monsterPool"), first);
	EXPECT_EQ(made, 2);
}

TEST_F(PoolTest, ParkingTwiceIsIgnoredSoNoObjectIsHandedOutTwice)
{
	LogCapture log;
	platform::SceneObject* monster = pools->Get("monsterPool");
	pools->CreatPool("bossPool", [this] { return engine.create("Boss"); });
	pools->Save("monsterPool", monster);
	pools->Save("monsterPool", monster);
	// Being parked in one pool also bars the object from another. bossPool therefore stays empty
	// and the next Get there makes a new "Boss".
	pools->Save("bossPool", monster);
	EXPECT_EQ(log.lines.size(), 2u);
	EXPECT_EQ(pools->Get("bossPool")->name(), "Boss");
	EXPECT_EQ(pools->Get("monsterPool"), monster);
	// The single parked entry is used up, so this is a new copy.
	EXPECT_NE(pools->Get("monsterPool"), monster);
}

TEST_F(PoolTest, UnknownPoolLogsAndLeavesTheObjectAlone)
{
	LogCapture log;
	EXPECT_EQ(pools->Get("bossPool"), nullptr);
	platform::SceneObject* loose = engine.create("loose");
	pools->Save("bossPool", loose);
	// A refused Save neither switches the object off nor moves it.
	EXPECT_TRUE(loose->activeSelf());
	EXPECT_EQ(loose->parent(), nullptr);
	EXPECT_EQ(log.lines, (std::vector<std::string>{"Pool::对象池：bossPool 不存在！！！", "Pool::对象池：bossPool 不存在！！！"}));
}

TEST_F(PoolTest, CreatingAnExistingPoolChangesNothing)
{
	pools->CreatPool("monsterPool", [this] { return engine.create("Other"); });
	// The first maker stays in place; the second would have named the object "Other".
	EXPECT_EQ(pools->Get("monsterPool")->name(), "Monster1");
}

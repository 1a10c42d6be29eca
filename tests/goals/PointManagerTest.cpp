// Red points: which message each system's point travels as, the systems without a button, the
// receivers' checked reading, and the points following the systems that raise them.

#include "goals/GoalsFixture.h"

#include "support/LogCapture.h"

using PointManagerTest = GoalsFixture;

TEST_F(PointManagerTest, EachSystemWithAButtonGetsItsMessage)
{
	BusSpy spy({"SystemRedPoint", "ArchiveRedPoint"});
	LogCapture logs;
	struct Case {
		SystemType type;
		bool hide;
		std::string heard;
	};
	const Case cases[] = {
		{SystemType::Battle, false, "SystemRedPoint [1,1]"},
		{SystemType::Talent, true, "SystemRedPoint [3,0]"},
		{SystemType::Achivement, false, "SystemRedPoint [5,1]"},
		{SystemType::Tile, false, "ArchiveRedPoint [6,1]"},
		{SystemType::Tile, true, "ArchiveRedPoint [6,0]"},
		{SystemType::None, false, ""},
		{SystemType::Task, false, ""},
		{static_cast<SystemType>(42), false, ""},
	};
	for (const Case& c : cases) {
		spy.clear();
		points().OnPointShow(c.type, c.hide);
		EXPECT_EQ(spy.log, c.heard.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.heard})
			<< static_cast<int>(c.type);
	}
	EXPECT_TRUE(logs.has("PointManager::a red point for a system without a button; ignored"));
}

TEST_F(PointManagerTest, ReceiversReadOnlyButtonsAndPagesZeroOrOne)
{
	struct Case {
		std::vector<int32_t> payload;
		bool read;
		int32_t page;
	};
	const Case cases[] = {{{5, 1}, true, 1}, {{4, 0}, true, 0}, {{2, 7}, true, 1}, {{6, -3}, true, 0},
		{{7, 1}, false, 0}, {{0, 1}, false, 0}, {{5}, false, 0}, {{}, false, 0}};
	for (const Case& c : cases) {
		MessageData data(c.payload);
		SystemType type = SystemType::None;
		int32_t page = -1;
		EXPECT_EQ(PointManager::ReadPoint(&data, type, page), c.read);
		if (c.read) {
			EXPECT_EQ(static_cast<int32_t>(type), c.payload[0]);
			EXPECT_EQ(page, c.page);
		}
	}
	SystemType type = SystemType::None;
	int32_t page = 0;
	EXPECT_FALSE(PointManager::ReadPoint(nullptr, type, page));
}

TEST_F(PointManagerTest, PointsFollowTheirSystems)
{
	BusSpy spy({"SystemRedPoint", "ArchiveRedPoint"});
	// The leader's gift point.
	leader().SetGiftPoint(true);
	leader().SetGiftPoint(false);
	// An achievement completes and its reward is taken.
	Recruit(1001);
	for (const auto& achivement : achivements().achivementList) {
		if (achivement->state == AchivementState::Complete) {
			achivements().AchivementFinished(achivement);
			break;
		}
	}
	// The codex: a set owned, then the window shown.
	Add(1101, 1);
	Add(1104, 1);
	archives().SetArchivePoint(false);
	EXPECT_EQ(spy.log, (std::vector<std::string>{"SystemRedPoint [3,1]", "SystemRedPoint [3,0]", "SystemRedPoint [5,1]",
		"SystemRedPoint [5,0]", "ArchiveRedPoint [6,1]", "ArchiveRedPoint [6,0]"}));
}

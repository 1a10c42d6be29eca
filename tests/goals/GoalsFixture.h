#pragma once

// The whole logic start on the shipped tables (see economy/GameFixture.h) with the goals'
// managers at hand, a counter of save requests and a way to give a streamer a rank or level.

#include "economy/GameFixture.h"

#include "goals/AchivementManager.h"
#include "goals/ArchiveManager.h"
#include "goals/PointManager.h"
#include "goals/TaskManager.h"

class GoalsFixture : public GameFixture {
protected:
	void SetUp() override
	{
		GameFixture::SetUp();
		reports.TakeSaves([this] { ++saves; });
	}

	AchivementManager& achivements() { return *game->achivementMgr(); }
	ArchiveManager& archives() { return *game->archiveMgr(); }
	TaskManager& tasks() { return *game->taskMgr(); }
	PointManager& points() { return *game->pointMgr(); }

	std::shared_ptr<Achivement> Offered(int32_t id)
	{
		for (const auto& achivement : achivements().achivementList) {
			if (achivement->info.id == id)
				return achivement;
		}
		return nullptr;
	}

	int saves = 0;
};

#pragma once

// One minute's figures of a played game, read from the managers the way the windows read them:
// the five balances, the roster's size, levels and ranks, the live-room team, the leader, the
// main line, the office, the codex, and the goals taken. One CSV row of the balance tools.

#include <cstdint>
#include <string>

class GameManager;
class BattleManager;
class MapManager;

struct PlayFigures {
	int64_t minute = 0;
	int64_t views = 0;
	int64_t diamonds = 0;
	int64_t skillPoints = 0;
	int64_t subscribers = 0;
	int64_t exp = 0;
	int64_t streamers = 0;
	double avgLevel = 0;
	int32_t maxLevel = 0;
	int32_t maxRank = 0;
	int32_t team = 0;
	int32_t leaderLevel = 0;
	int32_t chapter = 0;
	int32_t levelsFinished = 0;
	int32_t officeCells = 0;
	int64_t furniture = 0;
	int32_t codexSets = 0;
	int64_t achievements = 0;
	int64_t tasksDone = 0;
	int64_t talents = 0;

	// Reads everything but the goals the bot counts itself (achievements and tasks taken).
	static PlayFigures Read(const GameManager& game, const BattleManager* battle, const MapManager* map);
	static std::string CsvHeader();
	std::string CsvRow() const;
};

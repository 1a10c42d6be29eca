// What a save costs the main thread in a late game: 100 streamers at level 80
// and top rank with their skills, every item owned, the office expanded and
// filled, every talent studied, all levels passed, every achievement chain
// taken to its end, every codex entry unlocked and paid, a task accepted.
//   SaveWrite: every record filled from the managers and the file encoded to
//              bytes (what SaveGame does before the writer thread). Goal < 2 ms.
//   SaveLoad:  the bytes decoded, checked and handed to the managers (what
//              LoadGame does at start). Goal < 5 ms.
// The late game is built through the managers' own operations. The streamer
// table holds 42 rows; copies of them under new ids stand for the other 58.
// SaveWrite keeps one encoder from iteration to iteration, as the save
// centre keeps its own from save to save.
//
// Figures (ms, 5 repetitions, `taskset -c 3`, the shared build machine under
// heavy load; the old build run just before the new one each time):
//               SaveWrite mean / median     SaveLoad mean / median
//   before        4.79 / 5.25                 6.27 / 6.08
//   now           1.01 / 1.02                 4.47 / 4.44
// Over three such pairs the write took 23-35 % and the load 55-73 % of the
// time it took before. What the load still spends is about half in the
// codec's reader and in freeing its graph (one value vector per object),
// the rest in the records and the managers' hand-over.

#include "save/SaveCenter.h"
#include "save/SaveCodec.h"
#include "save/SaveEncoder.h"
#include "save/SaveRecords.h"

#include "buff/Skill.h"
#include "core/MessageManager.h"
#include "core/MessageName.h"
#include "data/DataInit.h"
#include "data/HeroData.h"
#include "data/HeroLiveData.h"
#include "data/ItemData.h"
#include "develop/LeaderManager.h"
#include "develop/TalentManager.h"
#include "game/GameWiring.h"
#include "economy/ItemManager.h"
#include "game/GameManager.h"
#include "goals/AchivementManager.h"
#include "goals/ArchiveManager.h"
#include "goals/GuideManager.h"
#include "goals/TaskManager.h"
#include "hero/HeroManager.h"
#include "level/LevelManager.h"
#include "office/Cell.h"
#include "office/MapManager.h"
#include "time/TimeClock.h"
#include "ui/windows/SettingManager.h"

#include "platform/Engine.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

namespace {

constexpr int32_t kStreamers = 100;

class LateGame {
public:
	LateGame()
	{
		GameWiring::ForgetAll();
		DataInit::tablesFolder = std::filesystem::path(AGENCY_SOURCE_DIR) / "content" / "tables";
		engine = std::make_unique<platform::Engine>();
		engine->random().seed(5);
		SaveCenter::Instance();
		game = GameManager::Instance();
		TimeClock::Instance();
		Build();
	}
	~LateGame()
	{
		engine.reset();
		GameWiring::ForgetAll();
	}

	// The records the save centre keeps for writing, in file order.
	std::vector<std::unique_ptr<ISaveConfig>> Records() const
	{
		std::vector<std::unique_ptr<ISaveConfig>> records;
		for (const SaveCodec::Factory& make : SaveRecords::InFileOrder())
			records.push_back(make());
		return records;
	}

	GameManager* game = nullptr;
	int32_t officeTiles = 0;

private:
	void Rich()
	{
		for (int32_t currency = 1; currency <= 5; ++currency)
			game->itemMgr()->currencyDic.find(currency)->get()->nums = 4'000'000'000'000LL;
	}

	void Streamers()
	{
		HeroManager& heroes = *game->heroMgr();
		std::vector<int32_t> rows;
		for (const auto& [id, row] : HeroData::Instance().dic)
			rows.push_back(id);
		for (int32_t i = 0; static_cast<int32_t>(HeroData::Instance().dic.size()) < kStreamers; ++i) {
			int32_t from = rows[static_cast<std::size_t>(i) % rows.size()];
			HeroInfo row = *HeroData::Instance().dic.find(from);
			row.id = 2000 + i;
			HeroData::Instance().dic.insert(row.id, row);
			heroes.itemDic.insert(row.id, row);
			HeroLiveInfo live = *HeroLiveData::Instance().dic.find(from);
			live.id = row.id;
			HeroLiveData::Instance().dic.insert(live.id, live);
		}
		for (const auto& [id, row] : HeroData::Instance().dic) {
			game->MessageMgr()->Send(MessageName::MSG_ADDHERO, MessageData(id));
			Hero* hero = heroes.GetHero(id);
			if (!hero->skill)
				hero->skill = std::make_shared<Skill>(id);
			hero->heroAttribute->SetLevel(80);
			hero->heroAttribute->SetQuality(5);
		}
	}

	void Items()
	{
		for (const auto& [id, row] : ItemData::Instance().dic)
			if (id > 5)
				game->itemMgr()->AddItem(id, 20);
	}

	void Office()
	{
		MapManager* office = MapManager::Instance();
		office->LoadTiles();
		ExpanTileReason reason = ExpanTileReason::Done;
		while (office->ExpanTile(reason))
			Rich();
		// Streamers and furniture by turns on every cell of the floor.
		std::vector<std::shared_ptr<Hero>> heroes = game->heroMgr()->heroList;
		std::vector<std::shared_ptr<Item>> furniture;
		for (const auto& [id, item] : game->itemMgr()->itemGotDic)
			if (item->info.type == 2)
				furniture.push_back(item);
		std::size_t nextHero = 0;
		std::size_t nextItem = 0;
		for (int32_t y = -40; y <= 10; ++y) {
			for (int32_t x = -10; x <= 10; ++x) {
				Cell cell{x, y, 0};
				if (!office->IsFloor(cell))
					continue;
				bool placed = false;
				if ((x + y) % 2 == 0 && nextHero < heroes.size())
					placed = office->AddHero(heroes[nextHero++], cell);
				while (!placed && nextItem < furniture.size()) {
					const std::shared_ptr<Item>& item = furniture[nextItem];
					placed = item->useNums < item->nums && office->AddItem(item, cell);
					if (!placed || item->useNums >= item->nums)
						++nextItem;
				}
				officeTiles += placed ? 1 : 0;
			}
		}
	}

	void Talents()
	{
		TalentManager& talents = *game->talentMgr();
		for (bool studied = true; studied;) {
			studied = false;
			for (const auto& [id, talent] : talents.talentDic) {
				Rich();
				StudyReason reson = StudyReason::Done;
				studied = talents.Study(*talent, reson) || studied;
			}
		}
		game->leaderMgr()->SetLevel(LeaderManager::kTopLevel);
	}

	void Levels()
	{
		LevelManager& levels = *game->levelMgr();
		for (const auto& [chapter, list] : levels.levelList) {
			for (const auto& level : list) {
				levels.SetSelectLevel(level->id);
				levels.PassLevel();
			}
		}
	}

	void Goals()
	{
		AchivementManager& goals = *game->achivementMgr();
		for (bool taken = true; taken;) {
			taken = false;
			for (const auto& achivement : AchivementManager::AchivementList(goals.achivementList))
				taken = goals.AchivementFinished(achivement) || taken;
		}
		ArchiveManager& codex = *game->archiveMgr();
		codex.UnLockArchiveSystem();
		for (const auto& archive : codex.archiveList)
			codex.GetReward(archive);
		game->taskMgr()->SelectTask(0);
		game->taskMgr()->AcceptTask();
		SettingManager::Instance()->ChangeHead(game->heroMgr()->heroList.front()->id);
		game->guideMgr()->guideFinished = true;
	}

	void Build()
	{
		Rich();
		Streamers();
		Items();
		Talents();
		Office();
		Levels();
		Rich();
		Goals();
	}

	std::unique_ptr<platform::Engine> engine;
};

// The save centre keeps its encoder from save to save, as this does.
std::vector<uint8_t> Encode(const std::vector<std::unique_ptr<ISaveConfig>>& records, SaveEncoder& encoder)
{
	std::vector<const ISaveConfig*> view;
	for (const auto& record : records) {
		record->Write();
		view.push_back(record.get());
	}
	std::string error;
	std::optional<std::vector<uint8_t>> bytes = encoder.Encode(view, SaveCenter::gameLibrary, error);
	return bytes.value_or(std::vector<uint8_t>{});
}

void Describe(benchmark::State& state, const LateGame& late, std::size_t bytes)
{
	state.counters["bytes"] = static_cast<double>(bytes);
	state.counters["streamers"] = static_cast<double>(late.game->heroMgr()->heroDic.size());
	state.counters["office"] = late.officeTiles;
	int64_t paid = 0;
	for (const auto& archive : late.game->archiveMgr()->archiveList)
		paid += archive->state == ArchiveState::GetReward ? 1 : 0;
	int64_t finished = 0;
	for (const auto& achivement : late.game->achivementMgr()->achivementList)
		finished += achivement->state == AchivementState::Finished ? 1 : 0;
	state.counters["codexPaid"] = static_cast<double>(paid);
	state.counters["chainsDone"] = static_cast<double>(finished);
}

void SaveWrite(benchmark::State& state)
{
	LateGame late;
	auto records = late.Records();
	SaveEncoder encoder;
	// The late game's file, for tools/nrbf/check-save to read with the
	// reference serializer.
	if (const char* out = std::getenv("AGENCY_SAVE_OUT")) {
		std::vector<uint8_t> bytes = Encode(records, encoder);
		std::ofstream(std::filesystem::path(out) / "late-game.bin", std::ios::binary)
			.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
	}
	std::size_t size = 0;
	for (auto _ : state) {
		std::vector<uint8_t> bytes = Encode(records, encoder);
		size = bytes.size();
		benchmark::DoNotOptimize(bytes.data());
	}
	if (size == 0)
		state.SkipWithError("the late game could not be encoded");
	Describe(state, late, size);
}

void SaveLoad(benchmark::State& state)
{
	LateGame late;
	SaveEncoder encoder;
	std::vector<uint8_t> bytes = Encode(late.Records(), encoder);
	std::vector<SaveCodec::Factory> factories = SaveRecords::InFileOrder();
	for (auto _ : state) {
		std::string error;
		auto records = SaveCodec::Decode(bytes, factories, error);
		if (!records) {
			state.SkipWithError(error.c_str());
			break;
		}
		for (const auto& record : *records)
			record->Read();
		SaveRecords::AfterRead();
	}
	Describe(state, late, bytes.size());
}

} // namespace

BENCHMARK(SaveWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(SaveLoad)->Unit(benchmark::kMillisecond);

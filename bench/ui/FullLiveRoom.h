#pragma once

// A full live room on the real window tree, as a 60 Hz phone frame sees it: three streamers
// with active skills in the slots (released whenever they are ready), all thirty lanes busy
// (refilled as danmaku die or leave), taps on lane labels through the UI's touch path and the
// damage numbers and payouts they raise. `Frame` is one frame: the engine's step (logic,
// routines, tweens, layout and whatever the engine's draw hooks draw). The benchmarks of the
// recorded drawing and of a real window share it.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class Engine;
}
namespace toolkit {
class RecordingCanvas;
}
class BattleManager;
class BattleWin;
class Hero;

// Starts the game on `engine` with its data in `folder`/data and the built content (the
// sources' when nothing was built), and goes straight to `panel`, as `agency --open` does.
// The benchmarks of the live room and the main screen share it.
void BootBenchGame(platform::Engine& engine, const std::filesystem::path& folder, const std::string& panel);

class FullLiveRoom {
public:
	static constexpr double kFrameSeconds = 1.0 / 60;
	// A quick player: a tap every fourth frame, 15 a second.
	static constexpr int kTapEvery = 4;

	// `beforeBoot` runs on the new engine before the game starts (a window front end opens there,
	// so the text is measured by its fonts as in the program).
	explicit FullLiveRoom(const std::function<void(platform::Engine&)>& beforeBoot = {});
	~FullLiveRoom();
	FullLiveRoom(const FullLiveRoom&) = delete;
	FullLiveRoom& operator=(const FullLiveRoom&) = delete;

	void Steps(int n);
	void Frames(int n);
	void Frame();
	void Draw(toolkit::RecordingCanvas& canvas);

	int BusyLanes() const;
	int WavesShown() const;
	platform::Engine& engine() { return *enginePtr; }

	std::string error;
	int64_t taps = 0;
	BattleManager* battle = nullptr;

private:
	void FillTeam();
	void Refill();
	void TapALabel();

	std::filesystem::path folder;
	std::unique_ptr<platform::Engine> enginePtr;
	BattleWin* win = nullptr;
	std::vector<Hero*> team;
	int64_t frame = 0;
};

#pragma once

// The engine: owns the scene objects, the frame loop, game time, the
// routines, input, the main camera, the random source and the preferences.
// There is one engine per run (tests make one per case); scene singletons
// reach it through Engine::current().
//
// One frame, step(realSeconds):
//   1. time: the real delta is clamped to 1/3 s; game delta = real delta x timeScale
//   2. first-frame callbacks of behaviours that have not started yet
//   3. fixed steps: accumulated game time in steps of 0.02 s, at most
//      kMaxFixedStepsPerFrame of them (the rest of a long frame is dropped)
//   4. input: queued events go to the listeners
//   5. per-frame callbacks, in creation order
//   6. routines, in start order
//   7. animation and UI hooks
//   8. draw hooks (none headless)
//   9. end-of-frame routines
//  10. deferred destruction
//
// Time is kept in whole microseconds so that 2250 frames of 0.02 s are
// exactly 45 s and 2250 fixed steps.

#include "platform/Camera.h"
#include "platform/Clipboard.h"
#include "platform/Input.h"
#include "platform/Preferences.h"
#include "platform/Random.h"
#include "platform/Routine.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Behaviour;
class SceneObject;

enum class FrameStage { Animate, Draw };

class Engine {
public:
	static constexpr double kFixedStepSeconds = 0.02;
	static constexpr int64_t kFixedStepMicros = 20000;
	static constexpr int64_t kMaxRealDeltaMicros = 333333;
	static constexpr int kMaxFixedStepsPerFrame = 17;

	Engine();
	~Engine();
	Engine(const Engine&) = delete;
	Engine& operator=(const Engine&) = delete;

	// The engine of this run, or null.
	static Engine* current();

	// Scene objects.
	SceneObject* create(std::string name, SceneObject* parent = nullptr);
	void destroy(SceneObject* object);
	SceneObject* find(std::string_view name) const;
	std::size_t objectCount() const;
	// Destroys every root object that is not persistent, at the end of the frame.
	void changeScene();

	// The frame loop, driven by the front end's clock or by hand.
	void step(double realSeconds);
	// Runs every quit callback once (creation order); the front end stops stepping.
	void quit();
	bool hasQuit() const;

	// Time.
	double time() const;
	double deltaTime() const;
	double unscaledTime() const;
	double unscaledDeltaTime() const;
	float timeScale() const;
	void setTimeScale(float scale);
	int64_t frameCount() const;
	int64_t fixedStepCount() const;
	int64_t gameMicros() const;
	int64_t realMicros() const;

	// Routines (usually through Behaviour).
	RoutineHandle startRoutine(Behaviour* owner, Routine routine, std::string name);
	bool stopRoutine(RoutineHandle handle);
	int stopRoutines(Behaviour* owner, std::string_view name);
	void stopRoutines(Behaviour* owner);
	bool isRunning(RoutineHandle handle) const;
	RoutineHandle currentRoutine() const;
	std::size_t routineCount() const;

	// Stage hooks for the toolkit and the front end's drawing.
	int addStageHook(FrameStage stage, std::function<void()> hook);
	void removeStageHook(int id);

	// Services.
	Input& input();
	Camera& mainCamera();
	Random& random();
	Preferences& preferences();
	// An in-memory clipboard until the front end installs the system's.
	Clipboard& clipboard();
	void setClipboard(std::unique_ptr<Clipboard> system);
	void setScreenSize(float width, float height);
	float screenWidth() const;
	float screenHeight() const;

private:
	struct RoutineSlot;
	struct StageHook {
		int id;
		FrameStage stage;
		std::function<void()> hook;
	};

	friend class SceneObject;
	void adopt(Behaviour* behaviour);

	template <class Call>
	void guarded(Behaviour* behaviour, const char* what, Call&& call);
	static bool live(const Behaviour* behaviour);
	void runFirstFrames();
	void runFixedSteps();
	void runFrames();
	void runRoutines(bool endOfFrame);
	void runStage(FrameStage stage);
	void resume(RoutineSlot& slot);
	void finish(RoutineSlot& slot);
	void markDestroy(SceneObject* object);
	void destroyMarked();
	void compactRoutines();

private:
	std::vector<std::unique_ptr<SceneObject>> objects;
	std::vector<Behaviour*> behaviours;
	// The behaviours that may have a fixed step, in the order of `behaviours`: one that turns
	// out to have none leaves it, so fifty steps a second walk only the few that do.
	std::vector<Behaviour*> fixedStepping;
	std::vector<Behaviour*> unstarted;
	std::vector<SceneObject*> doomed;
	std::vector<std::unique_ptr<RoutineSlot>> routines;
	std::vector<StageHook> hooks;
	int nextHook = 1;
	uint64_t nextRoutine = 1;
	uint64_t runningRoutine = 0;
	bool routinesDirty = false;
	bool quitDone = false;

	int64_t gameNow = 0;
	int64_t gameDelta = 0;
	int64_t realNow = 0;
	int64_t realDelta = 0;
	int64_t fixedAccumulator = 0;
	int64_t frames = 0;
	int64_t fixedSteps = 0;
	float scale = 1.0f;

	Input inputQueue;
	Camera camera;
	Random randomSource;
	Preferences prefs;
	std::unique_ptr<Clipboard> clip;
	float width = 640.0f;
	float height = 1136.0f;
};

} // namespace platform

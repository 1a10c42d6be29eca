/*
 * Runs the scene: it owns the objects, calls their behaviours and resumes their routines, all from
 * step, one frame at a time. A step advances the clocks, then runs first frames, fixed steps,
 * input, frames, waiting routines, the stage hooks and the end-of-frame routines, and only then
 * frees what was destroyed. Destroying or stopping something mostly sets a flag at once and leaves
 * removal from the lists to the end of the step, so the loops can index lists that grow while game
 * code runs. Exceptions from behaviours and routines are logged and do not end the step.
 */
#include "platform/Engine.h"

#include "platform/Behaviour.h"
#include "platform/Log.h"
#include "platform/MemoryClipboard.h"
#include "platform/SceneObject.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform {

namespace {

// The engine made last. Destroying an older one leaves it alone, and destroying the newest clears
// it without going back to the one before.
Engine* currentEngine = nullptr;

std::string describe(std::exception_ptr error)
{
	try {
		std::rethrow_exception(error);
	} catch (const std::exception& exception) {
		return exception.what();
	} catch (...) {
		return "unknown exception";
	}
}

} // namespace

// A slot is stopped when it must not be resumed again, running while its segment is on the call
// stack, and dead once its frame is destroyed and only compactRoutines is left to drop it. Slots
// are allocated one by one, so a reference to one survives growth of the list.
struct Engine::RoutineSlot {
	uint64_t id = 0;
	Behaviour* owner = nullptr;
	std::string name;
	Routine::Handle handle;
	// The frame in which the last segment ended; waits other than EndOfFrame need a later one.
	int64_t suspendFrame = 0;
	bool stopped = false;
	bool running = false;
	bool dead = false;
};

Engine::Engine()
{
	currentEngine = this;
}

// Routines go first: their frames may point at the behaviours that own them.
// Behaviours then hear onDestroy newest first, so a singleton created inside
// another one's creation is gone before its creator.
Engine::~Engine()
{
	// A routine's locals may stop other routines as they go: take each frame
	// out of its slot before destroying it.
	for (std::size_t i = 0; i < routines.size(); ++i) {
		RoutineSlot& slot = *routines[i];
		// Marked before the frame goes, so a stop call from one of its locals passes this slot by.
		slot.dead = true;
		if (auto handle = std::exchange(slot.handle, {}))
			handle.destroy();
	}
	routines.clear();
	for (auto it = behaviours.rbegin(); it != behaviours.rend(); ++it) {
		Behaviour* behaviour = *it;
		if (!behaviour->removed)
			guarded(behaviour, "destruction", [&] { behaviour->onDestroy(); });
	}
	// The objects own the behaviours, so they go only after every onDestroy call above.
	objects.clear();
	if (currentEngine == this)
		currentEngine = nullptr;
}

Engine* Engine::current()
{
	return currentEngine;
}

SceneObject* Engine::create(std::string name, SceneObject* parent)
{
	objects.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
	SceneObject* object = objects.back().get();
	if (parent)
		object->setParent(parent);
	return object;
}

void Engine::destroy(SceneObject* object)
{
	if (!object || object->pendingDestroy)
		return;
	// The object disappears from find and its routines stop now; onDestroy and the freeing wait
	// for the end of the step.
	markDestroy(object);
}

SceneObject* Engine::find(std::string_view name) const
{
	// Objects stand in creation order, so the oldest of several with one name is found. Inactive
	// ones are found too.
	for (const auto& object : objects) {
		if (!object->pendingDestroy && object->name() == name)
			return object.get();
	}
	return nullptr;
}

std::size_t Engine::objectCount() const
{
	return objects.size();
}

void Engine::changeScene()
{
	// Roots are collected first because marking stops routines, and the locals they destroy may
	// create objects while the list is being walked. Only a root's keep flag counts: a kept child
	// under an unkept root goes with it.
	std::vector<SceneObject*> roots;
	for (const auto& object : objects) {
		if (!object->up && !object->keep && !object->pendingDestroy)
			roots.push_back(object.get());
	}
	for (SceneObject* root : roots)
		markDestroy(root);
}

void Engine::step(double realSeconds)
{
	++frames;
	// Time is kept in whole microseconds, so long sums do not drift. A NaN, infinite or negative
	// delta counts as 0, and a long one is capped. A step of 0.016 s at scale 0.5 adds 16000 to
	// the real clock and 8000 to the game clock.
	int64_t real = std::isfinite(realSeconds) ? std::llround(realSeconds * 1e6) : 0;
	real = std::clamp<int64_t>(real, 0, kMaxRealDeltaMicros);
	realDelta = real;
	realNow += real;
	gameDelta = std::llround(static_cast<double>(real) * static_cast<double>(scale));
	gameNow += gameDelta;

	// First frames come before the other passes, which skip a behaviour that has not started.
	runFirstFrames();
	runFixedSteps();
	inputQueue.dispatchFrame();
	runFrames();
	runRoutines(false);
	runStage(FrameStage::Animate);
	runStage(FrameStage::Draw);
	runRoutines(true);
	// Freeing and compacting come last, when no pass is indexing these lists any more.
	destroyMarked();
	compactRoutines();
}

void Engine::quit()
{
	if (quitDone)
		return;
	// Set before the callbacks, so an onQuit that calls quit again returns at once.
	quitDone = true;
	std::size_t count = behaviours.size();
	for (std::size_t i = 0; i < count; ++i) {
		Behaviour* behaviour = behaviours[i];
		if (live(behaviour) && behaviour->owner->activeInHierarchy())
			guarded(behaviour, "quit", [&] { behaviour->onQuit(); });
	}
	// Saved after the callbacks, so preferences written in onQuit are kept.
	prefs.save();
}

bool Engine::hasQuit() const
{
	return quitDone;
}

double Engine::time() const
{
	return static_cast<double>(gameNow) / 1e6;
}

double Engine::deltaTime() const
{
	return static_cast<double>(gameDelta) / 1e6;
}

double Engine::unscaledTime() const
{
	return static_cast<double>(realNow) / 1e6;
}

double Engine::unscaledDeltaTime() const
{
	return static_cast<double>(realDelta) / 1e6;
}

float Engine::timeScale() const
{
	return scale;
}

void Engine::setTimeScale(float value)
{
	// A negative, infinite or NaN scale becomes 0, which stops game time while real time runs on.
	scale = std::isfinite(value) && value > 0.0f ? value : 0.0f;
}

int64_t Engine::frameCount() const
{
	return frames;
}

int64_t Engine::fixedStepCount() const
{
	return fixedSteps;
}

int64_t Engine::gameMicros() const
{
	return gameNow;
}

int64_t Engine::realMicros() const
{
	return realNow;
}

// The first segment runs here, inside the caller, exactly as if the routine
// were an ordinary call up to its first wait.
RoutineHandle Engine::startRoutine(Behaviour* owner, Routine routine, std::string name)
{
	if (!routine.valid())
		return {};
	if (!owner || !live(owner) || !owner->owner->activeInHierarchy()) {
		Log::error("Engine", "routine {0} not started: its object is inactive or destroyed", name);
		return {};
	}
	auto slot = std::make_unique<RoutineSlot>();
	slot->id = nextRoutine++;
	slot->owner = owner;
	slot->name = std::move(name);
	slot->handle = routine.release();
	// The promise gets its engine and the slot joins the list before the first segment runs, so
	// that segment can already be found and stopped by its handle.
	slot->handle.promise().engine = this;
	RoutineSlot* raw = slot.get();
	routines.push_back(std::move(slot));
	RoutineHandle handle{raw->id};
	resume(*raw);
	return handle;
}

bool Engine::stopRoutine(RoutineHandle handle)
{
	for (auto& slot : routines) {
		if (slot->id == handle.id && !slot->dead && !slot->stopped) {
			slot->stopped = true;
			// Destroying the frame can start a routine and grow the list, so the loop must return
			// right after this and not go on.
			finish(*slot);
			return true;
		}
	}
	return false;
}

int Engine::stopRoutines(Behaviour* owner, std::string_view name)
{
	int count = 0;
	// finish() can run coroutine destructors that start routines; index, not iterators.
	for (std::size_t i = 0; i < routines.size(); ++i) {
		RoutineSlot& slot = *routines[i];
		if (slot.owner == owner && slot.name == name && !slot.dead && !slot.stopped) {
			slot.stopped = true;
			finish(slot);
			++count;
		}
	}
	return count;
}

void Engine::stopRoutines(Behaviour* owner)
{
	for (std::size_t i = 0; i < routines.size(); ++i) {
		RoutineSlot& slot = *routines[i];
		if (slot.owner == owner && !slot.dead && !slot.stopped) {
			slot.stopped = true;
			finish(slot);
		}
	}
}

bool Engine::isRunning(RoutineHandle handle) const
{
	for (const auto& slot : routines) {
		// A routine waiting between segments counts as running too.
		if (slot->id == handle.id)
			return !slot->dead && !slot->stopped;
	}
	return false;
}

RoutineHandle Engine::currentRoutine() const
{
	return RoutineHandle{runningRoutine};
}

std::size_t Engine::routineCount() const
{
	return static_cast<std::size_t>(std::count_if(routines.begin(), routines.end(),
		[](const auto& slot) { return !slot->dead && !slot->stopped; }));
}

int Engine::addStageHook(FrameStage stage, std::function<void()> hook)
{
	int id = nextHook++;
	hooks.push_back(StageHook{id, stage, std::move(hook)});
	return id;
}

void Engine::removeStageHook(int id)
{
	std::erase_if(hooks, [id](const StageHook& hook) { return hook.id == id; });
}

Input& Engine::input()
{
	return inputQueue;
}

Camera& Engine::mainCamera()
{
	return camera;
}

Random& Engine::random()
{
	return randomSource;
}

Preferences& Engine::preferences()
{
	return prefs;
}

Clipboard& Engine::clipboard()
{
	// Made on first use; installing a null clipboard therefore brings back an in-memory one.
	if (!clip)
		clip = std::make_unique<MemoryClipboard>();
	return *clip;
}

void Engine::setClipboard(std::unique_ptr<Clipboard> system)
{
	clip = std::move(system);
}

void Engine::setScreenSize(float newWidth, float newHeight)
{
	width = newWidth;
	height = newHeight;
}

float Engine::screenWidth() const
{
	return width;
}

float Engine::screenHeight() const
{
	return height;
}

void Engine::adopt(Behaviour* behaviour)
{
	// Registered before onCreate, so behaviours created inside it stand after their creator; the
	// reverse walk in the destructor relies on that order.
	behaviours.push_back(behaviour);
	fixedStepping.push_back(behaviour);
	unstarted.push_back(behaviour);
	guarded(behaviour, "creation", [&] { behaviour->onCreate(); });
}

template <class Call>
void Engine::guarded(Behaviour* behaviour, const char* what, Call&& call)
{
	try {
		call();
	} catch (const std::exception& exception) {
		Log::error("Engine", "{0} of {1} failed: {2}", what, behaviour->owner->name(), exception.what());
	} catch (...) {
		Log::error("Engine", "{0} of {1} failed: unknown exception", what, behaviour->owner->name());
	}
}

bool Engine::live(const Behaviour* behaviour)
{
	return !behaviour->removed && !behaviour->owner->pendingDestroy;
}

// Behaviours created during this pass (a singleton creating others on its
// first frame) start in the same pass: the index walks the growing list.
void Engine::runFirstFrames()
{
	for (std::size_t i = 0; i < unstarted.size(); ++i) {
		Behaviour* behaviour = unstarted[i];
		// A behaviour on an inactive object stays in the list and gets its first frame once the
		// object is active.
		if (!live(behaviour) || behaviour->started || !behaviour->owner->activeInHierarchy())
			continue;
		// Set before the call, so a first frame that throws is not tried again.
		behaviour->started = true;
		guarded(behaviour, "first frame", [&] { behaviour->onFirstFrame(); });
	}
	std::erase_if(unstarted, [](Behaviour* behaviour) { return behaviour->started; });
}

void Engine::runFixedSteps()
{
	fixedAccumulator += gameDelta;
	int done = 0;
	// Game time is spent in equal steps and the rest carried over: at fifty steps a second, 50 ms
	// on an empty accumulator gives two steps and leaves 10 ms.
	while (fixedAccumulator >= kFixedStepMicros && done < kMaxFixedStepsPerFrame) {
		fixedAccumulator -= kFixedStepMicros;
		++done;
		++fixedSteps;
		std::size_t count = fixedStepping.size();
		bool quiet = false;
		for (std::size_t i = 0; i < count; ++i) {
			Behaviour* behaviour = fixedStepping[i];
			if (!behaviour->noFixedStep && behaviour->started && live(behaviour) && behaviour->owner->activeInHierarchy()) {
				guarded(behaviour, "fixed step", [&] { behaviour->onFixedStep(); });
				// The base onFixedStep has just set noFixedStep. Such behaviours are erased after
				// the loop, because erasing here would shift the indexes.
				quiet = quiet || behaviour->noFixedStep;
			}
		}
		if (quiet)
			std::erase_if(fixedStepping, [](Behaviour* behaviour) { return behaviour->noFixedStep; });
	}
	// A frame long enough to hit the cap drops its remaining whole steps rather
	// than making every later frame run late.
	fixedAccumulator %= kFixedStepMicros;
}

void Engine::runFrames()
{
	// Behaviours created during this pass have not started, so the old size is enough; their first
	// onFrame comes next step.
	std::size_t count = behaviours.size();
	for (std::size_t i = 0; i < count; ++i) {
		Behaviour* behaviour = behaviours[i];
		if (behaviour->started && live(behaviour) && behaviour->owner->activeInHierarchy())
			guarded(behaviour, "frame", [&] { behaviour->onFrame(); });
	}
}

// Only the routines that existed when the stage began are looked at: one
// started during the stage has already run its first segment.
void Engine::runRoutines(bool endOfFrame)
{
	std::size_t count = routines.size();
	for (std::size_t i = 0; i < count; ++i) {
		RoutineSlot& slot = *routines[i];
		if (slot.dead || slot.stopped || slot.running)
			continue;
		auto& promise = slot.handle.promise();
		// Without this a routine could wait and be resumed within one frame.
		bool later = slot.suspendFrame < frames;
		bool ready = false;
		switch (promise.wait) {
		case RoutineWait::EndOfFrame:
			// Needs no later frame: a wait begun earlier in this step ends in this step's last
			// pass.
			ready = endOfFrame;
			break;
		case RoutineWait::NextFrame:
			ready = !endOfFrame && later;
			break;
		case RoutineWait::GameTime:
			// Compares game time, so this wait lasts as long as the time scale is 0; RealTime does
			// not.
			ready = !endOfFrame && later && gameNow >= promise.wakeMicros;
			break;
		case RoutineWait::RealTime:
			ready = !endOfFrame && later && realNow >= promise.wakeMicros;
			break;
		case RoutineWait::Until:
			if (!endOfFrame && later) {
				try {
					// An empty condition counts as met. One that throws ends its routine, and the
					// message is logged before finish destroys the promise holding it.
					ready = !promise.until || promise.until();
				} catch (...) {
					promise.error = std::current_exception();
					Log::error("Engine", "routine {0} of {1} stopped: {2}", slot.name, slot.owner->owner->name(),
						describe(promise.error));
					finish(slot);
				}
			}
			break;
		case RoutineWait::None:
			break;
		}
		if (ready)
			resume(slot);
	}
}

void Engine::runStage(FrameStage stage)
{
	// Works on copies, so a hook may add or remove hooks. One removed during the stage still runs
	// this time, and one added waits for the next.
	std::vector<std::function<void()>> due;
	for (const StageHook& hook : hooks) {
		if (hook.stage == stage)
			due.push_back(hook.hook);
	}
	for (auto& hook : due)
		hook();
}

void Engine::resume(RoutineSlot& slot)
{
	// Segments nest when a routine starts another, so the outer id is put back afterwards.
	uint64_t previous = runningRoutine;
	runningRoutine = slot.id;
	slot.running = true;
	auto& promise = slot.handle.promise();
	// Clears the old wait, so that the segment sets its own before it suspends.
	promise.wait = RoutineWait::None;
	promise.until = nullptr;
	slot.handle.resume();
	// Must be cleared before finish below, which keeps the frame of a running slot.
	slot.running = false;
	runningRoutine = previous;
	if (promise.error) {
		Log::error("Engine", "routine {0} of {1} stopped: {2}", slot.name, slot.owner->owner->name(),
			describe(promise.error));
		finish(slot);
		return;
	}
	// A routine stopped during its own segment was only flagged by finish; its frame is destroyed
	// here.
	if (slot.handle.done() || slot.stopped) {
		finish(slot);
		return;
	}
	slot.suspendFrame = frames;
}

// A running routine (one that stopped itself, or whose owner went away inside
// its segment) keeps its frame until the segment has suspended.
void Engine::finish(RoutineSlot& slot)
{
	slot.stopped = true;
	if (slot.running || slot.dead)
		return;
	// Set before the frame is destroyed, because its locals may call stop functions that reach
	// this slot again.
	slot.dead = true;
	routinesDirty = true;
	if (auto handle = std::exchange(slot.handle, {}))
		handle.destroy();
}

void Engine::markDestroy(SceneObject* object)
{
	if (object->pendingDestroy)
		return;
	// Set before the routines stop, so locals destroyed with them cannot start new ones on this
	// object.
	object->pendingDestroy = true;
	doomed.push_back(object);
	for (auto& part : object->parts)
		stopRoutines(part.get());
	for (SceneObject* child : object->down)
		markDestroy(child);
}

void Engine::destroyMarked()
{
	while (!doomed.empty()) {
		std::vector<SceneObject*> batch;
		// Taken out of doomed because an onDestroy may mark more objects while the batch is
		// walked.
		batch.swap(doomed);
		for (SceneObject* object : batch) {
			for (auto& part : object->parts) {
				Behaviour* behaviour = part.get();
				guarded(behaviour, "destruction", [&] { behaviour->onDestroy(); });
				behaviour->removed = true;
			}
		}
		// These lists hold plain pointers, so they must drop the removed behaviours before the
		// objects are freed below.
		std::erase_if(behaviours, [](Behaviour* behaviour) { return behaviour->removed; });
		std::erase_if(fixedStepping, [](Behaviour* behaviour) { return behaviour->removed; });
		std::erase_if(unstarted, [](Behaviour* behaviour) { return behaviour->removed; });
		compactRoutines();
		for (SceneObject* object : batch) {
			// A surviving parent has to forget the child; a doomed one goes away itself.
			if (object->up && !object->up->pendingDestroy)
				std::erase(object->up->down, object);
		}
		std::erase_if(objects, [](const auto& object) {
			return object->pendingDestroy && std::all_of(object->parts.begin(), object->parts.end(),
				[](const auto& part) { return part->removed; });
		});
	}
}

void Engine::compactRoutines()
{
	// The flag spares the scan in steps where no routine ended.
	if (!routinesDirty)
		return;
	routinesDirty = false;
	std::erase_if(routines, [](const auto& slot) { return slot->dead; });
}

} // namespace platform

#pragma once

// A routine is a C++20 coroutine owned by a scene object's behaviour: the
// engine resumes it once per frame when what it waits for has happened. It is
// how the game writes anything that spans frames (spawners, countdowns,
// fades, delayed calls) without timers of its own.
//
//     platform::Routine Blink(Lamp* lamp) {
//         for (;;) { lamp->toggle(); co_await platform::WaitSeconds(0.5); }
//     }
//     behaviour->startRoutine(Blink(lamp), "blink");
//
// The first segment (up to the first co_await) runs inside startRoutine. The
// waits are: WaitSeconds (game time, stands still while the time scale is 0),
// WaitRealSeconds (unscaled time), NextFrame, EndOfFrame and WaitUntil.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>

namespace platform {

class Engine;

// What a suspended routine is waiting for.
enum class RoutineWait { None, NextFrame, EndOfFrame, GameTime, RealTime, Until };

// Identifies one started routine; zero is "no routine".
struct RoutineHandle {
	uint64_t id = 0;

	explicit operator bool() const { return id != 0; }
	bool operator==(const RoutineHandle&) const = default;
};

class Routine {
public:
	struct promise_type {
		Engine* engine = nullptr;
		RoutineWait wait = RoutineWait::None;
		int64_t wakeMicros = 0;
		std::function<bool()> until;
		std::exception_ptr error;

		Routine get_return_object();
		std::suspend_always initial_suspend() noexcept { return {}; }
		std::suspend_always final_suspend() noexcept { return {}; }
		void return_void() {}
		void unhandled_exception() { error = std::current_exception(); }
	};
	using Handle = std::coroutine_handle<promise_type>;

	// Move-only; a routine never started is destroyed with this object.
	Routine() = default;
	explicit Routine(Handle handle);
	Routine(Routine&& other) noexcept;
	Routine& operator=(Routine&& other) noexcept;
	Routine(const Routine&) = delete;
	Routine& operator=(const Routine&) = delete;
	~Routine();

	// Hands the coroutine to the engine.
	Handle release();
	bool valid() const;

private:
	Handle handle;
};

// Waits at least `seconds` of game time: resumes on the first frame whose game
// time has reached the target. Zero or less waits for the next frame.
struct WaitSeconds {
	double seconds;

	bool await_ready() const noexcept { return false; }
	void await_suspend(Routine::Handle handle) const;
	void await_resume() const noexcept {}
};

// As WaitSeconds, in unscaled (real) time: keeps running while the game is paused.
struct WaitRealSeconds {
	double seconds;

	bool await_ready() const noexcept { return false; }
	void await_suspend(Routine::Handle handle) const;
	void await_resume() const noexcept {}
};

// Resumes in the next frame's routine stage, whatever the time scale.
struct NextFrame {
	bool await_ready() const noexcept { return false; }
	void await_suspend(Routine::Handle handle) const;
	void await_resume() const noexcept {}
};

// Resumes at the end of this frame, after drawing (headless too).
struct EndOfFrame {
	bool await_ready() const noexcept { return false; }
	void await_suspend(Routine::Handle handle) const;
	void await_resume() const noexcept {}
};

// Resumes on the first later frame on which the predicate is true.
struct WaitUntil {
	std::function<bool()> predicate;

	bool await_ready() const noexcept { return false; }
	void await_suspend(Routine::Handle handle) const;
	void await_resume() const noexcept {}
};

} // namespace platform

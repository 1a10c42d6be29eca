/*
 * Parses a script into commands and plays them in order, turning them into touches, keys, text or
 * screenshots. Script time passes only through one frame function, which pumps the window's
 * events, steps the engine by a fixed time, asks whether the start failed and shows the result.
 * The first failure writes the shared error string and returns false up the call chain, so later
 * commands do not run. Without a front end the frames are stepped but not shown, and a screenshot
 * command fails.
 */
#include "app/GameScript.h"

#include "app/WindowFrontEnd.h"

#include "ui/framework/UIStage.h"

#include "platform/Engine.h"

#include "toolkit/InputScript.h"
#include "toolkit/Root.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <fstream>
#include <iterator>
#include <thread>

namespace {

// Keeps references to the caller's engine, failure test and error string, so it must not outlive
// the call that supplied them.
class Player {
public:
	Player(platform::Engine& engine, WindowFrontEnd* frontEnd, const std::function<bool()>& failed, std::string& error)
		: engine(engine), frontEnd(frontEnd), failed(failed), error(error)
	{
	}

	bool play(const std::vector<toolkit::ScriptCommand>& commands);

private:
	bool frame();
	bool advance(double seconds);
	bool pointOf(const toolkit::ScriptCommand& c, toolkit::Vec2& out);
	// Runs no frame itself, so the caller decides which touches share one.
	void touch(platform::TouchPhase phase, toolkit::Vec2 p) { engine.input().pushTouch({phase, 0, p.x, p.y}); }
	bool key(const toolkit::ScriptCommand& c);

	platform::Engine& engine;
	WindowFrontEnd* frontEnd;
	const std::function<bool()>& failed;
	std::string& error;
	// When the next shown frame is due. It moves by fixed steps, not from the current time, so a
	// slow frame is made up by shorter sleeps afterwards.
	std::chrono::steady_clock::time_point next = std::chrono::steady_clock::now();
};

bool Player::frame()
{
	if (frontEnd && !frontEnd->pumpEvents(engine)) {
		error = "the window was closed";
		return false;
	}
	engine.step(GameScript::kFrameSeconds);
	// An empty function tests false here, so a caller with no start to check can pass one.
	if (failed && failed()) {
		error = "the game failed to start";
		return false;
	}
	if (frontEnd) {
		frontEnd->present(engine);
		if (frontEnd->showsWindow()) {
			// Real-time pace for the person watching; the game's time is the script's.
			next += std::chrono::microseconds(static_cast<int64_t>(GameScript::kFrameSeconds * 1e6));
			std::this_thread::sleep_until(next);
		}
	}
	return true;
}

// Whole frames, so the same script always gives the same frames.
bool Player::advance(double seconds)
{
	// Rounds up, but drops an excess under a ten-thousandth of a frame so that division error adds
	// no frame: 0.05 s gives 2.4999 and so 3 frames, 0.06 s also gives 3, and 0 s gives none.
	const int frames = static_cast<int>(std::ceil(seconds / GameScript::kFrameSeconds - 1e-4));
	for (int i = 0; i < frames; ++i) {
		if (!frame())
			return false;
	}
	return true;
}

bool Player::pointOf(const toolkit::ScriptCommand& c, toolkit::Vec2& out)
{
	if (c.path.empty()) {
		out = c.from;
		return true;
	}
	UIStage* stage = UIStage::Existing();
	toolkit::Component* target = stage ? stage->root().find(c.path) : nullptr;
	if (!target) {
		error = fmt::format("line {0}: no component {1}", c.line, c.path);
		return false;
	}
	toolkit::Rect b = target->rootBounds();
	out = {b.x + b.width / 2, b.y + b.height / 2};
	return true;
}

// The phone's keys go to the UI as the front end sends them; other names of
// one letter or digit reach the game's key input.
bool Player::key(const toolkit::ScriptCommand& c)
{
	UIStage* stage = UIStage::Existing();
	if (c.text == "back" || c.text == "enter" || c.text == "backspace") {
		if (stage) {
			stage->root().key(c.text == "back" ? toolkit::Root::Key::Back
					: c.text == "enter"        ? toolkit::Root::Key::Enter
											   : toolkit::Root::Key::Backspace);
		}
	} else if (c.text.size() == 1 && std::isalnum(static_cast<unsigned char>(c.text[0]))) {
		// The casts matter because the character functions are undefined for negative values. "A"
		// and "a" push the same code.
		engine.input().pushKey(std::tolower(static_cast<unsigned char>(c.text[0])));
	} else {
		error = fmt::format("line {0}: the game has no key {1}", c.line, c.text);
		return false;
	}
	return frame();
}

bool Player::play(const std::vector<toolkit::ScriptCommand>& commands)
{
	using Kind = toolkit::ScriptCommand::Kind;
	for (const toolkit::ScriptCommand& c : commands) {
		switch (c.kind) {
		case Kind::Wait:
			if (!advance(c.seconds))
				return false;
			break;
		case Kind::Tap:
		case Kind::LongPress: {
			toolkit::Vec2 p;
			if (!pointOf(c, p))
				return false;
			// The point is found once, before the press, so the release lands there even if the
			// component moves. Holding for 0.5 s takes 1 + 25 + 1 frames.
			touch(platform::TouchPhase::Begin, p);
			if (!frame() || !advance(c.seconds))
				return false;
			touch(platform::TouchPhase::End, p);
			if (!frame())
				return false;
			break;
		}
		case Kind::Drag: {
			touch(platform::TouchPhase::Begin, c.from);
			// At least one step, so a drag of 0 s still reaches its end and the division below is
			// never by zero.
			const int frames = std::max(1, static_cast<int>(std::ceil(c.seconds / GameScript::kFrameSeconds - 1e-4)));
			for (int i = 1; i <= frames; ++i) {
				if (!frame())
					return false;
				// A drag of 0.1 s has 5 steps, with t at 0.2, 0.4 and so on up to 1. The last move
				// shares its frame with the release.
				const float t = static_cast<float>(i) / static_cast<float>(frames);
				touch(platform::TouchPhase::Move, c.from + (c.to - c.from) * t);
			}
			touch(platform::TouchPhase::End, c.to);
			if (!frame())
				return false;
			break;
		}
		case Kind::Key:
			if (!key(c))
				return false;
			break;
		case Kind::Text:
			if (UIStage* stage = UIStage::Existing())
				stage->root().textInput(c.text);
			if (!frame())
				return false;
			break;
		case Kind::Screenshot: {
			// This text survives only when there is no front end to try the screenshot.
			std::string why = "no screen to draw on";
			if (!frontEnd || !frontEnd->screenshot(engine, c.text, why)) {
				error = fmt::format("line {0}: could not save {1}: {2}", c.line, c.text, why);
				return false;
			}
			break;
		}
		}
	}
	return true;
}

} // namespace

bool GameScript::Run(std::string_view script, platform::Engine& engine, WindowFrontEnd* frontEnd,
	const std::function<bool()>& failed, std::string& error)
{
	// The whole script is parsed first, so a mistake in its last line stops it before any frame
	// runs.
	auto commands = toolkit::InputScript::parse(script, error);
	if (!commands)
		return false;
	Player player(engine, frontEnd, failed, error);
	return player.play(*commands);
}

bool GameScript::RunFile(const std::string& path, platform::Engine& engine, WindowFrontEnd* frontEnd,
	const std::function<bool()>& failed, std::string& error)
{
	std::ifstream in(path, std::ios::binary);
	if (!in) {
		error = fmt::format("cannot read the script {0}", path);
		return false;
	}
	std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
	return Run(text, engine, frontEnd, failed, error);
}

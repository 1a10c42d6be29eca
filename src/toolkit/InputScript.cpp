/*
 * Turns script text into commands and plays them against a root. parse checks each line fully and
 * stops at the first bad one, so run can use the numbers without testing them again. run sends
 * touches, keys and text to the root, and calls the host's frame function between them to let time
 * pass. Its durations become whole numbers of frames.
 */
#include "toolkit/InputScript.h"

#include "toolkit/Root.h"

#include <platform/NumberText.h>

#include <fmt/format.h>

#include <cmath>
#include <sstream>

namespace toolkit {

namespace {

// Splits on spaces and tabs; a run of them yields no empty words.
std::vector<std::string> words(std::string_view line)
{
	std::vector<std::string> out;
	std::string current;
	for (char c : line) {
		if (c == ' ' || c == '\t') {
			if (!current.empty())
				out.push_back(std::move(current));
			// A moved-from string has an unspecified value, so it is cleared before reuse.
			current.clear();
		} else {
			current += c;
		}
	}
	if (!current.empty())
		out.push_back(std::move(current));
	return out;
}

} // namespace

std::optional<std::vector<ScriptCommand>> InputScript::parse(std::string_view text, std::string& error)
{
	std::vector<ScriptCommand> commands;
	int lineNo = 0;
	std::size_t start = 0;
	while (start <= text.size()) {
		std::size_t end = text.find('\n', start);
		std::string_view line = text.substr(start, end == std::string_view::npos ? text.npos : end - start);
		// The last line moves start past the size, which ends the loop. Text ending in a newline
		// gives one more empty line, which is skipped.
		start = end == std::string_view::npos ? text.size() + 1 : end + 1;
		++lineNo;
		if (!line.empty() && line.back() == '\r')
			line.remove_suffix(1);
		// The cut comes before the verb is known, so typed text cannot contain '#' either. With no
		// '#', substr keeps the whole line.
		std::size_t hash = line.find('#');
		std::string_view body = line.substr(0, hash);
		std::vector<std::string> w = words(body);
		if (w.empty())
			continue;
		// Fills error and gives the empty result that parse returns, so commands read before the
		// bad line are dropped.
		auto bad = [&](std::string_view why) {
			error = fmt::format("line {0}: {1}", lineNo, why);
			return std::nullopt;
		};
		auto num = [](const std::string& s) { return platform::NumberText::parseFloat(s); };
		ScriptCommand c;
		c.line = lineNo;
		const std::string& verb = w[0];
		if (verb == "wait") {
			auto s = w.size() == 2 ? num(w[1]) : std::nullopt;
			if (!s || *s < 0 || *s > 3600)
				return bad("wait SECONDS (0 to 3600)");
			c.kind = ScriptCommand::Kind::Wait;
			c.seconds = *s;
		} else if (verb == "tap" || verb == "longpress") {
			c.kind = verb == "tap" ? ScriptCommand::Kind::Tap : ScriptCommand::Kind::LongPress;
			// Index of the first word after the target, where the optional hold time stands. For
			// "tap 320 600 0.2" it is 3, and the four words show that a time was given.
			std::size_t next = 1;
			if (w.size() > 1 && w[1].size() > 1 && w[1][0] == '@') {
				c.path = w[1].substr(1);
				next = 2;
			} else if (w.size() > 2 && num(w[1]) && num(w[2])) {
				c.from = {*num(w[1]), *num(w[2])};
				next = 3;
			} else {
				return bad(verb + " X Y or " + verb + " @path");
			}
			c.seconds = c.kind == ScriptCommand::Kind::Tap ? 0.05f : 1.0f;
			if (w.size() == next + 1) {
				auto s = num(w[next]);
				if (!s || *s < 0 || *s > 60)
					return bad("the hold time must be 0 to 60 seconds");
				c.seconds = *s;
			} else if (w.size() != next) {
				return bad("too many words");
			}
		} else if (verb == "drag") {
			if (w.size() != 5 && w.size() != 6)
				return bad("drag X1 Y1 X2 Y2 [SECONDS]");
			for (std::size_t k = 1; k < w.size(); ++k) {
				if (!num(w[k]))
					return bad("drag takes numbers");
			}
			c.kind = ScriptCommand::Kind::Drag;
			c.from = {*num(w[1]), *num(w[2])};
			c.to = {*num(w[3]), *num(w[4])};
			c.seconds = w.size() == 6 ? *num(w[5]) : 0.3f;
			if (c.seconds <= 0 || c.seconds > 60)
				return bad("a drag lasts more than 0 and at most 60 seconds");
		} else if (verb == "key") {
			if (w.size() != 2)
				return bad("key NAME");
			c.kind = ScriptCommand::Kind::Key;
			c.text = w[1];
		} else if (verb == "text") {
			// Taken from the line rather than from the split words, so that spaces inside and
			// after the text survive.
			std::size_t at = body.find("text") + 4;
			std::string_view rest = body.substr(at);
			while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t'))
				rest.remove_prefix(1);
			c.kind = ScriptCommand::Kind::Text;
			c.text = std::string(rest);
		} else if (verb == "screenshot") {
			if (w.size() != 2)
				return bad("screenshot FILE");
			c.kind = ScriptCommand::Kind::Screenshot;
			c.text = w[1];
		} else {
			return bad("unknown command " + verb);
		}
		commands.push_back(std::move(c));
	}
	return commands;
}

// The step must be above zero, since durations are divided by it. A failure stops at that command;
// the effects of earlier ones remain.
bool InputScript::run(const std::vector<ScriptCommand>& commands, Root& root, const Host& host, float step,
	std::string& error)
{
	// Rounds up to whole frames, less a small tolerance for float error: a quotient of 3.00001
	// gives 3 frames, 3.2 gives 4.
	auto advance = [&](float seconds) {
		// Whole frames, so the same script always gives the same frames.
		int frames = static_cast<int>(std::ceil(seconds / step - 1e-4f));
		for (int i = 0; i < frames; ++i)
			host.frame(step);
	};
	auto pointOf = [&](const ScriptCommand& c, Vec2& out) {
		if (c.path.empty()) {
			out = c.from;
			return true;
		}
		// The path is looked up when the command plays, so it can name a component that an earlier
		// command brought up.
		Component* target = root.find(c.path);
		if (!target) {
			error = fmt::format("line {0}: no component {1}", c.line, c.path);
			return false;
		}
		Rect b = target->rootBounds();
		out = {b.x + b.width / 2, b.y + b.height / 2};
		return true;
	};
	constexpr int kTouch = 0;
	for (const ScriptCommand& c : commands) {
		switch (c.kind) {
		case ScriptCommand::Kind::Wait: advance(c.seconds); break;
		case ScriptCommand::Kind::Tap:
		case ScriptCommand::Kind::LongPress: {
			Vec2 p;
			if (!pointOf(c, p))
				return false;
			root.touchBegin(kTouch, root.rootToScreen(p));
			advance(c.seconds);
			root.touchEnd(kTouch, root.rootToScreen(p));
			// One more frame lets the UI react to the release before the next command.
			host.frame(step);
			break;
		}
		case ScriptCommand::Kind::Drag: {
			root.touchBegin(kTouch, root.rootToScreen(c.from));
			// At least one frame, so that a move is sent. The last has t = 1 and lands on the end
			// point; with 5 frames t runs 0.2, 0.4 and so on to 1.
			int frames = std::max(1, static_cast<int>(std::ceil(c.seconds / step - 1e-4f)));
			for (int i = 1; i <= frames; ++i) {
				float t = static_cast<float>(i) / static_cast<float>(frames);
				host.frame(step);
				root.touchMove(kTouch, root.rootToScreen(c.from + (c.to - c.from) * t));
			}
			root.touchEnd(kTouch, root.rootToScreen(c.to));
			host.frame(step);
			break;
		}
		case ScriptCommand::Kind::Key:
			// Three names go to the root and others to the host, or are ignored when it has no key
			// function.
			if (c.text == "back")
				root.key(Root::Key::Back);
			else if (c.text == "enter")
				root.key(Root::Key::Enter);
			else if (c.text == "backspace")
				root.key(Root::Key::Backspace);
			else if (host.key)
				host.key(c.text);
			host.frame(step);
			break;
		case ScriptCommand::Kind::Text:
			root.textInput(c.text);
			host.frame(step);
			break;
		case ScriptCommand::Kind::Screenshot:
			// A host without a screenshot function counts as a failure.
			if (!host.screenshot || !host.screenshot(c.text)) {
				error = fmt::format("line {0}: could not save {1}", c.line, c.text);
				return false;
			}
			break;
		}
	}
	return true;
}

} // namespace toolkit

/*
 * Edits text at its end only: insert() and backspace() work on decoded characters, store the
 * result through setText() and then raise onChanged, so listeners already read the new text. Focus
 * and the blink timer, advanced by update(), decide whether drawDecorations() paints the caret
 * after the last line.
 */
#include "toolkit/TextInput.h"

#include "toolkit/Canvas.h"
#include "toolkit/TextMeasurer.h"
#include "toolkit/UIConfig.h"

#include <cmath>

namespace toolkit {

TextInput::TextInput()
{
	setSingleLine(true);
}

void TextInput::setPrompt(std::string value)
{
	promptText = std::move(value);
	invalidate();
}

void TextInput::setFocused(bool value)
{
	// A read-only field refuses focus. Resetting the timer shows the caret at once.
	hasFocus = value && canEdit;
	blink = 0;
}

bool TextInput::insert(std::string_view utf8)
{
	if (!canEdit)
		return false;
	std::u32string incoming = TextLayout::decode(utf8);
	std::u32string current = TextLayout::decode(text());
	bool all = true;
	std::string out = text();
	for (char32_t c : incoming) {
		// Control characters never enter a field; a single-line field drops breaks.
		if (c < 0x20 || c == 0x7F || (singleLine() && (c == '\n' || c == '\r'))) {
			all = false;
			continue;
		}
		// With a limit of 5 and "abc" present, inserting "defg" leaves "abcde" and returns false.
		if (limit > 0 && static_cast<int>(current.size()) >= limit) {
			all = false;
			break;
		}
		current.push_back(c);
		TextLayout::append(out, c);
	}
	if (out != text()) {
		setText(out);
		changed();
	}
	return all;
}

void TextInput::backspace()
{
	if (!canEdit || text().empty())
		return;
	// Decoding first removes a whole character, not just the last byte of its UTF-8 sequence.
	std::u32string current = TextLayout::decode(text());
	current.pop_back();
	std::string out;
	for (char32_t c : current)
		TextLayout::append(out, c);
	setText(out);
	changed();
}

void TextInput::submit()
{
	Event e;
	e.target = this;
	e.sender = this;
	onSubmit.dispatch(e);
}

void TextInput::changed()
{
	Event e;
	e.target = this;
	e.sender = this;
	onChanged.dispatch(e);
}

void TextInput::update(float dt)
{
	Text::update(dt);
	if (hasFocus)
		blink = std::fmod(blink + dt, 1.0f);
}

const std::string* TextInput::emptyPlaceholder() const
{
	return promptText.empty() ? nullptr : &promptText;
}

void TextInput::drawDecorations(Canvas& canvas, const DrawState& state, Vec2 textEnd)
{
	if (!hasFocus || blink >= 0.5f)
		return;
	// In an empty field textEnd belongs to the prompt, so the caret goes to the left edge instead.
	float x = text().empty() ? 0 : textEnd.x;
	float h = UIConfig::measurer().lineHeight(font(), fontSize());
	canvas.fillRect({x + 1, textEnd.y, 2, h}, color().withAlpha(state.alpha));
}

} // namespace toolkit

#pragma once

// A one-line (or multi-line) text the player types into: a tap focuses it,
// typed text arrives through the root, `maxLength` counts characters (not
// bytes) and refuses what does not fit, an empty field shows its prompt
// (markup allowed, drawn grey). Raises `onChanged` after every edit and
// `onSubmit` on Enter.

#include "toolkit/Text.h"

namespace toolkit {

class TextInput : public Text {
public:
	TextInput();

	// Settings.
	const std::string& prompt() const { return promptText; }
	void setPrompt(std::string value);
	int maxLength() const { return limit; }
	void setMaxLength(int value) { limit = value; }
	bool editable() const { return canEdit; }
	void setEditable(bool value) { canEdit = value; }

	// Editing (from the root's keyboard routing, or code).
	bool focused() const { return hasFocus; }
	void setFocused(bool value);
	// Appends what fits; returns false when anything was refused.
	bool insert(std::string_view utf8);
	void backspace();
	void submit();

	void update(float dt) override;

	Events onChanged;
	Events onSubmit;

protected:
	const std::string* emptyPlaceholder() const override;
	void drawDecorations(Canvas& canvas, const DrawState& state, Vec2 textEnd) override;

private:
	void changed();

private:
	std::string promptText;
	int limit = 0;  // 0 = unlimited
	bool canEdit = true;
	bool hasFocus = false;
	float blink = 0;
};

} // namespace toolkit

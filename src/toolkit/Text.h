#pragma once

// A text field: plain or rich text (markup on), in a font, size and colour,
// aligned in its box, wrapped or on one line, cut with an ellipsis, with an
// outline and a shadow. `autoSize` decides what gives way: the box grows to
// the text (Both), grows downwards only (Height), stays (None) or shrinks the
// font until the text fits (Shrink). Texts may hold template variables
// ("{cur}/{limit}" or "{cur=0}") that `setVar` fills by literal replacement.

#include "toolkit/Component.h"
#include "toolkit/TextLayout.h"

#include <string>
#include <utility>
#include <vector>

namespace toolkit {

class Text : public Component {
public:
	enum class Align { Left, Center, Right };
	enum class VAlign { Top, Middle, Bottom };
	enum class AutoSize { None, Both, Height, Shrink };

	Text();

	// Content.
	std::string text() const override { return source; }
	void setText(std::string value) override;
	bool markup() const { return markupOn; }
	void setMarkup(bool value);
	void setVar(const std::string& name, std::string value);
	void clearVars();
	// What is drawn: the text with its variables filled in.
	const std::string& displayText() const { return shownText; }

	// Style.
	const std::string& font() const { return fontName; }
	void setFont(std::string value);
	float fontSize() const { return baseStyle.size; }
	void setFontSize(float value);
	Color color() const override { return baseStyle.color; }
	void setColor(Color value) override;
	void setBold(bool value);
	void setItalic(bool value);
	void setUnderline(bool value);
	void setOutline(float width, Color color);
	void setShadow(Vec2 offset, Color color);
	void clearShadow();
	void setLineGap(float value);

	// Box.
	Align align() const { return hAlign; }
	void setAlign(Align value) { hAlign = value; }
	VAlign verticalAlign() const { return vAlign; }
	void setVerticalAlign(VAlign value) { vAlign = value; }
	AutoSize autoSize() const { return sizing; }
	void setAutoSize(AutoSize value);
	bool singleLine() const { return oneLine; }
	void setSingleLine(bool value);
	bool ellipsis() const { return cutWithEllipsis; }
	void setEllipsis(bool value);

	// Layout results (laid out on demand).
	const TextLayoutResult& layout();
	float textWidth();
	float textHeight();

protected:
	void drawSelf(Canvas& canvas, const DrawState& state) override;
	bool hitsSelf(Vec2 local) const override;
	void onSizeChanged(float oldWidth, float oldHeight) override;
	void invalidate();
	// What the text shows when empty (the input's prompt); empty by default.
	virtual const std::string* emptyPlaceholder() const;
	virtual void drawDecorations(Canvas& canvas, const DrawState& state, Vec2 textEnd);

private:
	void refreshShown();
	void relayout();

private:
	std::string source;
	std::string shownText;
	std::vector<std::pair<std::string, std::string>> vars;
	std::string fontName;
	TextSpanStyle baseStyle;
	float outlineWidth = 0;
	Color outlineColor = Color::black();
	bool hasShadow = false;
	Vec2 shadowOffset;
	Color shadowColor = Color::black();
	float lineGap = 0;
	Align hAlign = Align::Left;
	VAlign vAlign = VAlign::Top;
	AutoSize sizing = AutoSize::None;
	bool markupOn = false;
	bool oneLine = false;
	bool cutWithEllipsis = false;
	bool dirty = true;
	bool resizing = false;
	float shrinkScale = 1;
	int measuredWith = -1;
	TextLayoutResult laid;
};

} // namespace toolkit

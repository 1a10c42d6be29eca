/*
 * Keeps a text with its style and box settings, and caches the laid-out lines that drawing and
 * size queries share. Setters that affect layout mark the cache dirty through invalidate(); modes
 * where the box follows the text lay out again at once, the others wait until layout() is called.
 * relayout() builds the input, runs TextLayout and may resize the box or step the font down.
 * drawSelf() then places the cached runs by alignment and hands the end of the last line to
 * drawDecorations(), which subclasses override.
 */
#include "toolkit/Text.h"

#include "toolkit/Canvas.h"
#include "toolkit/TextMeasurer.h"
#include "toolkit/TextTemplate.h"
#include "toolkit/UIConfig.h"

#include <algorithm>
#include <cmath>

namespace toolkit {

Text::Text() : fontName(UIConfig::defaultFont)
{
	baseStyle.color = Color::black();
}

void Text::setText(std::string value)
{
	if (value == source)
		return;
	source = std::move(value);
	refreshShown();
}

void Text::setMarkup(bool value)
{
	markupOn = value;
	invalidate();
}

void Text::setVar(const std::string& name, std::string value)
{
	// An existing name is overwritten in place, so vars holds one entry per name.
	for (auto& [key, v] : vars) {
		if (key == name) {
			v = std::move(value);
			refreshShown();
			return;
		}
	}
	vars.emplace_back(name, std::move(value));
	refreshShown();
}

void Text::clearVars()
{
	vars.clear();
	refreshShown();
}

void Text::refreshShown()
{
	// Without variables the source is shown as it stands, braces included; once one is set,
	// fillNamed also resolves defaults such as {cur=0}.
	shownText = vars.empty() ? source : TextTemplate::fillNamed(source, vars);
	invalidate();
}

void Text::setFont(std::string value)
{
	fontName = std::move(value);
	invalidate();
}

void Text::setFontSize(float value)
{
	baseStyle.size = std::max(1.0f, value);
	invalidate();
}

void Text::setColor(Color value)
{
	baseStyle.color = value;
	invalidate();
}

void Text::setBold(bool value)
{
	baseStyle.bold = value;
	invalidate();
}

void Text::setItalic(bool value)
{
	baseStyle.italic = value;
	invalidate();
}

void Text::setUnderline(bool value)
{
	baseStyle.underline = value;
	invalidate();
}

void Text::setOutline(float width, Color color)
{
	// Outline and shadow are read only while drawing, so changing them leaves the layout valid.
	outlineWidth = std::max(0.0f, width);
	outlineColor = color;
}

void Text::setShadow(Vec2 offset, Color color)
{
	hasShadow = true;
	shadowOffset = offset;
	shadowColor = color;
}

void Text::clearShadow()
{
	hasShadow = false;
}

void Text::setLineGap(float value)
{
	lineGap = value;
	invalidate();
}

void Text::setAutoSize(AutoSize value)
{
	sizing = value;
	invalidate();
}

void Text::setSingleLine(bool value)
{
	oneLine = value;
	invalidate();
}

void Text::setEllipsis(bool value)
{
	cutWithEllipsis = value;
	invalidate();
}

void Text::invalidate()
{
	dirty = true;
	// A box that follows its text must know its size now: parents, lists and
	// anchors read it before the next draw.
	if (sizing == AutoSize::Both || sizing == AutoSize::Height)
		relayout();
}

void Text::onSizeChanged(float oldWidth, float)
{
	// relayout() resizes the box itself; without this guard that resize would start another layout
	// inside the running one.
	if (resizing)
		return;
	if (oldWidth != width() || sizing == AutoSize::Shrink)
		invalidate();
}

const std::string* Text::emptyPlaceholder() const
{
	return nullptr;
}

const TextLayoutResult& Text::layout()
{
	// A changed measurer generation makes cached widths stale even when the text is untouched;
	// measuredWith starts at -1 and dirty at true, so the first call lays out.
	if (dirty || measuredWith != UIConfig::measurerGeneration())
		relayout();
	return laid;
}

float Text::textWidth()
{
	return layout().width;
}

float Text::textHeight()
{
	return layout().height;
}

void Text::relayout()
{
	dirty = false;
	measuredWith = UIConfig::measurerGeneration();
	const std::string* placeholder = shownText.empty() ? emptyPlaceholder() : nullptr;
	TextLayoutInput in;
	in.text = placeholder ? std::string_view(*placeholder) : std::string_view(shownText);
	// A placeholder is parsed as markup even when markup is off for the text itself.
	in.markup = markupOn || placeholder;
	in.font = fontName;
	in.base = baseStyle;
	in.wrap = !oneLine && sizing != AutoSize::Both;
	// Zero means unlimited to TextLayout: in Both mode the box takes its width from the text, so
	// the old width must not constrain it.
	in.maxWidth = sizing == AutoSize::Both ? 0 : width();
	in.maxHeight = sizing == AutoSize::None && cutWithEllipsis ? height() : 0;
	in.ellipsis = cutWithEllipsis && sizing != AutoSize::Both;
	in.lineGap = lineGap;
	TextMeasurer& measurer = UIConfig::measurer();
	shrinkScale = 1;
	laid = TextLayout::layout(in, measurer);
	if (sizing == AutoSize::Shrink && width() > 0 && height() > 0) {
		// Shrink in steps until the text fits; the steps keep glyph sizes whole.
		TextLayoutInput shrunk = in;
		// The probe must report the full size of the text; a cut or ellipsized result would seem
		// to fit and stop the shrinking early.
		shrunk.ellipsis = false;
		shrunk.maxHeight = 0;
		TextLayoutResult probe = TextLayout::layout(shrunk, measurer);
		float s = 1;
		// The half pixel absorbs rounding noise. From size 24 the first steps give floor(22.8) =
		// 22 and floor(21.6) = 21; near 0.3 the loop gives up and keeps the last probe, even if it
		// still overflows.
		while ((probe.width > width() + 0.5f || probe.height > height() + 0.5f) && s > 0.3f) {
			s -= 0.05f;
			shrunk.base.size = std::max(1.0f, std::floor(baseStyle.size * s));
			probe = TextLayout::layout(shrunk, measurer);
		}
		shrinkScale = s;
		laid = probe;
	}
	if (sizing == AutoSize::Both || sizing == AutoSize::Height) {
		resizing = true;
		float w = sizing == AutoSize::Both ? std::ceil(laid.width) : width();
		setSize(w, std::ceil(laid.height));
		resizing = false;
	}
}

bool Text::hitsSelf(Vec2) const
{
	// The whole box takes hits, gaps between glyphs included.
	return true;
}

void Text::drawSelf(Canvas& canvas, const DrawState& state)
{
	const TextLayoutResult& result = layout();
	if (result.lines.empty())
		return;
	float top = 0;
	switch (vAlign) {
	case VAlign::Top: break;
	// Rounding keeps centred text on whole pixels: a box of 50 and text of 35 give 7.5, drawn at
	// 8.
	case VAlign::Middle: top = std::round((height() - result.height) / 2); break;
	case VAlign::Bottom: top = height() - result.height; break;
	}
	TextRunStyle style;
	style.font = fontName;
	style.outlineWidth = outlineWidth;
	style.outlineColor = outlineColor.withAlpha(state.alpha);
	style.shadow = hasShadow;
	style.shadowOffset = shadowOffset;
	style.shadowColor = shadowColor.withAlpha(state.alpha);
	bool placeholder = shownText.empty() && emptyPlaceholder();
	Vec2 end{0, top};
	TextMeasurer& measurer = UIConfig::measurer();
	for (const LaidLine& line : result.lines) {
		float left = 0;
		switch (hAlign) {
		case Align::Left: break;
		case Align::Center: left = std::round((width() - line.width) / 2); break;
		case Align::Right: left = width() - line.width; break;
		}
		for (const LaidRun& run : line.runs) {
			style.size = run.style.size;
			Color c = run.style.color;
			// Only a field with markup off greys its prompt; with markup on, the run colours
			// stand.
			if (placeholder && !markupOn)
				c = Color{150, 150, 150, 255};
			if (state.gray) {
				// The weights add up to 100, so the result stays within 0..255; pure red gives
				// 7650 / 100 = 76.
				auto l = static_cast<uint8_t>((c.r * 30 + c.g * 59 + c.b * 11) / 100);
				c = {l, l, l, c.a};
			}
			style.color = c.withAlpha(state.alpha);
			style.bold = run.style.bold;
			style.italic = run.style.italic;
			style.underline = run.style.underline;
			float runHeight = measurer.lineHeight(fontName, run.style.size);
			// Runs are aligned to the bottom of their line: with the default line height, a size
			// 24 run (30 high) beside a size 30 run (37.5 high) starts 7.5 lower.
			canvas.drawText(run.text, {left + run.x, top + line.y + line.height - runHeight}, style);
		}
		end = {left + line.width, top + line.y};
	}
	drawDecorations(canvas, state, end);
}

void Text::drawDecorations(Canvas&, const DrawState&, Vec2)
{
}

} // namespace toolkit

#pragma once

// A progress bar: a value out of a maximum, drawn by its child "bar"
// (stretched from its authored width, or filled when it is an image or loader
// with a fill method) or "bar_v" (vertically), and told in its child "title".
// The drawn share is clamped to [0, 1], and a maximum of 0 or less draws an
// empty bar instead of dividing by zero; the title always shows the figures
// as they were given. `tweenValue` slides the value for bar moves.

#include "toolkit/Component.h"

#include <functional>

namespace toolkit {

class ProgressBar : public Component {
public:
	enum class TitleType { Percent, ValueAndMax, Value, Max };

	ProgressBar();

	// Figures.
	double value() const { return current; }
	void setValue(double value);
	double max() const { return maximum; }
	void setMax(double value);
	// The share drawn, in [0, 1].
	double fraction() const;
	TitleType titleType() const { return titleKind; }
	void setTitleType(TitleType value);
	// Slides the value to `target` over `seconds` (through the root's tweens).
	void tweenValue(double target, float seconds, std::function<void()> onComplete = {});

	// Re-reads the bar children's authored sizes (after building).
	void captureBar();

protected:
	void onChildChanged(Component* child) override;
	void refresh();

private:
	double current = 0;
	double maximum = 100;
	TitleType titleKind = TitleType::Percent;
	float barWidth = -1;
	float barHeight = -1;
	bool refreshing = false;
};

} // namespace toolkit

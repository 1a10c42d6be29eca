#pragma once

// A picture from a package, drawn stretched to the component's size, by its
// nine-slice insets when it has them, tinted by a colour, and optionally
// filled only in part: horizontally, vertically or radially (the cool-down and
// progress rings), by `fillAmount` 0..1.

#include "toolkit/Component.h"

namespace toolkit {

struct Picture;

enum class FillMethod { None, Horizontal, Vertical, Radial360 };
// Where a radial fill starts.
enum class FillOrigin { Top, Right, Bottom, Left };

struct FillSettings {
	FillMethod method = FillMethod::None;
	float amount = 1;
	FillOrigin origin = FillOrigin::Top;
	bool clockwise = true;
};

class Image : public Component {
public:
	Image();

	// The picture (owned by its package, which outlives every component).
	const Picture* picture() const { return pic; }
	void setPicture(const Picture* value);
	Color color() const override { return tint; }
	void setColor(Color value) override { tint = value; }
	const FillSettings& fill() const { return fillSettings; }
	void setFill(const FillSettings& value) { fillSettings = value; }
	void setFillAmount(float amount);

	// Draws a picture (or a plain colour when null) into `dest` with fill
	// settings; shared with the loader.
	static void drawFilled(Canvas& canvas, const Picture* picture, const Rect& dest, Color tint, bool gray,
		const FillSettings& fill);

protected:
	void drawSelf(Canvas& canvas, const DrawState& state) override;
	bool hitsSelf(Vec2 local) const override;

private:
	const Picture* pic = nullptr;
	Color tint = Color::white();
	FillSettings fillSettings;
};

} // namespace toolkit

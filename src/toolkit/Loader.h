#pragma once

// Shows whatever a "ui://Package/Item" address names: a picture, drawn by
// the fill mode and alignment, or a component, built and placed inside. An
// address that names nothing leaves the loader empty (and is logged), so a
// missing head picture never stops a window. Radial and bar fills work as on
// images (the heads with a cool-down ring).

#include "toolkit/Component.h"
#include "toolkit/Image.h"

#include <string>

namespace toolkit {

class PackageResolver;

class Loader : public Component {
public:
	enum class Fill { None, Scale, ScaleMatchHeight, ScaleMatchWidth, ScaleFree, ScaleNoBorder };
	enum class Align { Left, Center, Right };
	enum class VAlign { Top, Middle, Bottom };

	Loader();

	// Content.
	const std::string& url() const { return address; }
	void setUrl(std::string value);
	std::string icon() const override { return address; }
	void setIcon(std::string value) override { setUrl(std::move(value)); }
	const Picture* picture() const { return pic; }
	Component* content() const { return built; }
	bool empty() const { return !pic && !built; }
	void setResolver(PackageResolver* value) { resolver = value; }

	// Look.
	Fill fill() const { return fillMode; }
	void setFill(Fill value);
	void setAlign(Align h, VAlign v);
	Color color() const override { return tint; }
	void setColor(Color value) override { tint = value; }
	const FillSettings& fillSettings() const { return partFill; }
	void setFillSettings(const FillSettings& value) { partFill = value; }
	void setFillAmount(float amount);
	// Where the picture lands inside the loader, after fill and alignment.
	Rect contentRect() const;

protected:
	void drawSelf(Canvas& canvas, const DrawState& state) override;
	bool hitsSelf(Vec2 local) const override;
	void onSizeChanged(float oldWidth, float oldHeight) override;

private:
	void clearContent();
	void placeContent();

private:
	std::string address;
	const Picture* pic = nullptr;
	Component* built = nullptr;
	PackageResolver* resolver = nullptr;
	Fill fillMode = Fill::Scale;
	Align hAlign = Align::Center;
	VAlign vAlign = VAlign::Middle;
	Color tint = Color::white();
	FillSettings partFill;
};

} // namespace toolkit

/*
 * Turns an address into either a borrowed picture or an owned child component, and fits it to the
 * loader's box. setUrl drops the old content before asking the resolver for the new, so at most
 * one of the two is set. contentRect does the fitting arithmetic: drawSelf calls it for a picture
 * on each draw, while placeContent applies it to a component and has to run again when the box,
 * fill or alignment changes.
 */
#include "toolkit/Loader.h"

#include "toolkit/Canvas.h"
#include "toolkit/PackageResolver.h"
#include "toolkit/Picture.h"

#include <platform/Log.h>

#include <algorithm>

namespace toolkit {

Loader::Loader() = default;

void Loader::clearContent()
{
	// The child list owns the built component, so it is removed from there before the pointer is
	// dropped.
	pic = nullptr;
	if (built) {
		removeChild(built);
		built = nullptr;
	}
}

void Loader::setUrl(std::string value)
{
	if (value == address)
		return;
	address = std::move(value);
	clearContent();
	if (address.empty())
		return;
	// A resolver set on this loader wins over the global one.
	PackageResolver* r = resolver ? resolver : PackageResolver::global();
	if (!r) {
		platform::Log::warning("UI", "loader {0} has no packages to load {1} from", name(), address);
		return;
	}
	switch (r->itemKind(address)) {
	case PackageResolver::ItemKind::Picture: pic = r->picture(address); break;
	case PackageResolver::ItemKind::Component:
		if (auto c = r->create(address)) {
			built = addChild(std::move(c));
			placeContent();
		}
		break;
	case PackageResolver::ItemKind::Missing:
		platform::Log::warning("UI", "loader {0}: nothing at {1}", name(), address);
		break;
	}
}

void Loader::setFill(Fill value)
{
	fillMode = value;
	placeContent();
}

void Loader::setAlign(Align h, VAlign v)
{
	hAlign = h;
	vAlign = v;
	placeContent();
}

void Loader::setFillAmount(float amount)
{
	partFill.amount = std::clamp(amount, 0.0f, 1.0f);
}

void Loader::onSizeChanged(float, float)
{
	placeContent();
}

Rect Loader::contentRect() const
{
	float cw = 0, ch = 0;
	if (pic) {
		cw = static_cast<float>(pic->width);
		ch = static_cast<float>(pic->height);
	} else if (built) {
		cw = built->width();
		ch = built->height();
	}
	if (cw <= 0 || ch <= 0)
		return {};
	// In a 100 by 50 box, a 200 by 200 picture has kx 0.5 and ky 0.25. Scale takes 0.25 and gives
	// 50 by 50, at x 25 when centred; ScaleNoBorder takes 0.5 and gives 100 by 100, at y -25.
	float sx = 1, sy = 1;
	float kx = width() / cw, ky = height() / ch;
	switch (fillMode) {
	case Fill::None: break;
	case Fill::Scale: sx = sy = std::min(kx, ky); break;
	case Fill::ScaleMatchHeight: sx = sy = ky; break;
	case Fill::ScaleMatchWidth: sx = sy = kx; break;
	case Fill::ScaleFree: sx = kx; sy = ky; break;
	case Fill::ScaleNoBorder: sx = sy = std::max(kx, ky); break;
	}
	float w = cw * sx, h = ch * sy;
	float x = 0, y = 0;
	switch (hAlign) {
	case Align::Left: break;
	case Align::Center: x = (width() - w) / 2; break;
	case Align::Right: x = width() - w; break;
	}
	switch (vAlign) {
	case VAlign::Top: break;
	case VAlign::Middle: y = (height() - h) / 2; break;
	case VAlign::Bottom: y = height() - h; break;
	}
	return {x, y, w, h};
}

void Loader::placeContent()
{
	if (!built)
		return;
	Rect r = contentRect();
	float cw = built->width(), ch = built->height();
	built->setPosition(r.x, r.y);
	// Dividing by the component's own size turns the fitted rectangle back into scale factors; a
	// zero size is skipped to avoid dividing by zero.
	if (cw > 0 && ch > 0)
		built->setScale(r.width / cw, r.height / ch);
}

bool Loader::hitsSelf(Vec2) const
{
	return true;
}

void Loader::drawSelf(Canvas& canvas, const DrawState& state)
{
	if (!pic)
		return;
	Rect r = contentRect();
	if (fillMode == Fill::ScaleNoBorder || fillMode == Fill::None) {
		// Whatever spills out of the loader's box is cut off.
		Rect box = state.transform.applyBounds({0, 0, width(), height()});
		canvas.pushClip(box);
		Image::drawFilled(canvas, pic, r, tint.withAlpha(state.alpha), state.gray, partFill);
		canvas.popClip();
		return;
	}
	Image::drawFilled(canvas, pic, r, tint.withAlpha(state.alpha), state.gray, partFill);
}

} // namespace toolkit

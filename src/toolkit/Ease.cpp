/*
 * Turns linear progress into eased progress and looks curves up by name. Input is clamped to 0..1
 * and both ends are returned untouched, so the formulas only see values strictly between them. A
 * new curve needs a case in apply and a row in the name table of parse.
 */
#include "toolkit/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace toolkit {

namespace {

// Four parabolas that meet at height 1. Each later branch recentres t on the lowest point of its
// arc and adds that point's height: t 0.5 becomes about -0.045, giving 0.0156 + 0.75 = 0.7656.
float bounceOut(float t)
{
	if (t < 1 / 2.75f)
		return 7.5625f * t * t;
	if (t < 2 / 2.75f) {
		t -= 1.5f / 2.75f;
		return 7.5625f * t * t + 0.75f;
	}
	if (t < 2.5f / 2.75f) {
		t -= 2.25f / 2.75f;
		return 7.5625f * t * t + 0.9375f;
	}
	t -= 2.625f / 2.75f;
	return 7.5625f * t * t + 0.984375f;
}

} // namespace

float Easing::apply(Ease ease, float t)
{
	t = std::clamp(t, 0.0f, 1.0f);
	// The elastic formula would end near 1.0005, so returning the ends directly makes a finished
	// movement land exactly.
	if (t == 0 || t == 1)
		return t;
	constexpr float pi = std::numbers::pi_v<float>;
	constexpr float back = 1.70158f;
	switch (ease) {
	case Ease::Linear: return t;
	case Ease::QuadIn: return t * t;
	case Ease::QuadOut: return t * (2 - t);
	case Ease::QuadInOut: return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
	case Ease::CubicIn: return t * t * t;
	case Ease::CubicOut: { float u = t - 1; return u * u * u + 1; }
	case Ease::CubicInOut: return t < 0.5f ? 4 * t * t * t : 1 + 4 * (t - 1) * (t - 1) * (t - 1);
	case Ease::SineIn: return 1 - std::cos(t * pi / 2);
	case Ease::SineOut: return std::sin(t * pi / 2);
	case Ease::SineInOut: return -(std::cos(pi * t) - 1) / 2;
	// Dips below zero early on: t 0.5 gives about -0.088.
	case Ease::BackIn: return t * t * ((back + 1) * t - back);
	case Ease::BackOut: { float u = t - 1; return u * u * ((back + 1) * u + back) + 1; }
	case Ease::BackInOut: {
		float s = back * 1.525f;
		float u = t * 2;
		if (u < 1)
			return 0.5f * (u * u * ((s + 1) * u - s));
		// The second half runs u from -1 to 0 and joins the first at 0.5.
		u -= 2;
		return 0.5f * (u * u * ((s + 1) * u + s) + 2);
	}
	case Ease::ElasticOut: return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * pi / 3)) + 1;
	case Ease::BounceOut: return bounceOut(t);
	}
	return t;
}

// Names match exactly, case included; an unknown one yields nullopt.
std::optional<Ease> Easing::parse(std::string_view name)
{
	static const std::pair<std::string_view, Ease> names[] = {
		{"linear", Ease::Linear}, {"quadIn", Ease::QuadIn}, {"quadOut", Ease::QuadOut},
		{"quadInOut", Ease::QuadInOut}, {"cubicIn", Ease::CubicIn}, {"cubicOut", Ease::CubicOut},
		{"cubicInOut", Ease::CubicInOut}, {"sineIn", Ease::SineIn}, {"sineOut", Ease::SineOut},
		{"sineInOut", Ease::SineInOut}, {"backIn", Ease::BackIn}, {"backOut", Ease::BackOut},
		{"backInOut", Ease::BackInOut}, {"elasticOut", Ease::ElasticOut}, {"bounceOut", Ease::BounceOut},
	};
	for (const auto& [key, ease] : names) {
		if (key == name)
			return ease;
	}
	return std::nullopt;
}

} // namespace toolkit

#pragma once

// Easing curves: each maps linear progress in [0, 1] to eased progress (0 at
// 0 and 1 at 1; back and elastic curves overshoot in between). Named in
// description files by the strings `parse` accepts.

#include <optional>
#include <string_view>

namespace toolkit {

enum class Ease {
	Linear,
	QuadIn, QuadOut, QuadInOut,
	CubicIn, CubicOut, CubicInOut,
	SineIn, SineOut, SineInOut,
	BackIn, BackOut, BackInOut,
	ElasticOut, BounceOut,
};

class Easing {
public:
	static float apply(Ease ease, float t);
	static std::optional<Ease> parse(std::string_view name);
};

} // namespace toolkit

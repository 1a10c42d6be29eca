#pragma once

// A currency a talent effect pays more of (the currency ids 1..4).

#include <cstdint>

enum class EarningsType : int32_t {
	None = 0,
	View = 1,
	Diamond = 2,
	SkillPoit = 3,
	Subscribe = 4,
};

#pragma once

// Connects a window's guide notification to the tutorial's steps. A window
// calls Listen once when it is built; its notification then ends the current
// step when it matches: 0 (the window was shown) ends a NewWindow step that
// names the window, and each of the window's own events ends the step type
// given for it. The handler asks the running game's guide on every call, and
// takes itself off once the tutorial is finished.

#include "goals/GuideType.h"

#include "toolkit/DelegateList.h"

#include <string>
#include <string_view>
#include <vector>

class GuideSteps {
public:
	static constexpr int kShown = 0;

	struct Rule {
		int event = 0;
		GuideType type = GuideType::None;
		// For a NewWindow step: the name it waits for.
		std::string data;
	};

	static void Listen(toolkit::DelegateList<int>& onGuide, std::string_view winName, std::vector<Rule> rules = {});
};

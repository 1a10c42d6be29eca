#pragma once

// The scene-side manager of the window cache: showing and hiding windows by name: a persistent
// singleton object made at start-up. Its rules come with its own subsystem; until then it
// takes its place in the start-up order and answers what the start-up asks of it.

#include "core/SceneSingleton.h"

#include <string_view>
#include <string_view>

class UIManager : public SceneSingleton<UIManager> {
public:
	static constexpr std::string_view kName = "UIManager";

	// Whether the window is on screen.
	bool IsShowing(std::string_view winName) const;
};

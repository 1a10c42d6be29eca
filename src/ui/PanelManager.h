#pragma once

// The scene-side manager of switching between the full-screen panels: a persistent singleton
// object made at start-up. Its rules come with its own subsystem; until then it takes its
// place in the start-up order and answers what the start-up asks of it.

#include "core/SceneSingleton.h"

#include <string>
#include <string_view>

class PanelManager : public SceneSingleton<PanelManager> {
public:
	static constexpr std::string_view kName = "PanelManager";

	// Makes the panel current.
	void GoToPanel(std::string panelName);
	// The current panel's name, empty before the first.
	const std::string& CurrentPanel() const;

private:
	std::string currentPanel;
};

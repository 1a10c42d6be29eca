#pragma once

// Switches between the full-screen panels: makes each panel once from the
// registry of panel classes, caches it, leaves the current one and enters the
// target. The whole UI takes no input while a switch runs and takes it again
// on every way out of the switch, a failing step included. It is a
// persistent singleton object made at start-up.

#include "core/SceneSingleton.h"

#include "ui/framework/PanelBase.h"

#include "platform/OrderedMap.h"

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class PanelManager : public SceneSingleton<PanelManager> {
public:
	static constexpr std::string_view kName = "PanelManager";

	using PanelFactory = std::function<std::unique_ptr<PanelBase>()>;

	// The registry of panel classes: the six panels, and any added.
	static void RegisterPanelClass(const std::string& panelName, PanelFactory factory);
	static std::vector<std::string> PanelClassNames();

	// Switches to a panel; false when it is unknown, already current, or a step failed.
	bool GoToPanel(std::string_view panelName, const std::any& param = {});
	// The cached panel, made and cached if needed / or null.
	PanelBase* Create(std::string_view panelName);
	PanelBase* GetPanel(std::string_view panelName) const;
	std::unique_ptr<PanelBase> CreatePanel(std::string_view panelName) const;
	// Makes the panel, loads its packages and preloads every window of its group.
	bool PreLoad(std::string_view panelName);

	// The current panel's name, empty before the first.
	const std::string& CurrentPanel() const;

public:
	platform::OrderedMap<std::string, std::unique_ptr<PanelBase>> panelDict;
	PanelBase* CurrentScene = nullptr;
	// The panels left, in order; only ever appended to.
	std::vector<PanelBase*> OldScenes;

private:
	std::string currentPanel;
};

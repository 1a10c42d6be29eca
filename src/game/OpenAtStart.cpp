/*
 * Waits for the main window, then passes the title, changes the panel and opens the configured
 * window, once per object. Check can vet the names beforehand without any instance; Configure has
 * to set them before the frame on which the main window shows, since onFrame acts on whatever
 * names it finds then.
 */
#include "game/OpenAtStart.h"

#include "ui/framework/PanelManager.h"
#include "ui/framework/UIManager.h"

#include "game/GameEnter.h"

#include "platform/Engine.h"
#include "platform/SceneObject.h"

#include <algorithm>

std::string OpenAtStart::Check(const std::string& panel, const std::string& window)
{
	auto join = [](const std::vector<std::string>& names) {
		std::string text;
		for (const std::string& name : names)
			text += (text.empty() ? "" : ", ") + name;
		return text;
	};
	// The panel is tested first, so with two wrong names only the panel is reported. The message
	// lists the valid names, as in: no panel named "X" (A, B).
	const std::vector<std::string> panels = PanelManager::PanelClassNames();
	if (std::find(panels.begin(), panels.end(), panel) == panels.end())
		return "no panel named \"" + panel + "\" (" + join(panels) + ")";
	const std::vector<std::string> windows = UIManager::WindowClassNames();
	if (!window.empty() && std::find(windows.begin(), windows.end(), window) == windows.end())
		return "no window named \"" + window + "\" (" + join(windows) + ")";
	return {};
}

void OpenAtStart::Configure(std::string panel, std::string window)
{
	panelName = std::move(panel);
	windowName = std::move(window);
}

void OpenAtStart::onFrame()
{
	if (done)
		return;
	UIManager* ui = UIManager::Existing();
	if (!ui || !ui->IsShowing("MainWin"))
		return;
	// Set before the calls below, so the jump is not made twice even if one of them leads back
	// here.
	done = true;
	if (platform::Engine* engine = platform::Engine::current()) {
		if (platform::SceneObject* title = engine->find("GameEnter")) {
			if (GameEnter* enter = title->get<GameEnter>())
				enter->OnClickStart();
		}
	}
	if (PanelManager* panels = PanelManager::Instance()) {
		if (panels->CurrentPanel() != panelName) {
			panels->GoToPanel(panelName);
			// Leaving the main screen closes its window, as its own buttons do.
			ui->CloseWind("MainWin");
		}
	}
	if (!windowName.empty())
		ui->ShowWind(windowName);
}

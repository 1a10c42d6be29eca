/*
 * Remembers the name of the current panel and notes each change in the start-up trace.
 */
#include "ui/PanelManager.h"

#include "core/StartupTrace.h"

#include <utility>

void PanelManager::GoToPanel(std::string panelName)
{
	// Noted before the move below, which leaves panelName without a reliable value.
	StartupTrace::Note("PanelManager.GoToPanel " + panelName);
	currentPanel = std::move(panelName);
}

const std::string& PanelManager::CurrentPanel() const
{
	return currentPanel;
}

/*
 * Checks the digit keys in order each frame and hands the first pressed one's panel name to the
 * panel manager, logging a switch that fails.
 */
#include "app/DebugPanelKeys.h"

#include "core/GameInit.h"

#include "ui/framework/PanelManager.h"

#include "platform/Engine.h"
#include "platform/Log.h"

void DebugPanelKeys::onFrame()
{
	if (!GameInit::isDebug)
		return;
	for (std::size_t i = 0; i < kPanels.size(); ++i) {
		if (!engine().input().keyPressed(static_cast<int32_t>('1' + i)))
			continue;
		PanelManager* panels = PanelManager::Existing();
		if (!panels || !panels->GoToPanel(kPanels[i]))
			platform::Log::info("Debug", "no switch to {0} now", kPanels[i]);
		return;
	}
}

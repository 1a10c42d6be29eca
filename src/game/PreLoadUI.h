#pragma once

// The preload object: at creation it makes the templates the game clones and
// the nine scene-side singletons, in their fixed order, the game manager last
// (which starts every logic manager). Each frame it waits for the start to be
// finished (isInitOk, set on the first frame) and the UI to be loaded, then
// opens the main panel and removes itself.
//
// The managers are made from a fixed table of names; a name that is not in
// the table is a start-up error and no later singleton is made.

#include "platform/Behaviour.h"

#include <string>
#include <string_view>
#include <vector>

class PreLoadUI : public platform::Behaviour {
public:
	// The nine names, in creation order.
	static const std::vector<std::string>& ManagerNames();

	void PrefabInit();
	void ManagerInit(const std::vector<std::string>& managersName);

protected:
	void onCreate() override;
	void onFrame() override;
};

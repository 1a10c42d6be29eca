#pragma once

// A developer's shortcut while the debug switch is on: the digit keys 1 to 6
// switch to the six full-screen panels (main, bag, shop, battle, talent,
// achievements), so a window session or an input script can reach a panel
// before the buttons that lead there exist. Off in every player's game.

#include "platform/Behaviour.h"

#include <array>
#include <string_view>

class DebugPanelKeys : public platform::Behaviour {
public:
	static constexpr std::array<std::string_view, 6> kPanels = {
		"MainPanel", "BagPanel", "ShopPanel", "BattlePanel", "TalentPanel", "AchivementPanel"};

protected:
	void onFrame() override;
};

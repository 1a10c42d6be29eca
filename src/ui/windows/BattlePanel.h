#pragma once

// The live room with its team and boss windows.

#include "ui/framework/PanelBase.h"

class BattlePanel : public PanelBase {
public:
	BattlePanel();

	std::string_view FirstWinName() const override;
	std::string_view PackageName() const override;
	const std::vector<std::string>& AssetsGroup() const override;
	const std::vector<int>& AssetIndex() const override;
};

/*
 * Declares a panel that fixes, through four overrides, its first window, its package and its asset
 * lists.
 */
#pragma once

// The achievements screen.

#include "ui/framework/PanelBase.h"

class AchivementPanel : public PanelBase {
public:
	AchivementPanel();

	std::string_view FirstWinName() const override;
	std::string_view PackageName() const override;
	const std::vector<std::string>& AssetsGroup() const override;
	const std::vector<int>& AssetIndex() const override;
};

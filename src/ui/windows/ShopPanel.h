/*
 * Declares the panel that supplies PanelBase with the shop's window name, package and asset lists
 * through overrides.
 */
#pragma once

// The shop screen.

#include "ui/framework/PanelBase.h"

class ShopPanel : public PanelBase {
public:
	ShopPanel();

	std::string_view FirstWinName() const override;
	std::string_view PackageName() const override;
	const std::vector<std::string>& AssetsGroup() const override;
	const std::vector<int>& AssetIndex() const override;
};

/*
 * Declares a PanelBase subclass whose four const overrides supply the first window's name, package
 * name and asset lists.
 */
#pragma once

// The leader and talent screens.

#include "ui/framework/PanelBase.h"

class TalentPanel : public PanelBase {
public:
	TalentPanel();

	std::string_view FirstWinName() const override;
	std::string_view PackageName() const override;
	const std::vector<std::string>& AssetsGroup() const override;
	const std::vector<int>& AssetIndex() const override;
};

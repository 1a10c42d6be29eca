#pragma once

// The bag screen and the training window opened from it.

#include "ui/framework/PanelBase.h"

class BagPanel : public PanelBase {
public:
	BagPanel();

	std::string_view FirstWinName() const override;
	std::string_view PackageName() const override;
	const std::vector<std::string>& AssetsGroup() const override;
	const std::vector<int>& AssetIndex() const override;
};

#pragma once

// The main screen: the office, the main window and the windows opened over it. It also loads the portraits, which its asset group leaves out.

#include "ui/framework/PanelBase.h"

class MainPanel : public PanelBase {
public:
	MainPanel();

	std::string_view FirstWinName() const override;
	std::string_view PackageName() const override;
	const std::vector<std::string>& AssetsGroup() const override;
	const std::vector<int>& AssetIndex() const override;
};

/*
 * Describes the main screen to the panel base: its windows, the one to open first, its package and
 * its assets.
 */
#include "ui/windows/MainPanel.h"

MainPanel::MainPanel() : PanelBase({"MainWin", "SettingWin", "ArchiveWin", "TaskWin"})
{
}

std::string_view MainPanel::FirstWinName() const
{
	return "MainWin";
}

std::string_view MainPanel::PackageName() const
{
	return "02_Main";
}

const std::vector<std::string>& MainPanel::AssetsGroup() const
{
	// Built on the first call; the returned reference stays valid until the program ends.
	static const std::vector<std::string> group = {"Panelkit/01_Public/01_Public", "Panelkit/02_Main/02_Main", "Panelkit/03_Bag/03_Bag", "Panelkit/06_Battle/06_Battle", "Panelkit/Texture_Head/Texture_Head", "Panelkit/Texture_Item/Texture_Item"};
	return group;
}

const std::vector<int>& MainPanel::AssetIndex() const
{
	static const std::vector<int> index = {1, 2, 3, 6, 8, 9, 10};
	return index;
}

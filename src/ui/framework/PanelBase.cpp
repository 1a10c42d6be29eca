#include "ui/framework/PanelBase.h"

#include "ui/framework/UIManager.h"
#include "ui/framework/UIStage.h"

#include "platform/Log.h"

using platform::Log;

PanelBase::PanelBase(std::vector<std::string> winGroup) : winGroup(std::move(winGroup))
{
}

bool PanelBase::IsUnLoad() const
{
	return false;
}

void PanelBase::Enter()
{
	LoadAsset();
	if (UIManager* ui = UIManager::Instance())
		ui->ShowWind(FirstWinName());
	if (UIStage* stage = UIStage::Instance())
		stage->root().setInputEnabled(true);
}

// A package whose bundles are missing is logged and skipped: the windows built
// from it report the missing component by name.
void PanelBase::LoadAsset()
{
	UIStage* stage = UIStage::Instance();
	if (!stage)
		return;
	for (int index : AssetIndex()) {
		std::string error;
		if (!stage->LoadPackage(index, &error))
			Log::error("UI", "[{0}]{1}", PanelName, error);
	}
}

void PanelBase::Leave()
{
	if (!IsUnLoad())
		return;
	UIStage* stage = UIStage::Instance();
	for (const std::string& path : AssetsGroup()) {
		// "Panelkit/02_Main/02_Main" names the package by its last part.
		std::string name = path.substr(path.rfind('/') + 1);
		Log::info("UI", "卸载资源{0}", name);
		if (stage)
			stage->packages().removePackage(name);
	}
}

void PanelBase::OnDestroy()
{
}

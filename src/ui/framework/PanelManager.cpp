/*
 * Makes panels on demand from a registry of factories, keeps them for reuse and switches between
 * them. GoToPanel and PreLoad both get their panel through Create, which looks in the cache before
 * it calls CreatePanel. A switch leaves the old panel before it enters the new one, while a guard
 * object holds the stage's input off.
 */
#include "ui/framework/PanelManager.h"

#include "ui/windows/AchivementPanel.h"
#include "ui/windows/BagPanel.h"
#include "ui/windows/BattlePanel.h"
#include "ui/windows/MainPanel.h"
#include "ui/windows/ShopPanel.h"
#include "ui/windows/TalentPanel.h"
#include "ui/framework/UIBase.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UIStage.h"

#include "core/StartupError.h"
#include "core/StartupTrace.h"

#include "platform/Log.h"

#include <exception>

using platform::Log;

namespace {

template <class T>
PanelManager::PanelFactory Make()
{
	return [] { return std::make_unique<T>(); };
}

platform::OrderedMap<std::string, PanelManager::PanelFactory>& Registry()
{
	// Built on the first call, so registering a panel class works however early it happens.
	static platform::OrderedMap<std::string, PanelManager::PanelFactory> registry = [] {
		platform::OrderedMap<std::string, PanelManager::PanelFactory> r;
		r.insert("MainPanel", Make<MainPanel>());
		r.insert("AchivementPanel", Make<AchivementPanel>());
		r.insert("BagPanel", Make<BagPanel>());
		r.insert("TalentPanel", Make<TalentPanel>());
		r.insert("ShopPanel", Make<ShopPanel>());
		r.insert("BattlePanel", Make<BattlePanel>());
		return r;
	}();
	return registry;
}

// Gives the UI its input back however the switch ends.
class InputRestore {
public:
	explicit InputRestore(toolkit::Root* root) : root(root)
	{
		if (root)
			root->setInputEnabled(false);
	}
	~InputRestore()
	{
		if (root)
			root->setInputEnabled(true);
	}
	// A copy would turn input on again when destroyed, while the switch was still running.
	InputRestore(const InputRestore&) = delete;
	InputRestore& operator=(const InputRestore&) = delete;

private:
	toolkit::Root* root;
};

void Report(const std::string& message)
{
	if (UIBase::IsPreLoading())
		StartupError::Raise(message);
	Log::error("UI", "{0}", message);
}

} // namespace

void PanelManager::RegisterPanelClass(const std::string& panelName, PanelFactory factory)
{
	Registry().set(panelName, std::move(factory));
}

std::vector<std::string> PanelManager::PanelClassNames()
{
	std::vector<std::string> names;
	for (const auto& [name, factory] : Registry())
		names.push_back(name);
	return names;
}

bool PanelManager::GoToPanel(std::string_view panelName, const std::any& param)
{
	(void)param;
	const std::string name(panelName);
	StartupTrace::Note("PanelManager.GoToPanel " + name);
	UIStage* stage = UIStage::Instance();
	InputRestore restore(stage ? &stage->root() : nullptr);
	try {
		PanelBase* target = Create(name);
		if (!target)
			return false;
		// Create returns the cached object for a known name, so comparing pointers is enough. The
		// check comes before Leave, so a repeated request leaves the current panel untouched.
		if (CurrentScene == target) {
			Log::error("UI", "当前场景和要到的目标重复{0}", name);
			return false;
		}
		if (CurrentScene) {
			CurrentScene->Leave();
			// These pointers are not owned; panelDict keeps the panels alive. Going Main, Bag,
			// Main, Bag leaves Main, Bag, Main here, repeats included.
			OldScenes.push_back(CurrentScene);
		}
		// Set before Enter, so windows opened by it already see the new panel as current. An
		// exception from Enter does not set them back.
		CurrentScene = target;
		currentPanel = name;
		target->Enter();
		return true;
	} catch (const std::exception& e) {
		// A window's own code failed while the panel opened; the switch stops
		// here and the UI stays usable.
		Log::error("UI", "GoToPanel {0} failed: {1}", name, e.what());
		return false;
	}
}

PanelBase* PanelManager::Create(std::string_view panelName)
{
	if (PanelBase* cached = GetPanel(panelName))
		return cached;
	std::unique_ptr<PanelBase> made = CreatePanel(panelName);
	if (!made)
		return nullptr;
	made->PanelName = std::string(panelName);
	// Taken before the move empties the owner; the panel itself stays at the same address.
	PanelBase* raw = made.get();
	panelDict.insert(raw->PanelName, std::move(made));
	return raw;
}

PanelBase* PanelManager::GetPanel(std::string_view panelName) const
{
	const std::unique_ptr<PanelBase>* found = panelDict.find(std::string(panelName));
	return found ? found->get() : nullptr;
}

std::unique_ptr<PanelBase> PanelManager::CreatePanel(std::string_view panelName) const
{
	const PanelFactory* factory = Registry().find(std::string(panelName));
	// An empty factory counts as unknown too, since calling it would throw.
	if (!factory || !*factory) {
		Report("不存在" + std::string(panelName) + "页面");
		return nullptr;
	}
	return (*factory)();
}

bool PanelManager::PreLoad(std::string_view panelName)
{
	PanelBase* panel = Create(panelName);
	if (!panel)
		return false;
	// Packages come first because the windows are built from them. The current panel does not
	// change here.
	panel->LoadAsset();
	UIManager* ui = UIManager::Instance();
	if (!ui)
		return false;
	// Building a window may add it to the group: preload the group as it was.
	const std::vector<std::string> group = panel->WinGroup();
	ui->PreLoadWin(group);
	return !StartupError::Message();
}

const std::string& PanelManager::CurrentPanel() const
{
	return currentPanel;
}

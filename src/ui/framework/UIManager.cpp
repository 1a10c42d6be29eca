#include "ui/framework/UIManager.h"

#include "ui/windows/AchivementWin.h"
#include "ui/windows/ArchiveWin.h"
#include "ui/windows/BagWin.h"
#include "ui/windows/BattleWin.h"
#include "ui/windows/BossWin.h"
#include "ui/windows/LeaderWin.h"
#include "ui/windows/MainWin.h"
#include "ui/framework/PanelManager.h"
#include "ui/windows/SettingWin.h"
#include "ui/windows/ShopWin.h"
#include "ui/windows/TalentWin.h"
#include "ui/windows/TaskWin.h"
#include "ui/windows/TeamWin.h"
#include "ui/windows/TrainingWin.h"
#include "ui/framework/UIBase.h"
#include "ui/framework/BackKey.h"
#include "ui/framework/UIStage.h"
#include "ui/framework/WindowAccess.h"

#include "core/MessageManager.h"
#include "core/MessageName.h"

#include "core/StartupError.h"

#include "assets/GameConfigs.h"
#include "assets/ResourceManager.h"

#include "platform/Log.h"

using platform::Log;

namespace {

template <class T>
UIManager::WindowFactory Make()
{
	return [] { return std::make_unique<T>(); };
}

platform::OrderedMap<std::string, UIManager::WindowFactory>& Registry()
{
	static platform::OrderedMap<std::string, UIManager::WindowFactory> registry = [] {
		platform::OrderedMap<std::string, UIManager::WindowFactory> r;
		r.insert("MainWin", Make<MainWin>());
		r.insert("SettingWin", Make<SettingWin>());
		r.insert("ArchiveWin", Make<ArchiveWin>());
		r.insert("TaskWin", Make<TaskWin>());
		r.insert("AchivementWin", Make<AchivementWin>());
		r.insert("BagWin", Make<BagWin>());
		r.insert("TrainingWin", Make<TrainingWin>());
		r.insert("ShopWin", Make<ShopWin>());
		r.insert("BattleWin", Make<BattleWin>());
		r.insert("TeamWin", Make<TeamWin>());
		r.insert("BossWin", Make<BossWin>());
		r.insert("LeaderWin", Make<LeaderWin>());
		r.insert("TalentWin", Make<TalentWin>());
		return r;
	}();
	return registry;
}

} // namespace

UIManager* UIManager::Instance()
{
	platform::Engine* engine = platform::Engine::current();
	if (engine && engine->hasQuit())
		return Existing();
	return SceneSingleton<UIManager>::Instance();
}

void UIManager::RegisterWindowClass(const std::string& winName, WindowFactory factory)
{
	Registry().set(winName, std::move(factory));
}

std::vector<std::string> UIManager::WindowClassNames()
{
	std::vector<std::string> names;
	for (const auto& [name, factory] : Registry())
		names.push_back(name);
	return names;
}

// The resource manager opens the UI bundles one frame after start and raises
// its preload flag around the panel build; the window framework supplies that
// build, so it takes the start-up step over from the resource manager (which
// was made earlier in the same start) and runs it with the real preload.
void UIManager::OnSingletonCreate()
{
	// The packages are read while the game's managers start, ready for the UI load's frame.
	if (UIStage* stage = UIStage::Instance())
		stage->StartReadingPackages();
	if (ResourceManager* resources = WindowAccess::Resources(); resources && !resources->isUILoadOk)
		resources->stopRoutine("LoadUIBundles");
	startRoutine(LoadUIAtStart(), "LoadUIBundles");
}

platform::Routine UIManager::LoadUIAtStart()
{
	co_await platform::NextFrame();
	ResourceManager* resources = WindowAccess::MakeResources();
	if (!resources || resources->isUILoadOk)
		co_return;
	if (UIStage* stage = UIStage::Existing())
		stage->HandBundlesTo(*resources);
	resources->LoadUIBundles(GameConfigs::ContentDirectory());
	resources->PreloadPanels([this] { InitPanel(); });
	if (StartupError::Message())
		co_return;
	// The other screens' windows are not needed for the title and the main screen: they are
	// built a few frames later, one screen a frame, with the same checks as the first ones, so
	// the title takes taps sooner and a missing part still stops the start before a hand can
	// reach the window.
	for (int frame = 0; frame < kFramesBeforeLaterScreens; ++frame)
		co_await platform::NextFrame();
	for (std::string_view name : LaterScreens()) {
		resources->PreloadPanels([this, name] { PreLoadScreen(name); });
		if (StartupError::Message())
			co_return;
		co_await platform::NextFrame();
	}
	screensBuilt = true;
}

const std::vector<std::string_view>& UIManager::LaterScreens()
{
	static const std::vector<std::string_view> names = {ACHIVEMENTPANEL, BAGPANEL, TELENTPANEL, SHOPPANEL, BATTLEPANEL};
	return names;
}

bool UIManager::PreLoadScreen(std::string_view panelName)
{
	PanelManager* panels = PanelManager::Instance();
	return panels && panels->PreLoad(panelName);
}

void UIManager::onFirstFrame()
{
	if (UIStage* stage = UIStage::Instance()) {
		LogicalResolutionX = stage->root().width();
		LogicalResolutionY = stage->root().height();
	}
}

void UIManager::Report(const std::string& message)
{
	if (UIBase::IsPreLoading())
		StartupError::Raise(message);
	Log::error("UI", "{0}", message);
}

UIBase* UIManager::ShowWind(std::string_view winName)
{
	UIBase* window = GetWindow(winName);
	if (!window)
		window = CreateWindow(winName);
	if (!window)
		return nullptr;
	window->PreInit();
	if (!window->isLoaded) {
		Report(window->InitError());
		return nullptr;
	}
	window->show();
	return window;
}

bool UIManager::CloseWind(std::string_view winName)
{
	UIBase* window = GetWindow(winName);
	if (!window) {
		Log::error("UI", "改页面不存在!{0}", winName);
		return false;
	}
	window->hide();
	return true;
}

UIBase* UIManager::GetWindow(std::string_view uiName) const
{
	UIBase* const* found = windows.find(std::string(uiName));
	return found ? *found : nullptr;
}

UIBase* UIManager::CreateWindow(std::string_view uiNanme)
{
	const WindowFactory* factory = Registry().find(std::string(uiNanme));
	UIStage* stage = UIStage::Instance();
	if (!factory || !*factory || !stage) {
		Report("不存在" + std::string(uiNanme) + "页面");
		return nullptr;
	}
	std::unique_ptr<UIBase> made = (*factory)();
	const std::string name(made->WinName());
	if (UIBase* cached = GetWindow(name))
		return cached;
	auto* window = static_cast<UIBase*>(stage->root().addWindow(std::move(made)));
	window->setName(name);
	windows.insert(name, window);
	return window;
}

bool UIManager::IsShowing(std::string_view winName) const
{
	UIBase* window = GetWindow(winName);
	return window && window->isShowing();
}

void UIManager::BackToMain(std::string_view panelName)
{
	PanelManager* panels = PanelManager::Instance();
	if (!panels)
		return;
	panels->GoToPanel(DefaultPanel);
	PanelBase* panel = panels->GetPanel(panelName);
	if (!panel) {
		Log::error("UI", "BackToMain: no panel {0}", panelName);
		return;
	}
	// Closing may run window code; walk a copy of the group.
	const std::vector<std::string> group = panel->WinGroup();
	for (const std::string& name : group)
		CloseWind(name);
}

ILanguageSwitch* UIManager::languageSwitch = nullptr;

UIManager::~UIManager()
{
	if (MessageManager* bus = MessageManager::Bus())
		bus->Remove(MessageName::MSG_CHANGELANGUAGE, this, &UIManager::OnChangeLanguage);
}

void UIManager::RetranslateAll(const std::string& from)
{
	for (const auto& [name, window] : windows)
		if (window)
			window->Retranslate(from);
	// What stands on the stage outside the windows (the title, the tips layer).
	if (UIStage* stage = UIStage::Existing())
		stage->root().retranslate();
}

void UIManager::OnChangeLanguage(const MessageData* data)
{
	RetranslateAll(data ? data->stringValue : std::string());
}

void UIManager::InitPanel()
{
	// A game made after an earlier one (tests) brings a bus of its own.
	if (MessageManager* bus = MessageManager::Bus())
		bus->Register(MessageName::MSG_CHANGELANGUAGE, this, &UIManager::OnChangeLanguage);
	if (!backKey)
		if (UIStage* stage = UIStage::Existing())
			backKey = std::make_unique<BackKey>(stage->root(), engine());
	if (UIStage* stage = UIStage::Existing())
		stage->StartWindowsClock();
	PanelManager* panels = PanelManager::Instance();
	if (!panels)
		return;
	// Every screen's packages are read now: a window of the main screen may open one of the
	// others' windows, or show their pictures, before those screens' turn.
	if (PanelBase* main = panels->Create(DefaultPanel))
		main->LoadAsset();
	for (std::string_view name : LaterScreens())
		if (PanelBase* panel = panels->Create(name))
			panel->LoadAsset();
	panels->PreLoad(DefaultPanel);
}

void UIManager::PreLoadWin(const std::vector<std::string>& winNames)
{
	for (const std::string& name : winNames) {
		UIBase* window = GetWindow(name);
		// A window the player opened before its screen's turn was built and checked by its
		// opening; hiding it now would take it from under the player's finger.
		if (window && window->isShowing())
			continue;
		if (!window)
			window = CreateWindow(name);
		if (!window) {
			StartupError::Raise("不存在" + name + "页面");
			return;
		}
		window->PreInit();
		if (!window->isLoaded) {
			StartupError::Raise(window->InitError());
			return;
		}
		window->show();
		window->hide();
	}
}

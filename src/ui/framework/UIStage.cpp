#include "ui/framework/UIStage.h"

#include "assets/AssetBundle.h"
#include "assets/GameConfigs.h"
#include "assets/PathUtil.h"
#include "assets/ResourceManager.h"
#include "ui/framework/WindowAccess.h"

#include "data/LanguageManager.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"

#include "toolkit/PackageResolver.h"
#include "toolkit/ResourceSource.h"
#include "toolkit/UIConfig.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <future>
#include <memory>
#include <system_error>

using platform::Log;

namespace {

// A package read from its description and resource bundle pair.
class BundleSource : public toolkit::ResourceSource {
public:
	BundleSource(std::shared_ptr<AssetBundle> desc, std::shared_ptr<AssetBundle> res)
		: desc(std::move(desc)), res(std::move(res))
	{
	}

	std::optional<std::vector<uint8_t>> read(std::string_view name) const override
	{
		if (!safeName(name))
			return std::nullopt;
		for (const AssetBundle* bundle : {desc.get(), res.get()}) {
			if (bundle && bundle->Contains(name))
				return bundle->Read(name);
		}
		return std::nullopt;
	}

	// The bundles stay open for the whole run (the resource manager keeps them), so a picture
	// reads its bytes from there whenever its texture is made.
	Reader reader(std::string_view name) const override
	{
		if (!safeName(name))
			return {};
		for (const std::shared_ptr<AssetBundle>& bundle : {desc, res}) {
			if (bundle && bundle->Contains(name))
				return [bundle, entry = std::string(name)] { return bundle->Read(entry); };
		}
		return {};
	}

	std::vector<std::string> list() const override
	{
		std::vector<std::string> names;
		for (const AssetBundle* bundle : {desc.get(), res.get()}) {
			if (!bundle)
				continue;
			for (std::string& name : bundle->Names())
				names.push_back(std::move(name));
		}
		return names;
	}

private:
	std::shared_ptr<AssetBundle> desc;
	std::shared_ptr<AssetBundle> res;
};

// The layouts' text ids come from the language table, in the language of the moment.
class LanguageTexts : public toolkit::TextCatalog {
public:
	std::string text(int32_t id) const override { return LanguageManager::GetString(id); }
};

LanguageTexts languageTexts;

} // namespace

UIStage* UIStage::Instance()
{
	if (!instance) {
		platform::Engine* engine = platform::Engine::current();
		if (!engine)
			return nullptr;
		platform::SceneObject* host = engine->create(std::string(kName));
		host->setPersistent(true);
		host->add<UIStage>();
	}
	return instance;
}

UIStage* UIStage::Existing()
{
	return instance;
}

void UIStage::onCreate()
{
	instance = this;
	toolkit::PackageResolver::setGlobal(&uiPackages);
	toolkit::UIConfig::defaultFont = "ZhanKuWenYiTi-2";
	toolkit::UIConfig::buttonSound = "click_sound";
	toolkit::UIConfig::textCatalog = &languageTexts;
	platform::Engine& e = engine();
	uiRoot.setScreenSize(e.screenWidth(), e.screenHeight());
	stageHook = e.addStageHook(platform::FrameStage::Animate, [this] {
		platform::Engine& eng = engine();
		Advance(static_cast<float>(eng.unscaledDeltaTime()), static_cast<float>(eng.deltaTime()));
	});
	touchListener = e.input().addTouchListener([this](const platform::TouchEvent& event) { Route(event); });
}

void UIStage::onDestroy()
{
	engine().removeStageHook(stageHook);
	engine().input().removeTouchListener(touchListener);
	if (toolkit::PackageResolver::global() == &uiPackages)
		toolkit::PackageResolver::setGlobal(nullptr);
	if (toolkit::UIConfig::textCatalog == &languageTexts)
		toolkit::UIConfig::textCatalog = nullptr;
	if (instance == this)
		instance = nullptr;
}

void UIStage::Advance(float realSeconds, float gameSeconds)
{
	platform::Engine& e = engine();
	uiRoot.setScreenSize(e.screenWidth(), e.screenHeight());
	RaiseTopLayers();
	uiRoot.update(realSeconds);
	gameTweenManager.update(gameSeconds);
	// Counted as the root hands the seconds to its components.
	if (windowsClockRunning && realSeconds >= 0 && std::isfinite(realSeconds))
		windowsSeconds += realSeconds;
}

void UIStage::Route(const platform::TouchEvent& event)
{
	if (untakenFrame != engine().frameCount()) {
		untaken.clear();
		untakenFrame = engine().frameCount();
	}
	toolkit::Vec2 at{event.x, event.y};
	bool taken = false;
	switch (event.phase) {
	case platform::TouchPhase::Begin:
		taken = uiRoot.touchBegin(event.finger, at);
		break;
	case platform::TouchPhase::Move:
		taken = uiRoot.touchMove(event.finger, at);
		break;
	case platform::TouchPhase::End:
		taken = uiRoot.touchEnd(event.finger, at);
		break;
	}
	if (taken)
		return;
	untaken.push_back(event);
	onGameTouch.dispatch(event);
}

bool UIStage::LoadPackage(int index, std::string* error)
{
	if (index < 1 || index > static_cast<int>(ResourceManager::kPackageNames.size())) {
		if (error)
			*error = "no UI package number " + std::to_string(index);
		return false;
	}
	const std::string name(ResourceManager::kPackageNames[static_cast<std::size_t>(index - 1)]);
	if (uiPackages.package(name))
		return true;
	if (std::find(readingSlots.begin(), readingSlots.end(), static_cast<std::size_t>(index - 1)) != readingSlots.end())
		TakeReadAhead();
	for (ReadAhead& ahead : readAhead) {
		if (ahead.slot == static_cast<std::size_t>(index - 1) && ahead.package)
			return uiPackages.addLoaded(name, std::move(ahead.package));
	}

	// The resource manager's bundles when it has them, else the pair on disk
	// (the title screen opens before the resource manager exists).
	std::shared_ptr<AssetBundle> desc;
	std::shared_ptr<AssetBundle> res;
	if (ResourceManager* resources = WindowAccess::Resources()) {
		const auto slot = static_cast<std::size_t>(index - 1);
		if (slot < resources->UIDesAB.size())
			desc = resources->UIDesAB[slot];
		if (slot < resources->UIResAB.size())
			res = resources->UIResAB[slot];
	}
	const std::string& content = GameConfigs::ContentDirectory();
	if (!desc && !content.empty()) {
		std::vector<std::string> descList;
		std::vector<std::string> resList;
		PathUtil::GetPanelkitResPathAndroid(content, descList, resList);
		const auto slot = static_cast<std::size_t>(index - 1);
		if (std::filesystem::is_regular_file(descList[slot])) {
			desc = AssetBundle::Open(descList[slot]);
			res = AssetBundle::Open(resList[slot]);
			openedEarly.push_back({slot, desc, res});
		}
	}
	if (desc)
		return uiPackages.addPackage(name, BundleSource(desc, res), error);

	const std::filesystem::path folder = std::filesystem::path(content) / "ui" / name;
	if (!content.empty() && std::filesystem::is_directory(folder)) {
		Log::info("UI", "[UIStage]package {0} from its source folder", name);
		return uiPackages.addPackage(name, toolkit::DirectorySource(folder), error);
	}
	if (error)
		*error = "no bundles and no source folder for the UI package " + name;
	return false;
}

void UIStage::HandBundlesTo(ResourceManager& resources)
{
	resources.UIDesAB.resize(ResourceManager::kPackageNames.size());
	resources.UIResAB.resize(ResourceManager::kPackageNames.size());
	auto give = [&resources](std::size_t slot, const std::shared_ptr<AssetBundle>& desc,
					const std::shared_ptr<AssetBundle>& res) {
		if (slot >= resources.UIDesAB.size())
			return;
		if (!resources.UIDesAB[slot] && desc)
			resources.UIDesAB[slot] = desc;
		if (!resources.UIResAB[slot] && res)
			resources.UIResAB[slot] = res;
	};
	for (const EarlyBundles& early : openedEarly)
		give(early.slot, early.desc, early.res);
	openedEarly.clear();
	TakeReadAhead();
	for (const ReadAhead& ahead : readAhead)
		give(ahead.slot, ahead.desc, ahead.res);
}

void UIStage::StartReadingPackages(std::string_view except)
{
	const std::string& content = GameConfigs::ContentDirectory();
	if (reading.valid() || content.empty())
		return;
#ifndef __EMSCRIPTEN__
	// (A page has no threads to spare: its packages are read on the UI load's frame.)
	std::vector<std::string> descList;
	std::vector<std::string> resList;
	PathUtil::GetPanelkitResPathAndroid(content, descList, resList);
	std::vector<std::size_t> slots;
	for (std::size_t slot = 0; slot < ResourceManager::kPackageNames.size() && slot < descList.size(); ++slot) {
		const bool open = std::any_of(openedEarly.begin(), openedEarly.end(),
			[slot](const EarlyBundles& early) { return early.slot == slot; });
		const std::string_view name = ResourceManager::kPackageNames[slot];
		if (!open && name != except && !uiPackages.package(name))
			slots.push_back(slot);
	}
	readingContent = content;
	readingSlots = slots;
	// Only files and the packages' own data are touched there: nothing of the stage, the engine
	// or the log. Whatever goes wrong is left for the UI load's frame to meet and report.
	auto read = [slots, descList, resList] {
		std::vector<ReadAhead> done;
		for (std::size_t slot : slots) {
			ReadAhead ahead;
			ahead.slot = slot;
			try {
				ahead.desc = AssetBundle::Open(descList[slot]);
				ahead.res = AssetBundle::Open(resList[slot]);
				std::string ignored;
				if (ahead.desc)
					ahead.package = toolkit::Package::load(std::string(ResourceManager::kPackageNames[slot]),
						BundleSource(ahead.desc, ahead.res), ignored);
			} catch (...) {
				ahead.package.reset();
			}
			done.push_back(std::move(ahead));
		}
		return done;
	};
	try {
		reading = std::async(std::launch::async, std::move(read));
	} catch (const std::system_error& error) {
		// No thread to be had: the UI load's frame reads them all, as it always could.
		Log::warning("UI", "[UIStage]the packages are read in place: {0}", error.what());
	}
#endif
}

void UIStage::TakeReadAhead()
{
	if (!reading.valid())
		return;
	std::vector<ReadAhead> read = reading.get();
	readingSlots.clear();
	// Read for another content folder (a test switched it): none of it is this run's.
	if (readingContent == GameConfigs::ContentDirectory())
		readAhead = std::move(read);
}

bool UIStage::LoadPackage(std::string_view packageName, std::string* error)
{
	const int index = ResourceManager::PackageIndex(packageName);
	if (index == 0) {
		if (error)
			*error = "no UI package named " + std::string(packageName);
		return false;
	}
	return LoadPackage(index, error);
}

void UIStage::KeepOnTop(toolkit::Component* layer, int rank)
{
	if (!layer)
		return;
	// Raised in list order, so the last raised is the topmost.
	std::size_t at = 0;
	while (at < topRanks.size() && topRanks[at] <= rank)
		++at;
	const auto offset = static_cast<std::ptrdiff_t>(at);
	topLayers.insert(topLayers.begin() + offset, layer);
	topLifetimes.insert(topLifetimes.begin() + offset, layer->lifetime());
	topRanks.insert(topRanks.begin() + offset, rank);
	RaiseTopLayers();
}

// Windows bring themselves to the front when shown; the layers that must stay
// above them are raised again before every update and draw.
void UIStage::RaiseTopLayers()
{
	for (std::size_t i = 0; i < topLayers.size();) {
		if (topLifetimes[i].expired()) {
			topLayers.erase(topLayers.begin() + static_cast<std::ptrdiff_t>(i));
			topLifetimes.erase(topLifetimes.begin() + static_cast<std::ptrdiff_t>(i));
			topRanks.erase(topRanks.begin() + static_cast<std::ptrdiff_t>(i));
			continue;
		}
		toolkit::Component* layer = topLayers[i];
		if (layer->parent() == &uiRoot && layer->visible())
			uiRoot.setChildIndex(layer, uiRoot.numChildren());
		++i;
	}
}

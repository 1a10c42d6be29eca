#include "game/GameEnter.h"

#include "core/GameInit.h"
#include "core/LogUtil.h"
#include "game/PreLoadUI.h"

#include "data/DataInit.h"
#include "data/LanguageData.h"
#include "data/LanguageManager.h"
#include "data/LoadReport.h"

#include "platform/Preferences.h"

#include "ui/framework/UIManager.h"
#include "ui/framework/UIStage.h"

#include "platform/Engine.h"
#include "platform/Log.h"

#include "toolkit/Root.h"

std::vector<std::function<void()>> GameEnter::onStart;

namespace {

constexpr std::string_view kTitlePackage = "01_Public";

} // namespace

void GameEnter::onCreate()
{
	logo = engine().create("logo", object());
	engine().create("logo", logo);
	start = engine().create("start", object());
	BuildView();
}

// The title opens before the resource manager exists, so the stage reads the
// public package itself. Without it the title still runs, undrawn.
void GameEnter::BuildView()
{
	UIStage* stage = UIStage::Instance();
	if (!stage)
		return;
	// The other packages are read meanwhile, on a thread of their own, for the main screen.
	stage->StartReadingPackages(kTitlePackage);
	// The title's texts come from the language table, which the start-up reads
	// after the title is up; read it now (its mistakes are the later load's to
	// report).
	// The stored choice holds on the title too, before the start reads it.
	const std::string stored = engine().preferences().getString("language", "");
	if (stored == "ch" || stored == "en")
		LanguageManager::SetLanguage(stored);
	if (LanguageManager::itemDic.empty()) {
		LoadReport quiet(LoadReport::Mode::Collect);
		LanguageConfig::Instance().Load(DataInit::tablesFolder, quiet);
		LanguageData::Instance().Init(quiet);
	}
	std::string error;
	std::unique_ptr<toolkit::Component> made;
	if (stage->LoadPackage(kTitlePackage, &error))
		made = stage->packages().createObject(kTitlePackage, "GameEnter", &error);
	if (!made) {
		platform::Log::warning("GameEnter", "the title screen cannot be drawn: {0}", error);
		return;
	}
	toolkit::Root& root = stage->root();
	made->setSize(root.width(), root.height());
	view = root.addChild(std::move(made));
	stage->KeepOnTop(view);
	logoView = view->child("logo");
	logoImage = logoView ? logoView->child("logo") : nullptr;
	logoGlow = logoView ? logoView->child("glow") : nullptr;
	nameView = view->child("name");
	if (nameView)
		nameView->setAlpha(0.0f);
	startView = view->child("start");
	if (startView) {
		startView->setTouchable(false);
		startView->onClick.add([this](toolkit::Event&) { OnClickStart(); });
	}
}

void GameEnter::onDestroy()
{
	if (view && UIStage::Existing()) {
		if (toolkit::Component* parent = view->parent())
			parent->removeChild(view);
	}
	view = logoView = logoImage = logoGlow = nameView = startView = nullptr;
}

void GameEnter::onFirstFrame()
{
	startRoutine(FadeLogo(), "FadeLogo");
	engine().create("PreLoadPrefab")->add<PreLoadUI>();
}

void GameEnter::onFrame()
{
	if (startView && !started && !startView->touchable()) {
		UIManager* ui = UIManager::Existing();
		if (ui && ui->IsShowing("MainWin"))
			startView->setTouchable(true);
	}
	if (!engine().input().keyPressed('p'))
		return;
	if (!GameInit::isDebug)
		return;
	engine().preferences().deleteAll();
	engine().preferences().save();
	LogUtil::Log("GameEnter", "已清除");
}

void GameEnter::OnClickStart()
{
	started = true;
	if (start)
		start->setActive(false);
	if (startView)
		startView->setVisible(false);
	if (view)
		view->setVisible(false);
	// A handler may append another; it runs from the next press on.
	auto handlers = onStart;
	for (auto& handler : handlers) {
		if (handler)
			handler();
	}
}

float GameEnter::LogoAlpha() const
{
	return logoAlpha;
}

void GameEnter::SetLogoAlpha(float alpha)
{
	logoAlpha = alpha;
	if (logoImage)
		logoImage->setAlpha(alpha);
	// The splash's glow goes with it.
	if (logoGlow)
		logoGlow->setAlpha(alpha);
}

platform::Routine GameEnter::FadeLogo()
{
	double begin = engine().time();
	while (engine().time() - begin < kLogoFadeSeconds) {
		SetLogoAlpha(1.0f - static_cast<float>((engine().time() - begin) / kLogoFadeSeconds));
		co_await platform::NextFrame{};
	}
	SetLogoAlpha(0.0f);
	logo->setActive(false);
	if (logoView)
		logoView->setVisible(false);
	// Then the game's name comes up above where the splash stood, so the title that stays is a
	// finished one rather than an empty background.
	begin = engine().time();
	while (nameView && engine().time() - begin < kNameFadeSeconds) {
		nameView->setAlpha(static_cast<float>((engine().time() - begin) / kNameFadeSeconds));
		co_await platform::NextFrame{};
	}
	if (nameView)
		nameView->setAlpha(1.0f);
}

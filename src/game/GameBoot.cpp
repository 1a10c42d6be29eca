#include "game/GameBoot.h"

#include "game/GameEnter.h"
#include "game/GameWiring.h"
#include "core/StartupError.h"
#include "ui/framework/UIManager.h"
#include "ui/windows/MainWin.h"

#include "assets/GameConfigs.h"
#include "data/DataInit.h"
#include "data/LanguageManager.h"

#include "platform/SceneObject.h"
#include "save/SaveCenter.h"

#include <filesystem>
#include <system_error>

void GameBoot::Start(platform::Engine& engine, const BootSettings& settings)
{
	// Before the first scene-side manager is made, so that every folder's link to one is there
	// as soon as the manager is.
	GameWiring::WatchScene();
	DataInit::tablesFolder = settings.contentRoot / "tables";
	GameConfigs::SetContentDirectory(settings.contentRoot.string());
	GameConfigs::SetDataDirectory(settings.dataFolder.string());
	// The save and the preferences are written beside each other in it; a
	// folder that is not there would fail every save of the run.
	std::error_code ignored;
	if (!settings.dataFolder.empty())
		std::filesystem::create_directories(settings.dataFolder, ignored);
	platform::Preferences& preferences = engine.preferences();
	preferences.open(settings.dataFolder / kPreferencesFile);
	// The acquisition counters and the network time must survive a crash.
	preferences.setFlushKeys({"gotOrder", "itemgotOrder", "time"});

	engine.create("GameInit")->add<GameInit>(settings.init);
	engine.create("GameEnter")->add<GameEnter>();
	// The main window stops covering itself once the player has pressed start.
	GameEnter::onStart.push_back([] {
		if (UIManager* ui = UIManager::Existing())
			if (auto* main = dynamic_cast<MainWin*>(ui->GetWindow("MainWin")))
				main->OnStartGame();
	});
	LanguageManager::SetLanguage(GameInit::language);
}

void GameBoot::Reset()
{
	// A save still being written belongs to the run that is being forgotten.
	if (SaveCenter* save = SaveCenter::Existing())
		save->WaitForWriter(5.0);
	StartupError::Reset();
	GameInit::ResetStatics();
	GameEnter::onStart.clear();
}
